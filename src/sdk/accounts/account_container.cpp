#include "sdk/accounts/account_container.h"

#include "engine/base/json.h"
#include "engine/base/services.h"
#include "engine/platform/preferences.h"
#include "sdk/core/native/default_native_plugin.h"
#include "sdk/core/net/velkor_exception.h"
#include "sdk/core/sdk_device.h"
#include "sdk/core/velkor_locale.h"

#include <fmt/format.h>

#include <algorithm>
#include <chrono>

namespace quellora::velkor {
namespace {

const VelkorLogger& EventLog() {
    static const VelkorLogger log("AccountEvent");
    return log;
}

std::int64_t NowMs() {
    return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::system_clock::now().time_since_epoch())
        .count();
}

bool SameKey(const NativeAccount& a, const NativeAccount& b) {
    return a.PlayerId == b.PlayerId && a.GameId == b.GameId;
}

std::string Digits(std::int64_t value) { return std::to_string(value); }

} // namespace

template <class Arg>
void AccountEvent<Arg>::Raise(const Arg& value) const {
    // A copy, so that a handler may subscribe or leave while the round runs.
    const auto round = handlers;
    try {
        for (const auto& [id, handler] : round) handler(value);
    } catch (const std::exception& error) {
        EventLog().Exception(error, "Raise");
    } catch (...) {
        EventLog().Error("a handler failed", "Raise");
    }
}

template class AccountEvent<AccountPtr>;
template class AccountEvent<std::shared_ptr<Player>>;

std::vector<NativeAccount> ProtectedAccountStore::GetAccounts() {
    const std::string text = storage.Get(kKey).value_or("");
    if (text.empty()) return {};
    std::optional<std::vector<NativeAccount>> rows = AccountsFromJson(text);
    if (!rows) throw std::runtime_error("the stored account list cannot be read");
    return *rows;
}

void ProtectedAccountStore::PutAccount(NativeAccount account) {
    std::vector<NativeAccount> rows = GetAccounts();
    std::erase_if(rows, [&](const NativeAccount& stored) { return SameKey(stored, account); });
    account.LastUpdated = NowMs();
    rows.push_back(std::move(account));
    if (!storage.Set(kKey, AccountsToJson(rows))) throw std::runtime_error("the account list could not be written");
}

int ProtectedAccountStore::DeleteAccount(const NativeAccount& account) {
    std::vector<NativeAccount> rows = GetAccounts();
    const std::size_t before = rows.size();
    std::erase_if(rows, [&](const NativeAccount& stored) { return SameKey(stored, account); });
    if (!storage.Set(kKey, AccountsToJson(rows))) throw std::runtime_error("the account list could not be written");
    return static_cast<int>(before - rows.size());
}

AccountContainer::AccountStoreWithFallback::AccountStoreWithFallback(INativeAccountStore* mainStore,
                                                                     std::shared_ptr<INativeAccountStore> fallbackStore)
    : _mainStore(mainStore), _fallbackStore(std::move(fallbackStore)) {
    if (!_mainStore) throw std::invalid_argument("mainStore");
    if (!_fallbackStore) throw std::invalid_argument("fallbackStore");
    _useFallback = Service<Preferences>().GetInt(kUseFallbackKey, 0) == 1;
}

std::vector<NativeAccount> AccountContainer::AccountStoreWithFallback::GetAccounts() {
    if (_useFallback) return _fallbackStore->GetAccounts();
    try {
        return _mainStore->GetAccounts();
    } catch (const std::exception& error) {
        _log.Error(fmt::format("failed to get accounts: {}, fallback enabled", error.what()), "GetAccounts");
    }
    EnableFallback();
    return _fallbackStore->GetAccounts();
}

void AccountContainer::AccountStoreWithFallback::PutAccount(const NativeAccount& row) {
    if (!_useFallback) _mainStore->PutAccount(row);
    _fallbackStore->PutAccount(row);
}

int AccountContainer::AccountStoreWithFallback::DeleteAccount(const NativeAccount& row) {
    // Every put reaches the fallback store too, so a row is deleted there as well; otherwise it would come back
    // the day the fallback is used.
    int deleted = 0;
    if (!_useFallback) deleted = _mainStore->DeleteAccount(row);
    const int fallbackDeleted = _fallbackStore->DeleteAccount(row);
    return _useFallback ? fallbackDeleted : deleted;
}

