/*
 * Signs players in and keeps the current account, talking to the account server through Request. A
 * sign-in turns the server's answer into a PlayerToken and passes it to Adopt, which updates the
 * account container and marks the run as signed in; then the event properties are set before the
 * events go out, so that these carry the new account. Some methods return a PlayerToken without
 * adopting it, and LoginWithToken or BindGuestAndLoginAsync can finish the job. Linking, profile
 * and player calls check for an access token before they send anything.
 */
#include "sdk/accounts/velkor_authentication_service.h"

#include "engine/base/json.h"
#include "sdk/core/events/event_sender.h"
#include "sdk/core/net/velkor_exception.h"
#include "sdk/core/sdk_device.h"
#include "sdk/core/velkor_locale.h"

#include <fmt/format.h>

#include <filesystem>
#include <fstream>
#include <iterator>

namespace quellora::velkor {
namespace {

// NoBindGuest is true for registration and false for linking and password reset; a new password
// goes along for the reset alone.
Data Verification(std::int32_t id, const std::string& code, bool noBindGuest,
                  const std::optional<std::string>& newPassword = std::nullopt) {
    CredentialVerification verification;
    verification.Id = id;
    verification.Code = code;
    verification.NoBindGuest = noBindGuest;
    verification.NewPassword = newPassword;
    return verification.ToData();
}

Data CredentialAdded(const Credential& credential) {
    Data data = Data::Map();
    if (credential.Provider) data.Set("new_credential_provider", *credential.Provider);
    data.Set("new_credential_id", credential.Id);
    return data;
}

// A null player, an absent token and an empty one count alike as no token.
bool HasToken(const std::shared_ptr<Player>& player) {
    return player && player->AccessToken && !player->AccessToken->empty();
}

} // namespace

// Encodes a value for a query string: a space becomes a plus, and other bytes outside the kept set
// become a percent sign with two hex digits. The text a b&c gives a+b%26c.
std::string FormEncode(std::string_view text) {
    std::string encoded;
    // Unsigned, because a negative char is undefined for isalnum and would not format as two
    // digits. A two-byte UTF-8 letter gives two escapes, such as %C3%A9.
    for (unsigned char c : text) {
        if (std::isalnum(c) || c == '-' || c == '_' || c == '.' || c == '~') {
            encoded += static_cast<char>(c);
        } else if (c == ' ') {
            encoded += '+';
        } else {
            encoded += fmt::format("%{:02X}", c);
        }
    }
    return encoded;
}

// Rejects an empty client id, base URL or bundle id with std::invalid_argument. The account
// container reads the member _bundleId, since the parameter has been moved from, so that member
// must be declared before the container. The event sender is a raw pointer that may be null;
// otherwise it must outlive the service.
VelkorAuthenticationService::VelkorAuthenticationService(std::string baseUrl, std::string clientId,
                                                         INativeAccountStore* nativeAccountStore,
                                                         std::shared_ptr<VelkorLocale> locale, std::string bundleId,
                                                         IEventSender* eventSender,
                                                         std::shared_ptr<INativeAccountStore> fallbackStore)
    : _clientId(clientId.empty() ? throw std::invalid_argument("clientId") : std::move(clientId)),
      _baseUrl(baseUrl.empty() ? throw std::invalid_argument("baseUrl") : std::move(baseUrl)),
      _bundleId(bundleId.empty() ? throw std::invalid_argument("bundleId") : std::move(bundleId)),
      _locale(std::move(locale)), _accountContainer(nativeAccountStore, _bundleId, _locale, std::move(fallbackStore)),
      _eventSender(eventSender), _tokenStorage(SdkDevice::Current().dataFolder / "protected") {}

// Judges by the token held in memory; whether the server still accepts it shows at the next
// request.
bool VelkorAuthenticationService::IsAuthenticated() const {
    return RecentAccount() && HasToken(RecentAccount()->Player);
}

HttpRequest VelkorAuthenticationService::Request(HttpMethod method, const std::string& path,
                                                 const std::optional<std::string>& token) const {
    // Paths come without a leading slash, as in auth/bind, because it is added here.
    HttpRequest request(method, _baseUrl + "/" + path);
    request.WithHeader("X-CLIENT-ID", _clientId).WithHeader("X-BUNDLE-ID", _bundleId);
    // No value leaves the header out, as in a guest login; an empty string would still send it.
    if (token) request.WithHeader("Authorization", "Bearer " + *token);
    return request;
}

// Gives an empty string when there is no account, player or token, so callers that need a token
// check for one themselves.
std::string VelkorAuthenticationService::RecentToken() const {
    const AccountPtr recent = RecentAccount();
    return recent && recent->Player ? recent->Player->AccessToken.value_or("") : "";
}

void VelkorAuthenticationService::RequireToken() const {
    if (!IsAuthenticated()) throw errors::MissingAccessToken();
}

void VelkorAuthenticationService::RequireGuest() const {
    const AccountPtr recent = RecentAccount();
    if (!recent || !recent->IsGuest())
        throw VelkorException(VelkorErrorCode::Authentication, "Account is not a guest account");
}

// Presumes a recent account: RequireToken goes first, as in both linking methods, and proves that
// there is one.
void VelkorAuthenticationService::RequireNotGuest() const {
    if (RecentAccount()->IsGuest())
        throw VelkorException(VelkorErrorCode::Authentication, "Guest account cannot link email");
}

// Makes a token the current account. The bundle id check precedes the changes, so a refused token
// leaves the container, the stored token and _signedIn as they were. A token without a bundle id
// is refused too, since _bundleId is not empty.
void VelkorAuthenticationService::Adopt(const PlayerToken& token, bool storeAccessToken) {
    auto bundle = std::make_shared<UserBundle>(AccountContainer::TransformTokenResponseToUserBundle(&token));
    // A token of another build would be refused by the account list and leave the old account standing as if this
    // sign-in had worked.
    if (bundle->Player->BundleId.value_or("") != _bundleId) {
        throw VelkorException(VelkorErrorCode::Authentication, "The sign-in is not for this game");
    }
    _accountContainer.UpdateRecentAccount(bundle);
    // Guest login and token exchange store the token; the other sign-ins pass false. A failed
    // write is logged and the sign-in stands.
    if (storeAccessToken && !_tokenStorage.Set(AccessTokenProvider::kAccessTokenKey, token.AccessToken.value_or(""))) {
        _log.Warning("the access token could not be stored", "Adopt");
    }
    _signedIn = true;
}

// What the bundle lacks is passed on as no value, and a null bundle passes none of the ids. Call
// it after Adopt and before SendEvent, or the events go out under the former account.
void VelkorAuthenticationService::SetEventProperties(const UserBundle* bundle) {
    if (!_eventSender) return;
    std::optional<std::int64_t> userId, playerId, credentialId, gameId, gamePlatformId;
    std::optional<std::string> provider;
    if (bundle && bundle->User) userId = bundle->User->Id;
    if (bundle && bundle->Player) {
        playerId = bundle->Player->Id;
        gameId = bundle->Player->GameId;
        gamePlatformId = bundle->Player->GamePlatformId;
    }
    if (bundle && bundle->Credential) {
        credentialId = bundle->Credential->Id;
        provider = bundle->Credential->Provider;
    }
    _eventSender->SetProperties(userId, playerId, credentialId, provider, gameId, gamePlatformId, "", "", std::nullopt);
}

void VelkorAuthenticationService::SendEvent(const std::string& name, Data data) {
    if (!_eventSender) return;
    _eventSender->Send(name, data.IsNull() ? Data::Map() : std::move(data));
}

Task<AccountPtr> VelkorAuthenticationService::AuthenticateAsync() {
    // The stored account counts as signed in only once a sign-in worked in this run: a refused exchange leaves it
    // recent, and must not open the way without a request.
    if (!(_signedIn && IsAuthenticated())) {
        // Reads the stored accounts before the choice: with none there is a guest login, otherwise
        // the first account's token is exchanged for a new one.
        _accountContainer.Load();
        const std::vector<AccountPtr>& accounts = _accountContainer.Accounts();
        if (accounts.empty()) {
            co_await LoginAsGuestAsync();
        } else if (const AccountPtr first = accounts.front(); first->Player) {
            // The player's own token comes first; the list of player accounts is the fallback for
            // a bundle without a player.
            co_await ExchangeTokenAsync(first->Player->AccessToken.value_or(""));
        } else if (first->PlayerAccounts.empty()) {
            throw VelkorException(VelkorErrorCode::Authentication, "No player account found");
        } else {
            co_await ExchangeTokenAsync(first->PlayerAccounts.front()->AccessToken.value_or(""));
        }
    }
    // Also reached when the player was signed in already, so account_detected can go out without a
    // request before it.
    SetEventProperties(RecentAccount().get());
    SendEvent("account_detected");
    co_return RecentAccount();
}

// Signs in by the device id and sends no token. It serves LogoutAsync as well as a start with no
// stored account.
Task<AccountPtr> VelkorAuthenticationService::LoginAsGuestAsync() {
    const SdkDevice& device = SdkDevice::Current();
    if (_bundleId.empty()) {
        throw VelkorException(VelkorErrorCode::Application,
                              fmt::format("App id for platform {} is not set", device.osName));
    }
    const LoginAsGuestRequest body{device.deviceId, _bundleId, GetPlatformType()};
    const Data data = co_await Request(HttpMethod::Post, "auth/guest/login", std::nullopt)
                          .WithJsonBody(body.ToData())
                          .Send("PlayerToken");
    const PlayerToken token = PlayerToken::FromData(data);
    Adopt(token, true);
    SetEventProperties(RecentAccount().get());
    SendEvent("account_authenticated");
    co_return RecentAccount();
}

// Sends the old token as the bearer and adopts the answered one. It sets no event properties and
// sends no event: AuthenticateAsync and SwitchAccountAsync do that afterwards, with their own
// event names.
Task<AccountPtr> VelkorAuthenticationService::ExchangeTokenAsync(std::string accessToken) {
    const ExchangeTokenRequest body{_bundleId, true, GetPlatformType()};
    const Data data = co_await Request(HttpMethod::Post, "auth/token-exchange", accessToken)
                          .WithJsonBody(body.ToData())
                          .Send("PlayerToken");
    Adopt(PlayerToken::FromData(data), true);
    co_return RecentAccount();
}

// The body holds the password, hence NoVerboseLog, as in the other requests that carry one. No
// token goes along, so a guest who is signed in at the moment is not named to the server.
Task<AccountPtr> VelkorAuthenticationService::LoginWithEmailAsync(std::string email, std::string password) {
    const Data data = co_await Request(HttpMethod::Post, "auth/email/login", std::nullopt)
                          .WithJsonBody(CredPair{email, password, std::nullopt, false, std::nullopt}.ToData())
                          .NoVerboseLog()
                          .Send("PlayerToken");
    Adopt(PlayerToken::FromData(data), false);
    SetEventProperties(RecentAccount().get());
    SendEvent("account_authenticated");
    SendEvent("account_authenticated_by_email");
    co_return RecentAccount();
}

Task<std::optional<std::string>> VelkorAuthenticationService::GetSocialAuthRedirectURLAsync(std::string provider,
                                                                                            std::string redirectUri) {
    std::string path = "auth/" + provider + "/login/redirect";
    // Encoded, because the address may hold characters such as & or # that would cut the parameter
    // short.
    if (!redirectUri.empty()) path += "?redirect_uri=" + FormEncode(redirectUri);
    const Data data = co_await Request(HttpMethod::Get, path, std::nullopt).Send("SocialRedirectUrlResponse");
    SocialRedirectUrlResponse response;
    if (data.IsMap() && data["redirect_url"].IsString()) response.RedirectUrl = data["redirect_url"].Text();
    co_return response.RedirectUrl;
}

Task<AccountPtr> VelkorAuthenticationService::SocialLoginAsync(std::string provider, SocialLoginRequest payload) {
    const AccountPtr recent = RecentAccount();
    std::optional<std::string> token;
    // A guest's token goes along; for another account the login is sent without one. It is read
    // before the wait, while the guest is still the recent account.
    if (recent && HasToken(recent->Player) && recent->IsGuest()) token = RecentToken();
    const Data data = co_await Request(HttpMethod::Post, "auth/" + provider + "/login/callback", token)
                          .WithJsonBody(payload.ToData())
                          .Send("PlayerToken");
    Adopt(PlayerToken::FromData(data), false);
    SetEventProperties(RecentAccount().get());
    SendEvent("account_authenticated");
    SendEvent("account_authenticated_by_sso");
    co_return RecentAccount();
}

// Finishes a sign-in whose token was fetched earlier, for instance by GetEmailLoginTokenAsync,
// without a request of its own. It is no coroutine: once it returns, the account is current. A
// token that Adopt refuses throws before an event is sent.
void VelkorAuthenticationService::LoginWithToken(const PlayerToken& playerToken) {
    Adopt(playerToken, false);
    SetEventProperties(RecentAccount().get());
    SendEvent("account_authenticated");
    const AccountPtr recent = RecentAccount();
    const std::string provider =
        recent && recent->Credential ? recent->Credential->Provider.value_or("") : std::string();
    if (provider == "email") {
        SendEvent("account_authenticated_by_email");
    } else if (provider == "device_id") {
        // The provider device_id marks a guest; one that is neither this nor email, or is absent,
        // counts as SSO.
        SendEvent("account_authenticated_by_guest");
    } else {
        SendEvent("account_authenticated_by_sso");
    }
}

Task<void> VelkorAuthenticationService::SwitchAccountAsync(UserBundle user) {
    // A bundle without a user looks for id 0; listed accounts without a user do not match.
    const std::int64_t userId = user.User ? user.User->Id : 0;
    const std::vector<AccountPtr>& accounts = AccountList();
    const bool listed = std::any_of(accounts.begin(), accounts.end(), [userId](const AccountPtr& account) {
        return account->User && account->User->Id == userId;
    });
    if (!listed) {
        throw VelkorException(VelkorErrorCode::Authentication,
                              fmt::format("User {} not found in account list", userId));
    }
    // The token comes from the bundle passed in, not from the listed account, so that bundle has
    // to carry its player accounts.
    if (user.PlayerAccounts.empty() || !user.PlayerAccounts.front()) {
        throw VelkorException(VelkorErrorCode::Authentication, "No player account found");
    }
    co_await ExchangeTokenAsync(user.PlayerAccounts.front()->AccessToken.value_or(""));
    SetEventProperties(RecentAccount().get());
    SendEvent("account_switched");
}

// Logging out means signing in as a guest: no request ends the old session, and if the guest login
// fails the current account stays.
Task<AccountPtr> VelkorAuthenticationService::LogoutAsync() { return LoginAsGuestAsync(); }

// Starts a registration and leaves the current account alone. The Id in the answer goes with the
// player's code to VerifyEmailRegistrationAsync or, for a guest, to
// BeginVerifyEmailRegistrationAsync.
Task<CredentialVerification>
VelkorAuthenticationService::RegisterWithEmailAsync(std::string email, std::string password,
                                                    std::optional<std::map<std::string, std::string>> regExtra) {
    _log.Debug("RegisterWithEmailAsync", "RegisterWithEmailAsync");
    const Data data = co_await Request(HttpMethod::Post, "auth/email/register", std::nullopt)
                          .WithJsonBody(CredPair{email, password, "email", false, regExtra}.ToData())
                          .NoVerboseLog()
                          .Send("CredentialVerification");
    co_return CredentialVerification::FromData(data);
}

Task<RegisterWithEmailSendPhoneNumberVerificationResponse>
VelkorAuthenticationService::RegisterWithEmailSendPhoneNumberVerificationAsync(std::string phoneNumber) {
    _log.Debug("RegisterWithEmailSendPhoneNumberVerificationAsync",
               "RegisterWithEmailSendPhoneNumberVerificationAsync");
    const RegisterWithEmailSendPhoneNumberVerification body{phoneNumber};
    const Data data = co_await Request(HttpMethod::Post, "auth/email/register-phone-number", std::nullopt)
                          .WithJsonBody(body.ToData())
                          .NoVerboseLog()
                          .Send("RegisterWithEmailSendPhoneNumberVerificationResponse");
    RegisterWithEmailSendPhoneNumberVerificationResponse response;
    // This id is text, unlike the numeric id of the e-mail verification. Another type leaves
    // VerificationId at its default.
    if (data.IsMap() && data["id"].IsString()) response.VerificationId = data["id"].Text();
    co_return response;
}

// Nothing is read from the answer; a return without an exception is the whole result.
Task<void> VelkorAuthenticationService::RegisterWithEmailVerifyPhoneNumberAsync(std::string id, std::string code) {
    const RegisterWithEmailVerifyPhoneNumberVerification body{id, code};
    co_await Request(HttpMethod::Post, "auth/email/verify-phone-number-registration", std::nullopt)
        .WithJsonBody(body.ToData())
        .NoVerboseLog()
        .Send("RegisterWithEmailVerifyPhoneNumberVerificationResponse");
}

// Sends no token and adopts the new account at once, so the guest of so far is not part of the
// request.
Task<AccountPtr> VelkorAuthenticationService::VerifyEmailRegistrationAsync(std::int32_t id, std::string code) {
    const Data data = co_await Request(HttpMethod::Post, "auth/email/verify-registration", std::nullopt)
                          .WithJsonBody(Verification(id, code, true))
                          .Send("PlayerToken");
    Adopt(PlayerToken::FromData(data), false);
    SetEventProperties(RecentAccount().get());
    SendEvent("account_created");
    SendEvent("account_created_by_email");
    co_return RecentAccount();
}

// The guest's variant: the guest token goes along, and the answer is returned instead of adopted,
// so the guest stays current until BindGuestAndLoginAsync or LoginWithToken takes the result.
Task<PlayerToken> VelkorAuthenticationService::BeginVerifyEmailRegistrationAsync(std::int32_t id, std::string code) {
    RequireGuest();
    const Data data = co_await Request(HttpMethod::Post, "auth/email/verify-registration", RecentToken())
                          .WithJsonBody(Verification(id, code, true))
                          .Send("PlayerToken");
    co_return PlayerToken::FromData(data);
}

Task<CredentialVerification> VelkorAuthenticationService::RequestResetPasswordAsync(std::string email) {
    // The address alone is filled in and no token is sent, so a player who is signed out can ask
    // too.
    CredPair body;
    body.CredKey = email;
    const Data data = co_await Request(HttpMethod::Post, "auth/email/reset-password", std::nullopt)
                          .WithJsonBody(body.ToData())
                          .Send("CredentialVerification");
    SendEvent("reset_password_requested");
    co_return CredentialVerification::FromData(data);
}

// Signs nobody in: the returned token takes effect when the caller passes it on, for example to
// LoginWithToken.
Task<PlayerToken> VelkorAuthenticationService::ConfirmResetPasswordAsync(std::int32_t id, std::string code,
                                                                         std::string newPassword) {
    const Data data = co_await Request(HttpMethod::Post, "auth/email/verify-reset-password", std::nullopt)
                          .WithJsonBody(Verification(id, code, false, newPassword))
                          .NoVerboseLog()
                          .Send("PlayerToken");
    SendEvent("reset_password_completed");
    co_return PlayerToken::FromData(data);
}

// The first of two steps: the returned Id and the player's code complete the link in
// VerifyEmailLinkingAsync.
Task<CredentialVerification> VelkorAuthenticationService::LinkWithEmailAsync(std::string email, std::string password) {
    _log.Debug("LinkWithEmailAsync", "LinkWithEmailAsync");
    RequireToken();
    RequireNotGuest();
    const Data data = co_await Request(HttpMethod::Post, "auth/email/link", RecentToken())
                          .WithJsonBody(CredPair{email, password, "email", false, std::nullopt}.ToData())
                          .NoVerboseLog()
                          .Send("CredentialVerification");
    co_return CredentialVerification::FromData(data);
}

// The event goes out here and not in LinkWithEmailAsync, since the credential comes with this
// answer. The recent account is not changed.
Task<Credential> VelkorAuthenticationService::VerifyEmailLinkingAsync(std::int32_t id, std::string code) {
    RequireToken();
    const Data data = co_await Request(HttpMethod::Post, "auth/email/verify-link", RecentToken())
                          .WithJsonBody(Verification(id, code, false))
                          .Send("Credential");
    const Credential credential = Credential::FromData(data);
    SendEvent("credential_added", CredentialAdded(credential));
    co_return credential;
}

// Linking through a provider takes one step, with no code to confirm, so credential_added is sent
// right here.
Task<Credential> VelkorAuthenticationService::SocialLinkAsync(std::string provider, SocialLinkRequest payload) {
    _log.Debug("SocialLinkAsync", "SocialLinkAsync");
    RequireToken();
    RequireNotGuest();
    const Data data = co_await Request(HttpMethod::Post, "auth/" + provider + "/link/callback", RecentToken())
                          .WithJsonBody(payload.ToData())
                          .Send("Credential");
    const Credential credential = Credential::FromData(data);
    SendEvent("credential_added", CredentialAdded(credential));
    co_return credential;
}

// Calls the same endpoint as LoginWithEmailAsync, but with the guest's token and the fourth field
// true, and hands the answer back without adopting it.
Task<PlayerToken> VelkorAuthenticationService::GetEmailLoginTokenAsync(std::string email, std::string password) {
    RequireGuest();
    const Data data = co_await Request(HttpMethod::Post, "auth/email/login", RecentToken())
                          .WithJsonBody(CredPair{email, password, std::nullopt, true, std::nullopt}.ToData())
                          .NoVerboseLog()
                          .Send("PlayerToken");
    co_return PlayerToken::FromData(data);
}

Task<PlayerToken> VelkorAuthenticationService::GetSocialLoginTokenAsync(std::string provider,
                                                                        SocialLoginRequest payload) {
    RequireGuest();
    // Set on the method's own copy, so the caller's payload stays as it was.
    payload.NoBindGuest = true;
    const Data data = co_await Request(HttpMethod::Post, "auth/" + provider + "/login/callback", RecentToken())
                          .WithJsonBody(payload.ToData())
                          .Send("PlayerToken");
    co_return PlayerToken::FromData(data);
}

Task<AccountPtr> VelkorAuthenticationService::BindGuestAndLoginAsync(PlayerToken targetPlayer) {
    RequireGuest();
    const std::string guestToken = RecentToken();
    if (guestToken.empty()) throw VelkorException(VelkorErrorCode::Authentication, "origin access token is missing");
    const std::string targetToken = targetPlayer.AccessToken.value_or("");
    if (targetToken.empty()) throw VelkorException(VelkorErrorCode::Authentication, "target access token is missing");
    // The two tokens must not be swapped: the guest's goes into the body, the target's is the
    // bearer.
    const BindRequest body{guestToken};
    const Data data =
        co_await Request(HttpMethod::Post, "auth/bind", targetToken).WithJsonBody(body.ToData()).Send("PlayerToken");
    Adopt(PlayerToken::FromData(data), false);
    SetEventProperties(RecentAccount().get());
    SendEvent("account_bound");
    const AccountPtr recent = RecentAccount();
    const std::string provider =
        recent && recent->Credential ? recent->Credential->Provider.value_or("") : std::string();
    if (provider == "email") {
        SendEvent("account_bound_by_email");
    } else if (provider != "device_id") {
        // With device_id as the provider, account_bound stays the one event; an absent provider
        // counts as SSO.
        SendEvent("account_bound_by_sso");
    }
    co_return recent;
}

Task<User> VelkorAuthenticationService::GetUserAsync() {
    RequireToken();
    const Data data = co_await Request(HttpMethod::Get, "user/profile", RecentToken()).Send("User");
    co_return User::FromData(data);
}

Task<void> VelkorAuthenticationService::UpdateUserAsync(UpdateUserRequest updateUserRequest) {
    RequireToken();
    co_await Request(HttpMethod::Post, "user/profile", RecentToken())
        .WithJsonBody(updateUserRequest.ToData())
        .Send("User");
    // Exchanges the token so that the recent account is rebuilt from the server's answer after the
    // change. If this throws, the language setting and the event are skipped although the profile
    // was already sent.
    co_await ExchangeTokenAsync(RecentToken());
    if (_locale && updateUserRequest.Language) _locale->SetUserPrefsLanguage(*updateUserRequest.Language);
    Data data = Data::Map();
    if (updateUserRequest.Country) data.Set("new_country", *updateUserRequest.Country);
    if (updateUserRequest.Currency) data.Set("new_currency", *updateUserRequest.Currency);
    if (updateUserRequest.Language) data.Set("new_language", *updateUserRequest.Language);
    SendEvent("profile_updated", data);
}

Task<ProfileOptionData> VelkorAuthenticationService::GetProfileOptions() {
    RequireToken();
    const Data data =
        co_await Request(HttpMethod::Get, "user/profile-options", RecentToken()).Send("ProfileOptionData");
    co_return ProfileOptionData::FromData(data);
}

Task<std::optional<std::string>> VelkorAuthenticationService::FileUploader(std::string filePath) {
    RequireToken();
    // A directory is refused like a missing file, before the request, and with a
    // std::runtime_error instead of a VelkorException.
    if (!std::filesystem::is_regular_file(filePath)) throw std::runtime_error("File not found at " + filePath);
    std::ifstream in(filePath, std::ios::binary);
    // Reads the whole file into memory. The extra brackets around the first iterator keep the line
    // from being parsed as a function declaration.
    std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const std::string text =
        co_await Request(HttpMethod::Post, "user/profile-image", RecentToken()).WithRawBody(std::move(bytes)).SendRaw();
    // SendRaw gives plain text, so the answer is unpacked here: the result is the string url
    // inside the map data, and an answer of another shape gives no value.
    const std::optional<Data> answer = ParseJson(text);
    if (!answer || !answer->IsMap()) co_return std::nullopt;
    const Data* data = answer->Find("data");
    if (!data || !data->IsMap() || !(*data)["url"].IsString()) co_return std::nullopt;
    co_return (*data)["url"].Text();
}

Task<void> VelkorAuthenticationService::UpdatePlayerAccountAsync(PlayerAccountData playerAccountData) {
    RequireToken();
    // The request goes first, so a failure sends no role_updated; the event then holds just the
    // fields that the caller gave.
    co_await Request(HttpMethod::Post, "players/sync", RecentToken())
        .WithJsonBody(playerAccountData.ToData())
        .Send("PlayerAccountData");
    Data data = Data::Map();
    if (playerAccountData.IngameUsername) data.Set("ingame_username", *playerAccountData.IngameUsername);
    if (playerAccountData.IngameServerId) data.Set("ingame_server_id", *playerAccountData.IngameServerId);
    if (playerAccountData.IngameRoleId) data.Set("ingame_role_id", *playerAccountData.IngameRoleId);
    SendEvent("role_updated", data);
}

Task<void> VelkorAuthenticationService::DeletePlayerAccountAsync() {
    RequireToken();
    // Held before the deletion, because the listeners get the player after the account has been
    // deleted from the container.
    const std::shared_ptr<Player> player = RecentAccount()->Player;
    // The server goes first: if the request throws, the local account stays. No guest login
    // follows, so the next sign-in is up to the caller or a listener.
    co_await Request(HttpMethod::Delete, "players/destroy", RecentToken()).Send("DeletePlayerAccountResponse");
    _accountContainer.DeleteRecentAccount();
    SendEvent("account_deleted");
    if (!OnAccountDeleted.Empty()) OnAccountDeleted.Raise(player);
}

} // namespace quellora::velkor
