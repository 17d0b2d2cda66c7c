#pragma once

#include "sdk/accounts/account_records.h"
#include "sdk/core/native/native_plugin.h"
#include "sdk/core/native/protected_storage.h"
#include "sdk/core/velkor_logger.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace quellora::velkor {

class VelkorLocale;

using AccountPtr = std::shared_ptr<UserBundle>;

/// Handlers called in the order of subscription; one that throws ends the round, and the failure is logged.
template <class Arg>
class AccountEvent {
public:
    using Handler = std::function<void(const Arg&)>;
    int Subscribe(Handler handler) {
        handlers.emplace_back(next, std::move(handler));
        return next++;
    }
    void Unsubscribe(int id) {
        std::erase_if(handlers, [id](const auto& entry) { return entry.first == id; });
    }
    bool Empty() const { return handlers.empty(); }
    /// The handlers as they are now.
    std::vector<Handler> Handlers() const {
        std::vector<Handler> result;
        for (const auto& entry : handlers) result.push_back(entry.second);
        return result;
    }
    void Raise(const Arg& value) const;

private:
    std::vector<std::pair<int, Handler>> handlers;
    int next = 1;
};

/// The account rows of the protected storage: the store of a device without the publisher's native library, and
/// every device's fallback.
class ProtectedAccountStore final : public INativeAccountStore {
public:
    static constexpr const char* kKey = "VelkorAccountContainer";
    explicit ProtectedAccountStore(ProtectedStorage storage) : storage(std::move(storage)) {}
    std::vector<NativeAccount> GetAccounts() override;
    void PutAccount(NativeAccount account) override;
    int DeleteAccount(const NativeAccount& account) override;

private:
    ProtectedStorage storage;
};

/// This app's view of the account rows that the publisher's games share on the device: one account a user, this
/// game's first, and the account in use here.
class AccountContainer {
public:
    static constexpr const char* kUseFallbackKey = "VelkorAccountContainer.UseFallback";

    /// The native store when it works, else the protected storage; the fallback, once chosen, stays on the device.
    class AccountStoreWithFallback {
    public:
        AccountStoreWithFallback(INativeAccountStore* mainStore, std::shared_ptr<INativeAccountStore> fallbackStore);
        std::vector<NativeAccount> GetAccounts();
        void PutAccount(const NativeAccount& row);
        int DeleteAccount(const NativeAccount& row);
        void EnableFallback();
        bool UsesFallback() const { return _useFallback; }
        std::string FallbackName() const { return "protected storage"; }

    private:
        INativeAccountStore* _mainStore;
        std::shared_ptr<INativeAccountStore> _fallbackStore;
        bool _useFallback = false;
        VelkorLogger _log{"AccountStoreWithFallback"};
    };

    /// The fallback defaults to the protected storage of the SDK's data folder.
    AccountContainer(INativeAccountStore* nativeAccountStore, std::string bundleId,
                     std::shared_ptr<VelkorLocale> locale = nullptr,
                     std::shared_ptr<INativeAccountStore> fallbackStore = nullptr);

    void Load();
    /// Fails with an argument error when the answer lacks its user, player or credential.
    static UserBundle TransformTokenResponseToUserBundle(const PlayerToken* playerTokenResponse);
    void UpdateRecentAccount(const PlayerToken& playerToken);
    /// Saves an account of this game and makes it the recent one; 3007 when no store keeps it.
    void UpdateRecentAccount(AccountPtr userBundle);
    void DeleteRecentAccount();

    const std::vector<AccountPtr>& Accounts() const { return _accounts; }
    std::vector<AccountPtr> CurrentGameAccounts() const;
    std::vector<AccountPtr> OtherGamesAccounts() const;
    const AccountPtr& RecentAccount() const { return _recentAccount; }
    void SetRecentAccount(AccountPtr account);

    AccountEvent<AccountPtr> OnAccountChanged;

    const AccountStoreWithFallback& Store() const { return _accountStore; }

    /// The JSON text of a row's account: user without credentials, player without user, nulls written.
    static std::string RawDataOf(const UserBundle& bundle);

private:
    bool HasThisGame(const UserBundle& bundle) const;
    void Save(const UserBundle& bundle);
    bool Confirmed(const Player& saved) const;
    std::vector<AccountPtr> BuildAccounts(const std::vector<NativeAccount>& rows) const;

    std::vector<AccountPtr> _accounts;
    AccountStoreWithFallback _accountStore;
    VelkorLogger _log{"AccountContainer"};
    std::string _bundleId;
    AccountPtr _recentAccount;
    std::shared_ptr<VelkorLocale> _locale;
};

/// Who raises the account events and knows the recent account.
class IAccountEvents {
public:
    virtual ~IAccountEvents() = default;
    virtual int SubscribeAccountChanged(AccountEvent<AccountPtr>::Handler handler) = 0;
    virtual int SubscribeAccountDeleted(AccountEvent<std::shared_ptr<Player>>::Handler handler) = 0;
    virtual AccountPtr RecentAccount() const = 0;
};

/// The current player's access token for the SDK's pages, without a hold on the authentication service.
class AccessTokenProvider {
public:
    static constexpr const char* kAccessTokenKey = "VelkorAccessToken";

    AccessTokenProvider(IAccountEvents& auth, ProtectedStorage storage);
    /// The recent account's token, else the stored one; 3003 "User is not authenticated" when there is neither.
    std::string AccessToken();

private:
    IAccountEvents& _auth;
    ProtectedStorage _storage;
    VelkorLogger _log{"AccessTokenProvider"};
};

} // namespace quellora::velkor