void AccountContainer::AccountStoreWithFallback::EnableFallback() {
    _useFallback = true;
    // The preferences store writes each value to disk as it is set.
    Service<Preferences>().SetInt(kUseFallbackKey, 1);
}

AccountContainer::AccountContainer(INativeAccountStore* nativeAccountStore, std::string bundleId,
                                   std::shared_ptr<VelkorLocale> locale,
                                   std::shared_ptr<INativeAccountStore> fallbackStore)
    : _accountStore(nativeAccountStore ? nativeAccountStore : throw std::invalid_argument("nativeAccountStore"),
                    fallbackStore ? std::move(fallbackStore)
                                  : std::make_shared<ProtectedAccountStore>(
                                        ProtectedStorage(SdkDevice::Current().dataFolder / "protected"))),
      _bundleId(std::move(bundleId)), _locale(std::move(locale)) {
    if (_bundleId.empty()) throw std::invalid_argument("bundleId");
}

bool AccountContainer::HasThisGame(const UserBundle& bundle) const {
    return std::any_of(
        bundle.PlayerAccounts.begin(), bundle.PlayerAccounts.end(),
        [this](const std::shared_ptr<Player>& player) { return player && player->BundleId == _bundleId; });
}

std::vector<AccountPtr> AccountContainer::CurrentGameAccounts() const {
    std::vector<AccountPtr> list;
    for (const AccountPtr& account : _accounts)
        if (HasThisGame(*account)) list.push_back(account);
    return list;
}

std::vector<AccountPtr> AccountContainer::OtherGamesAccounts() const {
    std::vector<AccountPtr> list;
    for (const AccountPtr& account : _accounts)
        if (!HasThisGame(*account)) list.push_back(account);
    return list;
}

UserBundle AccountContainer::TransformTokenResponseToUserBundle(const PlayerToken* response) {
    if (!response) throw std::invalid_argument("playerTokenResponse");
    if (!response->User) throw std::invalid_argument("User");
    if (!response->Player) throw std::invalid_argument("Player");
    if (!response->Credential) throw std::invalid_argument("Credential");
    UserBundle bundle;
    bundle.User = response->User;
    bundle.Credential = response->Credential;
    bundle.Player = response->Player;
    bundle.PlayerAccounts = {response->Player};
    Player& player = *bundle.Player;
    player.BundleId = response->GamePlatform ? response->GamePlatform->BundleId : std::nullopt;
    player.GameId = response->Game ? response->Game->Id : 0;
    player.GamePlatformId = response->GamePlatform ? response->GamePlatform->Id : 0;
    player.GamePlatform = response->GamePlatform ? response->GamePlatform->Platform : std::nullopt;
    player.GameOS = response->GamePlatform ? response->GamePlatform->OS : std::nullopt;
    player.AccessToken = response->AccessToken;
    player.User = bundle.User;
    player.UserId = bundle.User->Id;
    return bundle;
}

void AccountContainer::UpdateRecentAccount(const PlayerToken& playerToken) {
    UpdateRecentAccount(std::make_shared<UserBundle>(TransformTokenResponseToUserBundle(&playerToken)));
}

std::string AccountContainer::RawDataOf(const UserBundle& bundle) {
    std::shared_ptr<User> user = bundle.User->ShallowCopy();
    user->Credentials = nullptr;
    std::shared_ptr<Player> player = bundle.Player->ShallowCopy();
    player->User = nullptr;
    Data raw = Data::Map();
    raw.Set("user", user->ToData(JsonNulls::Write));
    raw.Set("player", player->ToData(JsonNulls::Write));
    raw.Set("credential", bundle.Credential->ShallowCopy()->ToData(JsonNulls::Write));
    return WriteJson(raw);
}

