#pragma once

#include "sdk/accounts/account_container.h"
#include "sdk/core/native/protected_storage.h"
#include "sdk/core/net/http_request.h"
#include "sdk/core/tasks.h"
#include "sdk/core/velkor_logger.h"

#include <map>
#include <memory>
#include <optional>
#include <string>

namespace quellora::velkor {

class IEventSender;
class VelkorLocale;

/// The SDK's client of the account endpoints: it signs the device in, keeps the device's account list and the access
/// token, and hands the signed-in player to the event sender. Every failure reaches the caller.
class VelkorAuthenticationService final : public IAccountEvents {
public:
    VelkorAuthenticationService(std::string baseUrl, std::string clientId, INativeAccountStore* nativeAccountStore,
                                std::shared_ptr<VelkorLocale> locale, std::string bundleId, IEventSender* eventSender,
                                std::shared_ptr<INativeAccountStore> fallbackStore = nullptr);

    AccountEvent<std::shared_ptr<Player>> OnAccountDeleted;

    const std::vector<AccountPtr>& AccountList() const { return _accountContainer.Accounts(); }
    std::vector<AccountPtr> CurrentGameAccountList() const { return _accountContainer.CurrentGameAccounts(); }
    std::vector<AccountPtr> OtherGamesAccountList() const { return _accountContainer.OtherGamesAccounts(); }
    AccountPtr RecentAccount() const override { return _accountContainer.RecentAccount(); }
    bool IsAuthenticated() const;

    int SubscribeAccountChanged(AccountEvent<AccountPtr>::Handler handler) override {
        return _accountContainer.OnAccountChanged.Subscribe(std::move(handler));
    }
    void UnsubscribeAccountChanged(int id) { _accountContainer.OnAccountChanged.Unsubscribe(id); }
    int SubscribeAccountDeleted(AccountEvent<std::shared_ptr<Player>>::Handler handler) override {
        return OnAccountDeleted.Subscribe(std::move(handler));
    }

    // Signing in.
    Task<AccountPtr> AuthenticateAsync();
    Task<AccountPtr> LoginAsGuestAsync();
    Task<AccountPtr> ExchangeTokenAsync(std::string accessToken);
    Task<AccountPtr> LoginWithEmailAsync(std::string email, std::string password);
    Task<std::optional<std::string>> GetSocialAuthRedirectURLAsync(std::string provider, std::string redirectUri);
    Task<AccountPtr> SocialLoginAsync(std::string provider, SocialLoginRequest payload);
    void LoginWithToken(const PlayerToken& playerToken);
    Task<void> SwitchAccountAsync(UserBundle user);
    Task<AccountPtr> LogoutAsync();

    // Registration, verification, password reset, linking and binding.
    Task<CredentialVerification> RegisterWithEmailAsync(std::string email, std::string password,
                                                        std::optional<std::map<std::string, std::string>> regExtra);
    Task<RegisterWithEmailSendPhoneNumberVerificationResponse>
    RegisterWithEmailSendPhoneNumberVerificationAsync(std::string phoneNumber);
    Task<void> RegisterWithEmailVerifyPhoneNumberAsync(std::string id, std::string code);
    Task<AccountPtr> VerifyEmailRegistrationAsync(std::int32_t id, std::string code);
    Task<PlayerToken> BeginVerifyEmailRegistrationAsync(std::int32_t id, std::string code);
    Task<CredentialVerification> RequestResetPasswordAsync(std::string email);
    Task<PlayerToken> ConfirmResetPasswordAsync(std::int32_t id, std::string code, std::string newPassword);
    Task<CredentialVerification> LinkWithEmailAsync(std::string email, std::string password);
    Task<Credential> VerifyEmailLinkingAsync(std::int32_t id, std::string code);
    Task<Credential> SocialLinkAsync(std::string provider, SocialLinkRequest payload);
    Task<PlayerToken> GetEmailLoginTokenAsync(std::string email, std::string password);
    Task<PlayerToken> GetSocialLoginTokenAsync(std::string provider, SocialLoginRequest payload);
    Task<AccountPtr> BindGuestAndLoginAsync(PlayerToken targetPlayer);

    // The signed-in account.
    Task<User> GetUserAsync();
    Task<void> UpdateUserAsync(UpdateUserRequest updateUserRequest);
    Task<ProfileOptionData> GetProfileOptions();
    Task<std::optional<std::string>> FileUploader(std::string filePath);
    Task<void> UpdatePlayerAccountAsync(PlayerAccountData playerAccountData);
    Task<void> DeletePlayerAccountAsync();

    AccountContainer& Container() { return _accountContainer; }
    /// Hands the account's user, player and credential to the event sender, as every sign-in does.
    void SetEventIdentity(const UserBundle* bundle) { SetEventProperties(bundle); }

private:
    /// A request of the service: the address, the client's headers, and the bearer token when one is given.
    HttpRequest Request(HttpMethod method, const std::string& path, const std::optional<std::string>& token) const;
    std::string RecentToken() const;
    void RequireToken() const;
    void RequireGuest() const;
    void RequireNotGuest() const;
    /// Makes a sign-in's answer the recent account; it must be a player of this app.
    void Adopt(const PlayerToken& token, bool storeAccessToken);
    void SetEventProperties(const UserBundle* bundle);
    void SendEvent(const std::string& name, Data data = Data());

    VelkorLogger _log{"VelkorAuthenticationService"};
    std::string _clientId;
    std::string _baseUrl;
    std::string _bundleId;
    std::shared_ptr<VelkorLocale> _locale;
    AccountContainer _accountContainer;
    IEventSender* _eventSender;
    ProtectedStorage _tokenStorage;
    /// A sign-in has succeeded in this run, so the recent account's token is known to be good.
    bool _signedIn = false;
};

/// Form encoding: letters, digits and "-_.~" stay, a space becomes "+", every other byte "%XX".
std::string FormEncode(std::string_view text);

} // namespace quellora::velkor
