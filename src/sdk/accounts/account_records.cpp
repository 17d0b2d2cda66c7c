#include "sdk/accounts/account_records.h"

#include "engine/base/json_members.h"
#include "sdk/core/events/event_sender.h"

namespace quellora::velkor {
namespace {

void Put(Data& object, std::string_view name, const std::optional<std::string>& value, JsonNulls nulls) {
    if (value) {
        object.Set(name, *value);
    } else if (nulls == JsonNulls::Write) {
        object.Set(name, Data());
    }
}

void PutObject(Data& object, std::string_view name, Data value, bool present, JsonNulls nulls) {
    if (present) {
        object.Set(name, std::move(value));
    } else if (nulls == JsonNulls::Write) {
        object.Set(name, Data());
    }
}

std::optional<std::string> TextOf(const Data& data, std::string_view name) {
    const Data* member = data.Find(name);
    if (!member || member->IsNull()) return std::nullopt;
    if (member->IsString()) return member->Text();
    // A number where a text is expected, as an id sent as digits, is kept as its digits.
    if (member->IsNumber()) return std::to_string(member->AsInt64(static_cast<std::int64_t>(member->AsDouble())));
    return std::nullopt;
}

std::int64_t IdOf(const Data& data, std::string_view name) { return WholeNumberOf(data, name); }

bool BoolOf(const Data& data, std::string_view name) {
    const Data* member = data.Find(name);
    return member && member->AsBool();
}

const Data* ObjectOf(const Data& data, std::string_view name) {
    const Data* member = data.Find(name);
    return member && member->IsMap() ? member : nullptr;
}

Data TextMap(const std::map<std::string, std::string>& map) {
    Data object = Data::Map();
    for (const auto& [key, value] : map) object.Set(key, value);
    return object;
}

std::vector<GeneralProfileData> Choices(const Data& data, std::string_view name) {
    std::vector<GeneralProfileData> choices;
    const Data* list = data.Find(name);
    if (!list || !list->IsList()) return choices;
    for (const Data& item : list->Items()) {
        choices.push_back({TextOf(item, "iso_code"), TextOf(item, "native_name"), TextOf(item, "english_name")});
    }
    return choices;
}

} // namespace

Data Credential::ToData(JsonNulls nulls) const {
    Data object = Data::Map();
    object.Set("id", Id);
    Put(object, "provider", Provider, nulls);
    Put(object, "display_text", DisplayText, nulls);
    return object;
}

Credential Credential::FromData(const Data& data) {
    return {IdOf(data, "id"), TextOf(data, "provider"), TextOf(data, "display_text")};
}

Data User::ToData(JsonNulls nulls) const {
    Data object = Data::Map();
    object.Set("id", Id);
    Put(object, "nickname", Nickname, nulls);
    Put(object, "email_address", EmailAddress, nulls);
    Put(object, "phone_number", PhoneNumbers, nulls);
    Put(object, "picture_url", PictureUrl, nulls);
    Data list = Data::List();
    if (Credentials) {
        for (const Credential& credential : *Credentials) list.Append(credential.ToData(nulls));
    }
    PutObject(object, "credentials", std::move(list), Credentials != nullptr, nulls);
    object.Set("is_guest", IsGuest);
    Put(object, "date_of_birth", DateOfBirth, nulls);
    Put(object, "gender", Gender, nulls);
    Put(object, "language", Language, nulls);
    Put(object, "country", Country, nulls);
    Put(object, "currency", Currency, nulls);
    return object;
}

User User::FromData(const Data& data) {
    User user;
    user.Id = IdOf(data, "id");
    user.Nickname = TextOf(data, "nickname");
    user.EmailAddress = TextOf(data, "email_address");
    user.PhoneNumbers = TextOf(data, "phone_number");
    user.PictureUrl = TextOf(data, "picture_url");
    if (const Data* list = data.Find("credentials"); list && list->IsList()) {
        user.Credentials = std::make_shared<std::vector<Credential>>();
        for (const Data& item : list->Items()) user.Credentials->push_back(Credential::FromData(item));
    }
    user.IsGuest = BoolOf(data, "is_guest");
    user.DateOfBirth = TextOf(data, "date_of_birth");
    user.Gender = TextOf(data, "gender");
    user.Language = TextOf(data, "language");
    user.Country = TextOf(data, "country");
    user.Currency = TextOf(data, "currency");
    return user;
}

Data Player::ToData(JsonNulls nulls) const {
    Data object = Data::Map();
    Put(object, "access_token", AccessToken, nulls);
    object.Set("id", Id);
    Put(object, "role_id", RoleId, nulls);
    Put(object, "server_id", ServerId, nulls);
    Put(object, "username", Username, nulls);
    object.Set("game_id", GameId);
    Put(object, "game_name", GameName, nulls);
    object.Set("game_platform_id", GamePlatformId);
    Put(object, "game_platform", GamePlatform, nulls);
    Put(object, "game_os", GameOS, nulls);
    Put(object, "bundle_id", BundleId, nulls);
    PutObject(object, "user", User ? User->ToData(nulls) : Data(), User != nullptr, nulls);
    object.Set("user_id", UserId);
    return object;
}

Player Player::FromData(const Data& data) {
    Player player;
    player.AccessToken = TextOf(data, "access_token");
    player.Id = IdOf(data, "id");
    player.RoleId = TextOf(data, "role_id");
    player.ServerId = TextOf(data, "server_id");
    player.Username = TextOf(data, "username");
    player.GameId = IdOf(data, "game_id");
    player.GameName = TextOf(data, "game_name");
    player.GamePlatformId = IdOf(data, "game_platform_id");
    player.GamePlatform = TextOf(data, "game_platform");
    player.GameOS = TextOf(data, "game_os");
    player.BundleId = TextOf(data, "bundle_id");
    if (const Data* user = ObjectOf(data, "user")) player.User = std::make_shared<velkor::User>(User::FromData(*user));
    player.UserId = IdOf(data, "user_id");
    return player;
}

Game Game::FromData(const Data& data) { return {IdOf(data, "id"), TextOf(data, "name"), IdOf(data, "platform_id")}; }

GamePlatform GamePlatform::FromData(const Data& data) {
    return {IdOf(data, "id"), TextOf(data, "os"), TextOf(data, "platform"), TextOf(data, "bundle_id")};
}

PlayerToken PlayerToken::FromData(const Data& data) {
    PlayerToken token;
    token.AccessToken = TextOf(data, "access_token");
    if (const Data* player = ObjectOf(data, "player"))
        token.Player = std::make_shared<velkor::Player>(Player::FromData(*player));
    if (const Data* user = ObjectOf(data, "user")) token.User = std::make_shared<velkor::User>(User::FromData(*user));
    if (const Data* credential = ObjectOf(data, "credential"))
        token.Credential = std::make_shared<velkor::Credential>(Credential::FromData(*credential));
    if (const Data* game = ObjectOf(data, "game")) token.Game = Game::FromData(*game);
    if (const Data* platform = ObjectOf(data, "game_platform")) token.GamePlatform = GamePlatform::FromData(*platform);
    return token;
}

bool UserBundle::IsGuest() const {
    if (User) return User->IsGuest;
    return Credential && Credential->Provider == "device_id";
}

std::string UserBundle::DisplayName() const {
    if (User && User->Nickname && !User->Nickname->empty()) return *User->Nickname;
    if (Credential && Credential->Provider == "device_id") return "Guest " + (User ? std::to_string(User->Id) : "");
    if (Credential && Credential->DisplayText && !Credential->DisplayText->empty()) return *Credential->DisplayText;
    if (User && User->Id > 0) return "User " + std::to_string(User->Id);
    return "Velkor Player";
}

Data LoginAsGuestRequest::ToData() const {
    Data object = Data::Map();
    Put(object, "device_id", DeviceId, JsonNulls::Omit);
    Put(object, "bundle_id", BundleId, JsonNulls::Omit);
    Put(object, "distribution_platform", DistributionPlatform, JsonNulls::Omit);
    return object;
}

Data ExchangeTokenRequest::ToData() const {
    Data object = Data::Map();
    Put(object, "next_bundle_id", NextBundleId, JsonNulls::Omit);
    object.Set("init_player", InitPlayer);
    Put(object, "next_distribution_platform", NextDistributionPlatform, JsonNulls::Omit);
    return object;
}

Data BindRequest::ToData() const {
    Data object = Data::Map();
    Put(object, "guest_token", GuestToken, JsonNulls::Omit);
    return object;
}

Data CredPair::ToData() const {
    Data object = Data::Map();
    Put(object, "cred_key", CredKey, JsonNulls::Omit);
    Put(object, "cred_secret", CredSecret, JsonNulls::Omit);
    Put(object, "provider", Provider, JsonNulls::Omit);
    object.Set("no_bind_guest", NoBindGuest);
    if (RegExtra) object.Set("reg_extra", TextMap(*RegExtra));
    return object;
}

Data RegisterWithEmailSendPhoneNumberVerification::ToData() const {
    Data object = Data::Map();
    Put(object, "phone_number", PhoneNumber, JsonNulls::Omit);
    return object;
}

Data RegisterWithEmailVerifyPhoneNumberVerification::ToData() const {
    Data object = Data::Map();
    Put(object, "id", VerificationId, JsonNulls::Omit);
    Put(object, "code", Code, JsonNulls::Omit);
    return object;
}

Data CredentialVerification::ToData() const {
    Data object = Data::Map();
    object.Set("id", static_cast<std::int64_t>(Id));
    Put(object, "code", Code, JsonNulls::Omit);
    object.Set("no_bind_guest", NoBindGuest);
    Put(object, "new_password", NewPassword, JsonNulls::Omit);
    return object;
}

Data SocialLoginRequest::ToData() const {
    Data object = Data::Map();
    Put(object, "code", Code, JsonNulls::Omit);
    Put(object, "state", State, JsonNulls::Omit);
    Put(object, "redirect_uri", RedirectUri, JsonNulls::Omit);
    object.Set("no_bind_guest", NoBindGuest);
    return object;
}

Data SocialLinkRequest::ToData() const {
    Data object = Data::Map();
    Put(object, "code", Code, JsonNulls::Omit);
    Put(object, "state", State, JsonNulls::Omit);
    Put(object, "redirect_uri", RedirectUri, JsonNulls::Omit);
    return object;
}

CredentialVerification CredentialVerification::FromData(const Data& data) {
    CredentialVerification verification;
    verification.Id = static_cast<std::int32_t>(IdOf(data, "id"));
    verification.Code = TextOf(data, "code");
    verification.NoBindGuest = BoolOf(data, "no_bind_guest");
    verification.NewPassword = TextOf(data, "new_password");
    return verification;
}

Data PlayerAccountData::ToData() const {
    Data object = Data::Map();
    Put(object, "ingame_username", IngameUsername, JsonNulls::Omit);
    Put(object, "ingame_server_id", IngameServerId, JsonNulls::Omit);
    Put(object, "ingame_role_id", IngameRoleId, JsonNulls::Omit);
    if (Extra) object.Set("extra", TextMap(*Extra));
    return object;
}

Data UpdateUserRequest::ToData() const {
    Data object = Data::Map();
    Put(object, "nickname", Nickname, JsonNulls::Omit);
    if (DateOfBirth) object.Set("date_of_birth", RoundTripTime(*DateOfBirth));
    Put(object, "gender", Gender, JsonNulls::Omit);
    Put(object, "picture_url", PictureUrl, JsonNulls::Omit);
    Put(object, "language", Language, JsonNulls::Omit);
    Put(object, "country", Country, JsonNulls::Omit);
    Put(object, "currency", Currency, JsonNulls::Omit);
    return object;
}

ProfileOptionData ProfileOptionData::FromData(const Data& data) {
    return {Choices(data, "countries"), Choices(data, "languages"), Choices(data, "currencies")};
}

} // namespace quellora::velkor