void AccountContainer::Save(const UserBundle& bundle) {
    if (!bundle.User || !bundle.Player || !bundle.Credential) throw std::invalid_argument("userBundle");
    _log.Debug(fmt::format("saving account {}-{}-{}", bundle.User->Id, bundle.Player->Id,
                           bundle.Player->BundleId.value_or("")),
               "UpdateRecentAccount");
    NativeAccount row;
    row.PlayerId = bundle.Player->Id;
    row.GameId = bundle.Player->GameId;
    row.RawData = RawDataOf(bundle);
    _accountStore.PutAccount(row);
}

bool AccountContainer::Confirmed(const Player& saved) const {
    return std::any_of(_accounts.begin(), _accounts.end(), [&saved](const AccountPtr& account) {
        return account->Player && account->Player->Id == saved.Id && account->Player->AccessToken == saved.AccessToken;
    });
}

void AccountContainer::UpdateRecentAccount(AccountPtr userBundle) {
    constexpr const char* kOperation = "UpdateRecentAccount";
    if (!userBundle) {
        _log.Warning("attempted to save null account", kOperation);
        return;
    }
    if (!userBundle->Player || userBundle->Player->BundleId != _bundleId) {
        _log.Warning("attempted to save account for another game", kOperation);
        return;
    }
    if (_locale && userBundle->User) _locale->SetUserPrefsLanguage(userBundle->User->Language.value_or(""));
    const Player saved = *userBundle->Player;
    try {
        Save(*userBundle);
        Load();
        if (Confirmed(saved)) return;
        _log.Warning("failed to save account, retrying", kOperation);
        Save(*userBundle);
        Load();
        if (Confirmed(saved)) return;
        _log.Warning("failed to save account, fallback to " + _accountStore.FallbackName(), kOperation);
        _accountStore.EnableFallback();
    } catch (const std::invalid_argument&) {
        throw;
    } catch (const std::exception& error) {
        _log.Warning(fmt::format("saving account throws exception, fallback to {}: {}", _accountStore.FallbackName(),
                                 error.what()),
                     kOperation);
        _accountStore.EnableFallback();
    }
    Save(*userBundle);
    Load();
    // The account itself must be read back: another account on the list says nothing about this one.
    if (Confirmed(saved)) return;
    _log.Error("failed to save account, fallback failed", kOperation);
    throw VelkorException(VelkorErrorCode::AccountStorage, "failed to save account");
}

void AccountContainer::DeleteRecentAccount() {
    if (!_recentAccount || !_recentAccount->Player) return;
    NativeAccount row;
    row.PlayerId = _recentAccount->Player->Id;
    row.GameId = _recentAccount->Player->GameId;
    _accountStore.DeleteAccount(row);
    Load();
}

void AccountContainer::Load() {
    const std::vector<NativeAccount> rows = _accountStore.GetAccounts();
    std::vector<AccountPtr> accounts = BuildAccounts(rows);
    _log.Debug(fmt::format("loaded {} accounts from native account store", accounts.size()), "Load");
    _accounts = std::move(accounts);
    AccountPtr recent;
    for (const AccountPtr& account : _accounts) {
        if (account->IsRecent) {
            recent = account;
            break;
        }
    }
    SetRecentAccount(recent);
}

