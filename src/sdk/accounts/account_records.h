#pragma once

#include "engine/base/data.h"

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace quellora::velkor {

/// How a record is written: on the wire absent members are left out; in the account store they are written as null.
enum class JsonNulls { Omit, Write };

/// One sign-in method of a user.
struct Credential {
    std::int64_t Id = 0;
    std::optional<std::string> Provider;
    std::optional<std::string> DisplayText;

    Data ToData(JsonNulls nulls = JsonNulls::Omit) const;
    static Credential FromData(const Data& data);
    std::shared_ptr<Credential> ShallowCopy() const { return std::make_shared<Credential>(*this); }
};

/// A person's account with the publisher, shared by all the publisher's games.
struct User {
    std::int64_t Id = 0;
    std::optional<std::string> Nickname;
    std::optional<std::string> EmailAddress;
    std::optional<std::string> PhoneNumbers;
    std::optional<std::string> PictureUrl;
    /// Null when the record came without a list.
    std::shared_ptr<std::vector<Credential>> Credentials;
    bool IsGuest = false;
    std::optional<std::string> DateOfBirth;
    std::optional<std::string> Gender;
    std::optional<std::string> Language;
    std::optional<std::string> Country;
    std::optional<std::string> Currency;

    Data ToData(JsonNulls nulls = JsonNulls::Omit) const;
    static User FromData(const Data& data);
    /// Member by member: the credential list is shared with this user.
    std::shared_ptr<User> ShallowCopy() const { return std::make_shared<User>(*this); }
};

/// A user's player in one game build.
struct Player {
    std::optional<std::string> AccessToken;
    std::int64_t Id = 0;
    std::optional<std::string> RoleId;
    std::optional<std::string> ServerId;
    std::optional<std::string> Username;
    std::int64_t GameId = 0;
    std::optional<std::string> GameName;
    std::int64_t GamePlatformId = 0;
    std::optional<std::string> GamePlatform;
    std::optional<std::string> GameOS;
    std::optional<std::string> BundleId;
    std::shared_ptr<velkor::User> User;
    std::int64_t UserId = 0;

    Data ToData(JsonNulls nulls = JsonNulls::Omit) const;
    static Player FromData(const Data& data);
    std::shared_ptr<Player> ShallowCopy() const { return std::make_shared<Player>(*this); }
};

struct Game {
    std::int64_t Id = 0;
    std::optional<std::string> Name;
    std::int64_t GamePlatformId = 0;
    static Game FromData(const Data& data);
};

struct GamePlatform {
    std::int64_t Id = 0;
    std::optional<std::string> OS;
    std::optional<std::string> Platform;
    std::optional<std::string> BundleId;
    static GamePlatform FromData(const Data& data);
};

/// The answer of every sign-in: the new bearer token and whom it signs in.
struct PlayerToken {
    std::optional<std::string> AccessToken;
    std::shared_ptr<velkor::Player> Player;
    std::shared_ptr<velkor::User> User;
    std::shared_ptr<velkor::Credential> Credential;
    std::optional<velkor::Game> Game;
    std::optional<velkor::GamePlatform> GamePlatform;

    static PlayerToken FromData(const Data& data);
};

/// One account on the device as the SDK shows it: a user together with its players.
struct UserBundle {
    std::shared_ptr<velkor::User> User;
    std::shared_ptr<velkor::Credential> Credential;
    /// The user's player in this app; none when the user plays only other games.
    std::shared_ptr<velkor::Player> Player;
    std::vector<std::shared_ptr<velkor::Player>> PlayerAccounts;
    /// Milliseconds since 1970-01-01 UTC; the smallest value when never saved.
    std::int64_t LastUsed = kNever;
    bool IsRecent = false;

    static constexpr std::int64_t kNever = INT64_MIN;

    bool IsGuest() const;
    std::string DisplayName() const;
    static UserBundle Empty() { return UserBundle{}; }
};

/// The bodies of the account endpoints: members that are unset are left out.
struct LoginAsGuestRequest {
    std::optional<std::string> DeviceId, BundleId, DistributionPlatform;
    Data ToData() const;
};

struct ExchangeTokenRequest {
    std::optional<std::string> NextBundleId;
    bool InitPlayer = false;
    std::optional<std::string> NextDistributionPlatform;
    Data ToData() const;
};

struct BindRequest {
    std::optional<std::string> GuestToken;
    Data ToData() const;
};

struct CredPair {
    std::optional<std::string> CredKey, CredSecret, Provider;
    bool NoBindGuest = false;
    std::optional<std::map<std::string, std::string>> RegExtra;
    Data ToData() const;
};

struct SocialRedirectUrlResponse {
    std::optional<std::string> RedirectUrl;
};

struct RegisterWithEmailSendPhoneNumberVerification {
    std::optional<std::string> PhoneNumber;
    Data ToData() const;
};

struct RegisterWithEmailVerifyPhoneNumberVerification {
    std::optional<std::string> VerificationId, Code;
    Data ToData() const;
};

struct SocialLoginRequest {
    std::optional<std::string> Code, State, RedirectUri;
    bool NoBindGuest = false;
    Data ToData() const;
};

struct SocialLinkRequest {
    std::optional<std::string> Code, State, RedirectUri;
    Data ToData() const;
};

struct CredentialVerification {
    std::int32_t Id = 0;
    std::optional<std::string> Code;
    bool NoBindGuest = false;
    std::optional<std::string> NewPassword;
    Data ToData() const;
    static CredentialVerification FromData(const Data& data);
};

struct RegisterWithEmailSendPhoneNumberVerificationResponse {
    std::optional<std::string> VerificationId;
};

struct PlayerAccountData {
    std::optional<std::string> IngameUsername, IngameServerId, IngameRoleId;
    std::optional<std::map<std::string, std::string>> Extra;
    Data ToData() const;
};

struct UpdateUserRequest {
    std::optional<std::string> Nickname;
    /// Milliseconds since 1970-01-01 UTC; written in ISO 8601 form with the letter Z.
    std::optional<std::int64_t> DateOfBirth;
    std::optional<std::string> Gender, PictureUrl, Language, Country, Currency;
    Data ToData() const;
};

struct GeneralProfileData {
    std::optional<std::string> IsoCode, NativeName, EnglishName;
};

struct ProfileOptionData {
    std::vector<GeneralProfileData> Countries, Languages, Currencies;
    static ProfileOptionData FromData(const Data& data);
};

} // namespace quellora::velkor