std::vector<AccountPtr> AccountContainer::BuildAccounts(const std::vector<NativeAccount>& rows) const {
    std::vector<AccountPtr> accounts;
    std::vector<std::int64_t> players;
    for (const NativeAccount& row : rows) {
        const std::optional<Data> raw = ParseJson(row.RawData);
        if (!raw || !raw->IsMap()) {
            _log.Error("failed to parse account data: the row is not a JSON object", "Load");
            continue;
        }
        const Data* userData = raw->Find("user");
        const Data* playerData = raw->Find("player");
        const Data* credentialData = raw->Find("credential");
        std::shared_ptr<User> user =
            userData && userData->IsMap() ? std::make_shared<User>(User::FromData(*userData)) : nullptr;
        std::shared_ptr<Player> player =
            playerData && playerData->IsMap() ? std::make_shared<Player>(Player::FromData(*playerData)) : nullptr;
        std::shared_ptr<Credential> credential =
            credentialData && credentialData->IsMap()
                ? std::make_shared<Credential>(Credential::FromData(*credentialData))
                : nullptr;
        _log.Debug(fmt::format("loaded account {}-{}-{}-{}", credential ? credential->DisplayText.value_or("") : "",
                               user ? Digits(user->Id) : "", player ? Digits(player->Id) : "",
                               player ? player->BundleId.value_or("") : ""),
                   "Load");
        if (!user || !player || !credential) continue;
        const bool guest = user->IsGuest || credential->Provider == "device_id";
        if (guest && player->BundleId != _bundleId) continue;
        if (std::find(players.begin(), players.end(), player->Id) != players.end()) continue;
        players.push_back(player->Id);
        const std::int64_t time = row.LastUpdated;
        auto found = std::find_if(accounts.begin(), accounts.end(),
                                  [&user](const AccountPtr& account) { return account->User->Id == user->Id; });
        if (found == accounts.end()) {
            auto account = std::make_shared<UserBundle>();
            account->User = user;
            account->Credential = credential;
            account->LastUsed = time;
            accounts.push_back(account);
            found = accounts.end() - 1;
        } else if (time > (*found)->LastUsed) {
            (*found)->User = user;
            (*found)->Credential = credential;
            (*found)->LastUsed = time;
        }
        (*found)->PlayerAccounts.push_back(player);
    }
    std::vector<AccountPtr> thisGame, otherGames;
    for (const AccountPtr& account : accounts) {
        for (const std::shared_ptr<Player>& player : account->PlayerAccounts) {
            if (player->BundleId == _bundleId) account->Player = player;
            player->User = account->User;
        }
        (account->Player ? thisGame : otherGames).push_back(account);
    }
    const auto newestFirst = [](const AccountPtr& a, const AccountPtr& b) { return a->LastUsed > b->LastUsed; };
    std::stable_sort(thisGame.begin(), thisGame.end(), newestFirst);
    std::stable_sort(otherGames.begin(), otherGames.end(), newestFirst);
    if (!thisGame.empty()) thisGame.front()->IsRecent = true;
    thisGame.insert(thisGame.end(), otherGames.begin(), otherGames.end());
    return thisGame;
}

void AccountContainer::SetRecentAccount(AccountPtr account) {
    const AccountPtr old = std::exchange(_recentAccount, std::move(account));
    const auto userId = [](const AccountPtr& a) -> std::optional<std::int64_t> {
        if (a && a->User) return a->User->Id;
        return std::nullopt;
    };
    const auto playerId = [](const AccountPtr& a) -> std::optional<std::int64_t> {
        if (a && a->Player) return a->Player->Id;
        return std::nullopt;
    };
    if (userId(old) == userId(_recentAccount) && playerId(old) == playerId(_recentAccount)) return;
    _log.Debug(
        fmt::format("account changed to '{}-{}-{}'", userId(_recentAccount) ? Digits(*userId(_recentAccount)) : "",
                    playerId(_recentAccount) ? Digits(*playerId(_recentAccount)) : "",
                    _recentAccount && _recentAccount->Credential ? _recentAccount->Credential->DisplayText.value_or("")
                                                                 : ""),
        "RecentAccount");
    OnAccountChanged.Raise(_recentAccount);
}

AccessTokenProvider::AccessTokenProvider(IAccountEvents& auth, ProtectedStorage storage)
    : _auth(auth), _storage(std::move(storage)) {
    // The token of a deleted player must not be handed out again, also not from the storage.
    _auth.SubscribeAccountDeleted([this](const std::shared_ptr<Player>&) { _storage.Delete(kAccessTokenKey); });
}

std::string AccessTokenProvider::AccessToken() {
    // The recent account's token as it is now: a token exchange replaces it without changing whom it signs in.
    const AccountPtr recent = _auth.RecentAccount();
    if (recent && recent->Player && recent->Player->AccessToken && !recent->Player->AccessToken->empty()) {
        return *recent->Player->AccessToken;
    }
    const std::string stored = _storage.Get(kAccessTokenKey).value_or("");
    if (stored.empty()) throw VelkorException(VelkorErrorCode::Authentication, "User is not authenticated");
    _log.Info("AccessTokenProvider retrieved access token from protected storage", "AccessToken");
    return stored;
}

} // namespace quellora::velkor
