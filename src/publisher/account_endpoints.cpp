#include "publisher/account_endpoints.h"

#include "engine/base/json.h"
#include "publisher/html.h"

#include <fmt/format.h>
#include <httplib.h>
#include <sodium.h>
#include <sqlite3.h>

#include <algorithm>
#include <chrono>
#include <fstream>

namespace quellora::publisher {
namespace {

constexpr std::size_t kMinimumPassword = 6;
constexpr std::size_t kPictureLimit = 4 * 1024 * 1024;

/// A refused request: the status and the error record of the answer.
struct Refusal {
    int status;
    int code;
    std::string message;
};

Refusal BadCode() { return {400, 2022, "The verification code is invalid"}; }
Refusal BadToken() { return {401, 3003, "The access token is not valid"}; }
Refusal Banned() { return {403, 2202, "This account has been banned"}; }

std::int64_t NowMs() {
    return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::system_clock::now().time_since_epoch())
        .count();
}

std::string Lower(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
    return text;
}

std::string Trim(const std::string& text) {
    const std::size_t first = text.find_first_not_of(" \t\r\n");
    if (first == std::string::npos) return "";
    return text.substr(first, text.find_last_not_of(" \t\r\n") - first + 1);
}

std::string RandomHex(std::size_t bytes) {
    std::vector<unsigned char> buffer(bytes);
    randombytes_buf(buffer.data(), buffer.size());
    std::string hex(bytes * 2 + 1, '\0');
    sodium_bin2hex(hex.data(), hex.size(), buffer.data(), buffer.size());
    hex.pop_back();
    return hex;
}

/// Six random digits.
std::string RandomCode() { return fmt::format("{:06}", randombytes_uniform(1000000)); }

std::string HashPassword(const std::string& password) {
    char hash[crypto_pwhash_STRBYTES];
    if (crypto_pwhash_str(hash, password.c_str(), password.size(), crypto_pwhash_OPSLIMIT_INTERACTIVE,
                          crypto_pwhash_MEMLIMIT_INTERACTIVE) != 0) {
        throw Refusal{400, 3002, "The password could not be kept"};
    }
    return hash;
}

bool PasswordMatches(const std::string& hash, const std::string& password) {
    return !hash.empty() && crypto_pwhash_str_verify(hash.c_str(), password.c_str(), password.size()) == 0;
}

std::string Text(const Data& body, std::string_view name) {
    const Data* member = body.Find(name);
    return member && member->IsString() ? member->Text() : "";
}

bool Flag(const Data& body, std::string_view name) {
    const Data* member = body.Find(name);
    return member && member->AsBool();
}

std::int64_t Number(const Data& body, std::string_view name) {
    const Data* member = body.Find(name);
    if (!member) return 0;
    if (member->IsString()) {
        try {
            return std::stoll(member->Text());
        } catch (...) {
            return 0;
        }
    }
    return member->AsInt64(static_cast<std::int64_t>(member->AsDouble()));
}

bool IsPicture(const std::string& bytes) {
    return bytes.rfind("\x89PNG\r\n\x1a\n", 0) == 0 || bytes.rfind("\xFF\xD8\xFF", 0) == 0;
}

} // namespace

struct AccountEndpoints::Impl {
    sqlite3* database;
    std::mutex& lock;
    Settings settings;
    std::function<std::string()> origin;

    using Row = Data;

    /// Runs one statement with its values bound, never spliced into the text; the rows as maps of their columns.
    std::vector<Row> Query(const char* sql, const std::vector<Data>& values = {}) {
        sqlite3_stmt* statement = nullptr;
        if (sqlite3_prepare_v2(database, sql, -1, &statement, nullptr) != SQLITE_OK) {
            throw std::runtime_error(std::string("bad statement: ") + sqlite3_errmsg(database));
        }
        for (std::size_t i = 0; i < values.size(); ++i) {
            const Data& value = values[i];
            const int at = static_cast<int>(i + 1);
            if (value.IsNull()) {
                sqlite3_bind_null(statement, at);
            } else if (value.IsString()) {
                sqlite3_bind_text(statement, at, value.Text().c_str(), -1, SQLITE_TRANSIENT);
            } else if (value.IsBool()) {
                sqlite3_bind_int64(statement, at, value.AsBool() ? 1 : 0);
            } else {
                sqlite3_bind_int64(statement, at, value.AsInt64());
            }
        }
        std::vector<Row> rows;
        int step;
        while ((step = sqlite3_step(statement)) == SQLITE_ROW) {
            Row row = Data::Map();
            for (int column = 0; column < sqlite3_column_count(statement); ++column) {
                const char* name = sqlite3_column_name(statement, column);
                switch (sqlite3_column_type(statement, column)) {
                case SQLITE_INTEGER:
                    row.Set(name, static_cast<std::int64_t>(sqlite3_column_int64(statement, column)));
                    break;
                case SQLITE_NULL: row.Set(name, Data()); break;
                default: {
                    const auto* bytes = static_cast<const char*>(sqlite3_column_blob(statement, column));
                    row.Set(name, std::string(bytes ? bytes : "", sqlite3_column_bytes(statement, column)));
                }
                }
            }
            rows.push_back(std::move(row));
        }
        sqlite3_finalize(statement);
        if (step != SQLITE_DONE) throw std::runtime_error(std::string("statement failed: ") + sqlite3_errmsg(database));
        return rows;
    }

    std::int64_t Insert(const char* sql, const std::vector<Data>& values) {
        Query(sql, values);
        return sqlite3_last_insert_rowid(database);
    }

    std::optional<Row> One(const char* sql, const std::vector<Data>& values = {}) {
        std::vector<Row> rows = Query(sql, values);
        if (rows.empty()) return std::nullopt;
        return rows.front();
    }

    std::int64_t GameOf(const std::string& bundleId) {
        if (bundleId.empty()) throw Refusal{400, 3002, "The game's bundle id is missing"};
        if (auto row = One("SELECT id FROM games WHERE bundle_id = ?", {bundleId})) return (*row)["id"].AsInt64();
        return Insert("INSERT INTO games (bundle_id) VALUES (?)", {bundleId});
    }

    bool IsBanned(std::int64_t userId) {
        std::vector<Data> keys = {std::to_string(userId)};
        if (auto user = One("SELECT email FROM users WHERE id = ?", {userId}); user && (*user)["email"].IsString()) {
            keys.push_back(Lower((*user)["email"].Text()));
        }
        for (const Data& key : keys) {
            if (settings.banned.contains(key.Text())) return true;
            if (One("SELECT who FROM banned WHERE who = ?", {key})) return true;
        }
        return false;
    }

    void RefuseBanned(std::int64_t userId) {
        if (IsBanned(userId)) throw Banned();
    }

    /// The user's live player in the game; with `create`, a new one when there is none.
    std::int64_t PlayerFor(std::int64_t userId, std::int64_t gameId, bool create) {
        if (auto row = One("SELECT id FROM players WHERE user_id = ? AND game_id = ? AND deleted = 0 ORDER BY id",
                           {userId, gameId})) {
            return (*row)["id"].AsInt64();
        }
        if (!create) return 0;
        return Insert("INSERT INTO players (user_id, game_id) VALUES (?, ?)", {userId, gameId});
    }

    /// The signed-in token of the request, or nothing when it carries none.
    std::optional<Row> Bearer(const httplib::Request& request) {
        const std::string header = request.get_header_value("Authorization");
        if (header.rfind("Bearer ", 0) != 0) return std::nullopt;
        auto row = One("SELECT * FROM tokens WHERE token = ?", {header.substr(7)});
        if (!row) return std::nullopt;
        // A deleted player's tokens die with it.
        if (!(*row)["player_id"].IsNull() &&
            !One("SELECT id FROM players WHERE id = ? AND deleted = 0", {(*row)["player_id"]})) {
            return std::nullopt;
        }
        return row;
    }

    Row RequireBearer(const httplib::Request& request) {
        std::optional<Row> row = Bearer(request);
        if (!row) throw BadToken();
        return *row;
    }

    bool IsGuest(std::int64_t userId) {
        auto row = One("SELECT is_guest FROM users WHERE id = ?", {userId});
        return row && (*row)["is_guest"].AsInt64() == 1;
    }

    Data CredentialJson(const Row& row) {
        Data credential = Data::Map();
        credential.Set("id", row["id"]);
        credential.Set("provider", row["provider"]);
        credential.Set("display_text", row["display_text"]);
        return credential;
    }

    Data UserJson(std::int64_t userId) {
        auto row = One("SELECT * FROM users WHERE id = ?", {userId});
        if (!row) throw BadToken();
        Data user = Data::Map();
        user.Set("id", userId);
        user.Set("nickname", (*row)["nickname"]);
        user.Set("email_address", (*row)["email"]);
        user.Set("phone_number", (*row)["phone"]);
        user.Set("picture_url", (*row)["picture_url"]);
        Data credentials = Data::List();
        for (const Row& credential :
             Query("SELECT * FROM credentials WHERE user_id = ? AND bound = 0 ORDER BY id", {userId}))
            credentials.Append(CredentialJson(credential));
        user.Set("credentials", credentials);
        user.Set("is_guest", (*row)["is_guest"].AsInt64() == 1);
        for (const char* name : {"date_of_birth", "gender", "language", "country", "currency"})
            user.Set(name, (*row)[name]);
        return user;
    }

    /// A new token for the user, its player in the game (none when 0) and the credential it signed in with.
    Data IssueToken(std::int64_t userId, std::int64_t playerId, std::int64_t credentialId, std::int64_t gameId,
                    const std::string& distribution = "direct") {
        const std::string token = RandomHex(24);
        Query("INSERT INTO tokens (token, user_id, player_id, credential_id, game_id) VALUES (?, ?, ?, ?, ?)",
              {token, userId, playerId > 0 ? Data(playerId) : Data(), credentialId, gameId});
        const Row game = *One("SELECT * FROM games WHERE id = ?", {gameId});
        Data answer = Data::Map();
        answer.Set("access_token", token);
        const Data user = UserJson(userId);
        if (playerId > 0) {
            const Row row = *One("SELECT * FROM players WHERE id = ?", {playerId});
            Data player = Data::Map();
            player.Set("id", playerId);
            player.Set("user_id", userId);
            player.Set("game_id", gameId);
            player.Set("game_name", "Quellora");
            player.Set("bundle_id", game["bundle_id"]);
            player.Set("username", row["username"]);
            player.Set("server_id", row["server_id"]);
            player.Set("role_id", row["role_id"]);
            answer.Set("player", player);
        }
        answer.Set("user", user);
        if (auto credential = One("SELECT * FROM credentials WHERE id = ?", {credentialId}))
            answer.Set("credential", CredentialJson(*credential));
        Data gameJson = Data::Map();
        gameJson.Set("id", gameId);
        gameJson.Set("name", "Quellora");
        gameJson.Set("platform_id", gameId);
        answer.Set("game", gameJson);
        Data platform = Data::Map();
        platform.Set("id", gameId);
        platform.Set("os", "linux");
        platform.Set("platform", distribution.empty() ? "direct" : distribution);
        platform.Set("bundle_id", game["bundle_id"]);
        answer.Set("game_platform", platform);
        return answer;
    }

    void Send(const std::string& to, const std::string& purpose, const std::string& code) {
        Query("INSERT INTO outbox (sent_at, recipient, purpose, code) VALUES (?, ?, ?, ?)",
              {NowMs(), to, purpose, code});
        if (settings.outboxFile.empty()) return;
        std::ofstream out(settings.outboxFile, std::ios::app);
        out << to << '\t' << purpose << '\t' << code << '\n';
    }

    /// A code that waits for its check; the id names it.
    std::int64_t NewVerification(const std::string& purpose, const std::string& target, const Data& passwordHash,
                                 const Data& extra, const Data& userId) {
        const std::string code = RandomCode();
        const std::int64_t id =
            Insert("INSERT INTO verifications (purpose, target, code, password_hash, reg_extra, user_id, created_at) "
                   "VALUES (?, ?, ?, ?, ?, ?, ?)",
                   {purpose, target, code, passwordHash, extra, userId, NowMs()});
        Send(target, purpose, code);
        return id;
    }

    /// The unused verification of the purpose whose code matches; the code is used up by a match only.
    Row CheckCode(const std::string& purpose, std::int64_t id, const std::string& code) {
        auto row = One("SELECT * FROM verifications WHERE id = ? AND purpose = ? AND used = 0", {id, purpose});
        if (!row || code.empty() ||
            sodium_memcmp((*row)["code"].Text().data(), code.data(),
                          std::min(code.size(), (*row)["code"].Text().size())) != 0 ||
            code.size() != (*row)["code"].Text().size()) {
            throw BadCode();
        }
        Query("UPDATE verifications SET used = 1 WHERE id = ?", {id});
        return *row;
    }

    static std::string ValidEmail(const Data& body) {
        const std::string email = Lower(Trim(Text(body, "cred_key")));
        const std::size_t at = email.find('@');
        if (at == std::string::npos || at == 0 || email.find('.', at) == std::string::npos) {
            throw Refusal{400, 2006, "The e-mail address is not valid"};
        }
        return email;
    }

    static void CheckPassword(const std::string& password) {
        if (password.size() < kMinimumPassword) throw Refusal{400, 2005, "Password is too short. Minimum 6 character"};
    }

    void RefuseTakenEmail(const std::string& email) {
        if (One("SELECT id FROM credentials WHERE provider = 'email' AND subject = ? AND bound = 0", {email})) {
            throw Refusal{400, 2003, "The e-mail address is already registered"};
        }
    }

    /// The guest of a request's token, when the token belongs to a guest.
    std::optional<Row> GuestBearer(const httplib::Request& request) {
        std::optional<Row> token = Bearer(request);
        if (token && IsGuest((*token)["user_id"].AsInt64())) return token;
        return std::nullopt;
    }

    /// The guest's player joins the target user in its game, unless the user plays there already; the device then
    /// gets a new guest at its next guest login.
    std::int64_t BindGuest(const Row& guestToken, std::int64_t targetUser) {
        const std::int64_t gameId = guestToken["game_id"].AsInt64();
        std::int64_t player = PlayerFor(targetUser, gameId, false);
        if (player == 0 && !guestToken["player_id"].IsNull()) {
            player = guestToken["player_id"].AsInt64();
            Query("UPDATE players SET user_id = ? WHERE id = ?", {targetUser, player});
        }
        Query("UPDATE credentials SET bound = 1 WHERE user_id = ? AND provider = 'device_id'", {guestToken["user_id"]});
        return player;
    }

    /// The player of a sign-in: a guest that keeps its own player gets none made; everyone else gets one.
    std::int64_t SignInPlayer(const httplib::Request& request, const Data& body, std::int64_t userId,
                              std::int64_t gameId) {
        const std::optional<Row> guest = GuestBearer(request);
        if (guest && Flag(body, "no_bind_guest")) return PlayerFor(userId, gameId, false);
        if (guest && (*guest)["user_id"].AsInt64() != userId) {
            if (const std::int64_t bound = BindGuest(*guest, userId)) return bound;
        }
        return PlayerFor(userId, gameId, true);
    }

    Data GuestLogin(const Data& body) {
        const std::string device = Text(body, "device_id");
        if (device.empty()) throw Refusal{400, 3002, "The device id is missing"};
        const std::int64_t gameId = GameOf(Text(body, "bundle_id"));
        const std::string subject = device + "@" + std::to_string(gameId);
        std::int64_t userId = 0, credentialId = 0;
        if (auto row = One("SELECT * FROM credentials WHERE provider = 'device_id' AND subject = ? AND bound = 0",
                           {subject})) {
            userId = (*row)["user_id"].AsInt64();
            credentialId = (*row)["id"].AsInt64();
        } else {
            userId = Insert("INSERT INTO users (is_guest) VALUES (1)", {});
            credentialId = Insert("INSERT INTO credentials (user_id, provider, subject, display_text) VALUES (?, "
                                  "'device_id', ?, ?)",
                                  {userId, subject, "Guest " + std::to_string(userId)});
        }
        RefuseBanned(userId);
        return IssueToken(userId, PlayerFor(userId, gameId, true), credentialId, gameId,
                          Text(body, "distribution_platform"));
    }

    Data Exchange(const httplib::Request& request, const Data& body) {
        const Row token = RequireBearer(request);
        const std::int64_t userId = token["user_id"].AsInt64();
        RefuseBanned(userId);
        const std::int64_t gameId = GameOf(Text(body, "next_bundle_id"));
        return IssueToken(userId, PlayerFor(userId, gameId, Flag(body, "init_player")),
                          token["credential_id"].AsInt64(), gameId, Text(body, "next_distribution_platform"));
    }

    Data EmailLogin(const httplib::Request& request, const Data& body) {
        const std::string email = Lower(Trim(Text(body, "cred_key")));
        auto credential =
            One("SELECT * FROM credentials WHERE provider = 'email' AND subject = ? AND bound = 0", {email});
        if (!credential || !PasswordMatches((*credential)["password_hash"].Text(), Text(body, "cred_secret"))) {
            throw Refusal{400, 2001, "The e-mail address or the password is wrong"};
        }
        const std::int64_t userId = (*credential)["user_id"].AsInt64();
        RefuseBanned(userId);
        const std::int64_t gameId = GameOf(request.get_header_value("X-BUNDLE-ID"));
        return IssueToken(userId, SignInPlayer(request, body, userId, gameId), (*credential)["id"].AsInt64(), gameId);
    }

    Data Register(const Data& body) {
        const std::string email = ValidEmail(body);
        const std::string password = Text(body, "cred_secret");
        CheckPassword(password);
        RefuseTakenEmail(email);
        const Data* extra = body.Find("reg_extra");
        const std::int64_t id = NewVerification("register", email, HashPassword(password),
                                                extra && extra->IsMap() ? Data(WriteJson(*extra)) : Data(), Data());
        Data answer = Data::Map();
        answer.Set("id", id);
        return answer;
    }

    Data VerifyRegistration(const httplib::Request& request, const Data& body) {
        const Row verification = CheckCode("register", Number(body, "id"), Text(body, "code"));
        const std::string email = verification["target"].Text();
        RefuseTakenEmail(email);
        const std::int64_t userId = Insert("INSERT INTO users (is_guest, email, reg_extra) VALUES (0, ?, ?)",
                                           {email, verification["reg_extra"]});
        const std::int64_t credentialId =
            Insert("INSERT INTO credentials (user_id, provider, subject, display_text, password_hash) VALUES (?, "
                   "'email', ?, ?, ?)",
                   {userId, email, email, verification["password_hash"]});
        const std::int64_t gameId = GameOf(request.get_header_value("X-BUNDLE-ID"));
        return IssueToken(userId, SignInPlayer(request, body, userId, gameId), credentialId, gameId);
    }

    Data RegisterPhone(const Data& body) {
        const std::string phone = Trim(Text(body, "phone_number"));
        if (phone.size() < 6 || phone.find_first_not_of("+0123456789 ") != std::string::npos) {
            throw Refusal{400, 2007, "The phone number is not valid"};
        }
        Data answer = Data::Map();
        answer.Set("id", std::to_string(NewVerification("phone", phone, Data(), Data(), Data())));
        return answer;
    }

    Data VerifyPhone(const Data& body) {
        CheckCode("phone", Number(body, "id"), Text(body, "code"));
        return Data::Map();
    }

    Data ResetPassword(const Data& body) {
        const std::string email = Lower(Trim(Text(body, "cred_key")));
        auto credential =
            One("SELECT * FROM credentials WHERE provider = 'email' AND subject = ? AND bound = 0", {email});
        if (!credential) throw Refusal{400, 2004, "No account uses this e-mail address"};
        Data answer = Data::Map();
        answer.Set("id", NewVerification("reset", email, Data(), Data(), (*credential)["id"]));
        return answer;
    }

    Data VerifyResetPassword(const httplib::Request& request, const Data& body) {
        const std::string password = Text(body, "new_password");
        CheckPassword(password);
        const Row verification = CheckCode("reset", Number(body, "id"), Text(body, "code"));
        const std::int64_t credentialId = verification["user_id"].AsInt64();
        Query("UPDATE credentials SET password_hash = ? WHERE id = ?", {HashPassword(password), credentialId});
        const Row credential = *One("SELECT * FROM credentials WHERE id = ?", {credentialId});
        const std::int64_t userId = credential["user_id"].AsInt64();
        RefuseBanned(userId);
        const std::int64_t gameId = GameOf(request.get_header_value("X-BUNDLE-ID"));
        return IssueToken(userId, PlayerFor(userId, gameId, true), credentialId, gameId);
    }

    Row SignedInUser(const httplib::Request& request) {
        const Row token = RequireBearer(request);
        if (IsGuest(token["user_id"].AsInt64())) throw Refusal{400, 3003, "A guest account cannot link a credential"};
        RefuseBanned(token["user_id"].AsInt64());
        return token;
    }

    Data Link(const httplib::Request& request, const Data& body) {
        const Row token = SignedInUser(request);
        const std::string email = ValidEmail(body);
        const std::string password = Text(body, "cred_secret");
        CheckPassword(password);
        RefuseTakenEmail(email);
        Data answer = Data::Map();
        answer.Set("id", NewVerification("link", email, HashPassword(password), Data(), token["user_id"]));
        return answer;
    }

    Data VerifyLink(const httplib::Request& request, const Data& body) {
        const Row token = SignedInUser(request);
        auto pending = One("SELECT user_id FROM verifications WHERE id = ? AND purpose = 'link'", {Number(body, "id")});
        if (!pending || pending->Find("user_id")->AsInt64() != token["user_id"].AsInt64()) throw BadCode();
        const Row verification = CheckCode("link", Number(body, "id"), Text(body, "code"));
        const std::string email = verification["target"].Text();
        RefuseTakenEmail(email);
        const std::int64_t userId = token["user_id"].AsInt64();
        const std::int64_t id =
            Insert("INSERT INTO credentials (user_id, provider, subject, display_text, password_hash) VALUES (?, "
                   "'email', ?, ?, ?)",
                   {userId, email, email, verification["password_hash"]});
        Query("UPDATE users SET email = ? WHERE id = ? AND email IS NULL", {email, userId});
        return CredentialJson(*One("SELECT * FROM credentials WHERE id = ?", {id}));
    }

    Data Bind(const httplib::Request& request, const Data& body) {
        const Row target = RequireBearer(request);
        const std::int64_t targetUser = target["user_id"].AsInt64();
        RefuseBanned(targetUser);
        auto guest = One("SELECT * FROM tokens WHERE token = ?", {Text(body, "guest_token")});
        if (!guest || !IsGuest((*guest)["user_id"].AsInt64())) {
            throw Refusal{400, 3003, "The guest token is not a guest's"};
        }
        const std::int64_t player = BindGuest(*guest, targetUser);
        return IssueToken(targetUser, player, target["credential_id"].AsInt64(), (*guest)["game_id"].AsInt64());
    }

    static void CheckProvider(const std::string& provider) {
        if (provider != "google" && provider != "facebook") throw Refusal{404, 3002, "No such sign-in provider"};
    }

    Data SocialRedirect(const httplib::Request& request, const std::string& provider) {
        CheckProvider(provider);
        const std::string redirect = request.has_param("redirect_uri") ? request.get_param_value("redirect_uri") : "";
        Data answer = Data::Map();
        answer.Set("redirect_url", fmt::format("{}/consent/{}?state={}&redirect_uri={}", origin(), provider,
                                               RandomHex(8), httplib::detail::encode_query_param(redirect)));
        return answer;
    }

    /// The social account of a consent code, made on its first sign-in.
    Row SocialCredential(const std::string& provider, const Data& body) {
        auto code = One("SELECT * FROM social_codes WHERE code = ? AND provider = ? AND used = 0",
                        {Text(body, "code"), provider});
        if (!code) throw BadCode();
        Query("UPDATE social_codes SET used = 1 WHERE code = ?", {(*code)["code"]});
        return *code;
    }

    Data SocialLogin(const httplib::Request& request, const std::string& provider, const Data& body) {
        CheckProvider(provider);
        const Row code = SocialCredential(provider, body);
        std::int64_t userId = 0, credentialId = 0;
        if (auto credential = One("SELECT * FROM credentials WHERE provider = ? AND subject = ? AND bound = 0",
                                  {provider, code["subject"]})) {
            userId = (*credential)["user_id"].AsInt64();
            credentialId = (*credential)["id"].AsInt64();
        } else {
            userId = Insert("INSERT INTO users (is_guest, nickname) VALUES (0, ?)", {code["name"]});
            credentialId =
                Insert("INSERT INTO credentials (user_id, provider, subject, display_text) VALUES (?, ?, ?, ?)",
                       {userId, provider, code["subject"], code["name"]});
        }
        RefuseBanned(userId);
        const std::int64_t gameId = GameOf(request.get_header_value("X-BUNDLE-ID"));
        return IssueToken(userId, SignInPlayer(request, body, userId, gameId), credentialId, gameId);
    }

    Data SocialLink(const httplib::Request& request, const std::string& provider, const Data& body) {
        CheckProvider(provider);
        const Row token = SignedInUser(request);
        const Row code = SocialCredential(provider, body);
        if (One("SELECT id FROM credentials WHERE provider = ? AND subject = ? AND bound = 0",
                {provider, code["subject"]})) {
            throw Refusal{400, 2003, "This account is already linked"};
        }
        const std::int64_t id =
            Insert("INSERT INTO credentials (user_id, provider, subject, display_text) VALUES (?, ?, ?, ?)",
                   {token["user_id"], provider, code["subject"], code["name"]});
        return CredentialJson(*One("SELECT * FROM credentials WHERE id = ?", {id}));
    }

    Data Profile(const httplib::Request& request) {
        const Row token = RequireBearer(request);
        RefuseBanned(token["user_id"].AsInt64());
        return UserJson(token["user_id"].AsInt64());
    }

    Data UpdateProfile(const httplib::Request& request, const Data& body) {
        const Row token = RequireBearer(request);
        const std::int64_t userId = token["user_id"].AsInt64();
        RefuseBanned(userId);
        // Each column by its own fixed statement: no name from the request reaches the SQL text.
        static const std::vector<std::pair<const char*, const char*>> columns = {
            {"nickname", "UPDATE users SET nickname = ? WHERE id = ?"},
            {"date_of_birth", "UPDATE users SET date_of_birth = ? WHERE id = ?"},
            {"gender", "UPDATE users SET gender = ? WHERE id = ?"},
            {"picture_url", "UPDATE users SET picture_url = ? WHERE id = ?"},
            {"language", "UPDATE users SET language = ? WHERE id = ?"},
            {"country", "UPDATE users SET country = ? WHERE id = ?"},
            {"currency", "UPDATE users SET currency = ? WHERE id = ?"}};
        for (const auto& [name, sql] : columns) {
            if (const Data* value = body.Find(name); value && value->IsString()) Query(sql, {*value, userId});
        }
        return UserJson(userId);
    }

    static Data ProfileOptions() {
        const auto list = [](std::initializer_list<std::array<const char*, 3>> items) {
            Data choices = Data::List();
            for (const auto& [code, native, english] : items) {
                Data choice = Data::Map();
                choice.Set("iso_code", code);
                choice.Set("native_name", native);
                choice.Set("english_name", english);
                choices.Append(choice);
            }
            return choices;
        };
        Data options = Data::Map();
        options.Set("countries", list({{"ID", "Indonesia", "Indonesia"},
                                       {"VN", "Việt Nam", "Vietnam"},
                                       {"TH", "ประเทศไทย", "Thailand"},
                                       {"SG", "Singapore", "Singapore"},
                                       {"US", "United States", "United States"}}));
        options.Set("languages", list({{"en", "English", "English"},
                                       {"id", "Bahasa Indonesia", "Indonesian"},
                                       {"vi", "Tiếng Việt", "Vietnamese"}}));
        options.Set("currencies", list({{"IDR", "Rupiah", "Indonesian rupiah"},
                                        {"VND", "Đồng", "Vietnamese dong"},
                                        {"THB", "บาท", "Thai baht"},
                                        {"SGD", "Singapore Dollar", "Singapore dollar"},
                                        {"USD", "US Dollar", "US dollar"}}));
        return options;
    }

    Data UploadPicture(const httplib::Request& request) {
        const Row token = RequireBearer(request);
        if (request.body.size() > kPictureLimit) throw Refusal{400, 2008, "The picture is larger than 4 MiB"};
        if (!IsPicture(request.body)) throw Refusal{400, 2008, "The picture is not a PNG or JPEG picture"};
        sqlite3_stmt* insert = nullptr;
        sqlite3_prepare_v2(database, "INSERT INTO pictures (user_id, bytes) VALUES (?, ?)", -1, &insert, nullptr);
        sqlite3_bind_int64(insert, 1, token["user_id"].AsInt64());
        sqlite3_bind_blob(insert, 2, request.body.data(), static_cast<int>(request.body.size()), SQLITE_TRANSIENT);
        sqlite3_step(insert);
        sqlite3_finalize(insert);
        Data answer = Data::Map();
        answer.Set("url", fmt::format("{}/pictures/{}", origin(), sqlite3_last_insert_rowid(database)));
        return answer;
    }

    Row PlayerBearer(const httplib::Request& request) {
        const Row token = RequireBearer(request);
        if (token["player_id"].IsNull()) throw Refusal{400, 3003, "The token has no player"};
        RefuseBanned(token["user_id"].AsInt64());
        return token;
    }

    Data SyncPlayer(const httplib::Request& request, const Data& body) {
        const Row token = PlayerBearer(request);
        static const std::vector<std::pair<const char*, const char*>> columns = {
            {"ingame_username", "UPDATE players SET username = ? WHERE id = ?"},
            {"ingame_server_id", "UPDATE players SET server_id = ? WHERE id = ?"},
            {"ingame_role_id", "UPDATE players SET role_id = ? WHERE id = ?"}};
        for (const auto& [name, sql] : columns) {
            if (const Data* value = body.Find(name); value && value->IsString())
                Query(sql, {*value, token["player_id"]});
        }
        if (const Data* extra = body.Find("extra"); extra && extra->IsMap())
            Query("UPDATE players SET extra = ? WHERE id = ?", {WriteJson(*extra), token["player_id"]});
        return Data::Map();
    }

    Data DestroyPlayer(const httplib::Request& request) {
        const Row token = PlayerBearer(request);
        Query("UPDATE players SET deleted = 1 WHERE id = ?", {token["player_id"]});
        return Data::Map();
    }
};

AccountEndpoints::AccountEndpoints(sqlite3* database, std::mutex& lock, Settings settings,
                                   std::function<std::string()> origin)
    : impl(std::make_shared<Impl>(Impl{database, lock, std::move(settings), std::move(origin)})) {
    std::set<std::string> banned;
    for (const std::string& who : impl->settings.banned) banned.insert(Lower(who));
    impl->settings.banned = std::move(banned);
    if (sodium_init() < 0) throw std::runtime_error("the password library cannot start");
}

void AccountEndpoints::Open() {
    sqlite3_exec(
        impl->database,
        "CREATE TABLE IF NOT EXISTS games (id INTEGER PRIMARY KEY, bundle_id TEXT UNIQUE NOT NULL);"
        "CREATE TABLE IF NOT EXISTS users (id INTEGER PRIMARY KEY, is_guest INTEGER NOT NULL, nickname TEXT, "
        "email TEXT, phone TEXT, picture_url TEXT, date_of_birth TEXT, gender TEXT, language TEXT, country "
        "TEXT, currency TEXT, reg_extra TEXT);"
        "CREATE TABLE IF NOT EXISTS credentials (id INTEGER PRIMARY KEY, user_id INTEGER NOT NULL, provider "
        "TEXT NOT NULL, subject TEXT NOT NULL, display_text TEXT, password_hash TEXT, bound INTEGER NOT NULL "
        "DEFAULT 0);"
        "CREATE TABLE IF NOT EXISTS players (id INTEGER PRIMARY KEY, user_id INTEGER NOT NULL, game_id "
        "INTEGER NOT NULL, username TEXT, server_id TEXT, role_id TEXT, extra TEXT, deleted INTEGER NOT NULL "
        "DEFAULT 0);"
        "CREATE TABLE IF NOT EXISTS tokens (token TEXT PRIMARY KEY, user_id INTEGER NOT NULL, player_id "
        "INTEGER, credential_id INTEGER NOT NULL, game_id INTEGER NOT NULL);"
        "CREATE TABLE IF NOT EXISTS verifications (id INTEGER PRIMARY KEY, purpose TEXT NOT NULL, target TEXT "
        "NOT NULL, code TEXT NOT NULL, password_hash TEXT, reg_extra TEXT, user_id INTEGER, used INTEGER NOT "
        "NULL DEFAULT 0, created_at INTEGER NOT NULL);"
        "CREATE TABLE IF NOT EXISTS outbox (id INTEGER PRIMARY KEY, sent_at INTEGER NOT NULL, recipient TEXT "
        "NOT NULL, purpose TEXT NOT NULL, code TEXT NOT NULL);"
        "CREATE TABLE IF NOT EXISTS social_codes (code TEXT PRIMARY KEY, provider TEXT NOT NULL, subject TEXT "
        "NOT NULL, name TEXT NOT NULL, used INTEGER NOT NULL DEFAULT 0);"
        "CREATE TABLE IF NOT EXISTS banned (who TEXT PRIMARY KEY);"
        "CREATE TABLE IF NOT EXISTS pictures (id INTEGER PRIMARY KEY, user_id INTEGER NOT NULL, bytes BLOB NOT "
        "NULL);",
        nullptr, nullptr, nullptr);
}

void AccountEndpoints::Route(httplib::Server& http, const std::function<bool(const std::string&)>& enter) {
    std::shared_ptr<Impl> self = impl;
    using Handler = std::function<Data(const httplib::Request&, const Data&)>;
    const auto answer = [self, enter](const std::string& name, Handler handler) {
        return [self, enter, name, handler](const httplib::Request& request, httplib::Response& response) {
            if (enter(name)) {
                response.status = 500;
                response.set_content("The publisher's server was asked to fail.", "text/plain");
                return;
            }
            Data body = Data::Map();
            if (!request.body.empty() && request.get_header_value("Content-Type").find("json") != std::string::npos) {
                std::optional<Data> parsed = ParseJson(request.body);
                if (!parsed || !parsed->IsMap()) {
                    response.status = 400;
                    response.set_content(R"({"error_code": 3002, "error_message": "The body is not a JSON object"})",
                                         "application/json");
                    return;
                }
                body = std::move(*parsed);
            }
            const std::lock_guard guard(self->lock);
            sqlite3_exec(self->database, "BEGIN", nullptr, nullptr, nullptr);
            try {
                Data envelope = Data::Map();
                envelope.Set("data", handler(request, body));
                sqlite3_exec(self->database, "COMMIT", nullptr, nullptr, nullptr);
                response.set_content(WriteJson(envelope), "application/json");
            } catch (const Refusal& refusal) {
                // A refused request leaves nothing behind.
                sqlite3_exec(self->database, "ROLLBACK", nullptr, nullptr, nullptr);
                Data error = Data::Map();
                error.Set("error_code", refusal.code);
                error.Set("error_message", refusal.message);
                response.status = refusal.status;
                response.set_content(WriteJson(error), "application/json");
            } catch (const std::exception& failure) {
                sqlite3_exec(self->database, "ROLLBACK", nullptr, nullptr, nullptr);
                response.status = 500;
                response.set_content(failure.what(), "text/plain");
            }
        };
    };
    const auto provider = [](const httplib::Request& request) { return std::string(request.matches[1]); };

    http.Post("/api/v1/auth/guest/login",
              answer("auth/guest/login", [self](auto&, const Data& body) { return self->GuestLogin(body); }));
    http.Post("/api/v1/auth/token-exchange", answer("auth/token-exchange", [self](auto& request, const Data& body) {
                  return self->Exchange(request, body);
              }));
    http.Post("/api/v1/auth/bind",
              answer("auth/bind", [self](auto& request, const Data& body) { return self->Bind(request, body); }));
    http.Post("/api/v1/auth/email/login", answer("auth/email/login", [self](auto& request, const Data& body) {
                  return self->EmailLogin(request, body);
              }));
    http.Post("/api/v1/auth/email/register",
              answer("auth/email/register", [self](auto&, const Data& body) { return self->Register(body); }));
    http.Post("/api/v1/auth/email/verify-registration",
              answer("auth/email/verify-registration",
                     [self](auto& request, const Data& body) { return self->VerifyRegistration(request, body); }));
    http.Post("/api/v1/auth/email/register-phone-number",
              answer("auth/email/register-phone-number",
                     [self](auto&, const Data& body) { return self->RegisterPhone(body); }));
    http.Post("/api/v1/auth/email/verify-phone-number-registration",
              answer("auth/email/verify-phone-number-registration",
                     [self](auto&, const Data& body) { return self->VerifyPhone(body); }));
    http.Post("/api/v1/auth/email/reset-password", answer("auth/email/reset-password", [self](auto&, const Data& body) {
                  return self->ResetPassword(body);
              }));
    http.Post("/api/v1/auth/email/verify-reset-password",
              answer("auth/email/verify-reset-password",
                     [self](auto& request, const Data& body) { return self->VerifyResetPassword(request, body); }));
    http.Post("/api/v1/auth/email/link",
              answer("auth/email/link", [self](auto& request, const Data& body) { return self->Link(request, body); }));
    http.Post("/api/v1/auth/email/verify-link",
              answer("auth/email/verify-link",
                     [self](auto& request, const Data& body) { return self->VerifyLink(request, body); }));
    http.Get(R"(/api/v1/auth/(\w+)/login/redirect)",
             answer("auth/login/redirect", [self, provider](auto& request, const Data&) {
                 return self->SocialRedirect(request, provider(request));
             }));
    http.Post(R"(/api/v1/auth/(\w+)/login/callback)",
              answer("auth/login/callback", [self, provider](auto& request, const Data& body) {
                  return self->SocialLogin(request, provider(request), body);
              }));
    http.Post(R"(/api/v1/auth/(\w+)/link/callback)",
              answer("auth/link/callback", [self, provider](auto& request, const Data& body) {
                  return self->SocialLink(request, provider(request), body);
              }));
    http.Get("/api/v1/user/profile",
             answer("user/profile", [self](auto& request, const Data&) { return self->Profile(request); }));
    http.Post("/api/v1/user/profile", answer("user/profile", [self](auto& request, const Data& body) {
                  return self->UpdateProfile(request, body);
              }));
    http.Get("/api/v1/user/profile-options", answer("user/profile-options", [self](auto& request, const Data&) {
                 self->RequireBearer(request);
                 return Impl::ProfileOptions();
             }));
    http.Post("/api/v1/user/profile-image", answer("user/profile-image", [self](auto& request, const Data&) {
                  return self->UploadPicture(request);
              }));
    http.Post("/api/v1/players/sync", answer("players/sync", [self](auto& request, const Data& body) {
                  return self->SyncPlayer(request, body);
              }));
    http.Delete("/api/v1/players/destroy",
                answer("players/destroy", [self](auto& request, const Data&) { return self->DestroyPlayer(request); }));

    http.Get(R"(/pictures/(\d+))", [self](const httplib::Request& request, httplib::Response& response) {
        const std::lock_guard guard(self->lock);
        auto row = self->One("SELECT bytes FROM pictures WHERE id = ?",
                             {static_cast<std::int64_t>(std::stoll(std::string(request.matches[1])))});
        if (!row) {
            response.status = 404;
            return;
        }
        const std::string bytes = (*row)["bytes"].Text();
        response.set_content(bytes, bytes.rfind("\x89PNG", 0) == 0 ? "image/png" : "image/jpeg");
    });
    http.Get(R"(/consent/(\w+))", [self](const httplib::Request& request, httplib::Response& response) {
        const std::string provider = request.matches[1];
        const std::string state = request.has_param("state") ? request.get_param_value("state") : "";
        const std::string redirect = request.has_param("redirect_uri") ? request.get_param_value("redirect_uri") : "";
        const std::string body = fmt::format(
            "<p>The game asks to sign you in with your {0} account.</p>"
            "<form method=\"get\" action=\"/consent/{0}/allow\">"
            "<label>Account name <input name=\"name\" value=\"Player\"></label>"
            "<input type=\"hidden\" name=\"state\" value=\"{1}\"><input type=\"hidden\" name=\"redirect_uri\" "
            "value=\"{2}\"><button type=\"submit\">Allow</button></form>",
            EscapeHtml(provider), EscapeHtml(state), EscapeHtml(redirect));
        response.set_content(Page("Sign in", body), "text/html");
    });
    http.Get(R"(/consent/(\w+)/allow)", [self](const httplib::Request& request, httplib::Response& response) {
        const std::string provider = request.matches[1];
        std::string name = request.has_param("name") ? Trim(request.get_param_value("name")) : "";
        if (name.empty()) name = "Player";
        const std::string state = request.has_param("state") ? request.get_param_value("state") : "";
        const std::string redirect = request.has_param("redirect_uri") ? request.get_param_value("redirect_uri") : "";
        const std::string code = RandomHex(16);
        {
            const std::lock_guard guard(self->lock);
            self->Query("INSERT INTO social_codes (code, provider, subject, name) VALUES (?, ?, ?, ?)",
                        {code, provider, Lower(name), name});
        }
        const std::string query = fmt::format("code={}&state={}", code, httplib::detail::encode_query_param(state));
        if (redirect.empty()) {
            response.set_content(Page("Signed in", "<p>Your sign-in code: " + code + "</p>"), "text/html");
            return;
        }
        response.set_redirect(redirect + (redirect.find('?') == std::string::npos ? "?" : "&") + query);
    });
    http.Get("/outbox", [self](const httplib::Request&, httplib::Response& response) {
        std::string rows;
        for (const OutboxEntry& entry : AccountEndpoints::Outbox(*self)) {
            rows = fmt::format("<tr><td>{}</td><td>{}</td><td>{}</td></tr>", EscapeHtml(entry.to),
                               EscapeHtml(entry.purpose), EscapeHtml(entry.code)) +
                   rows;
        }
        response.set_content(Page("Outbox", "<p>The codes that would have been sent, newest first.</p><table><tr>"
                                            "<th>To</th><th>For</th><th>Code</th></tr>" +
                                                rows + "</table>"),
                             "text/html");
    });
}

std::vector<OutboxEntry> AccountEndpoints::Outbox(Impl& impl) {
    const std::lock_guard guard(impl.lock);
    std::vector<OutboxEntry> entries;
    for (const Data& row : impl.Query("SELECT recipient, purpose, code FROM outbox ORDER BY id"))
        entries.push_back({row["recipient"].Text(), row["purpose"].Text(), row["code"].Text()});
    return entries;
}

std::vector<OutboxEntry> AccountEndpoints::Outbox() const { return Outbox(*impl); }

void AccountEndpoints::SetBanned(const std::string& who, bool banned) {
    const std::lock_guard guard(impl->lock);
    if (banned) {
        impl->Query("INSERT OR IGNORE INTO banned (who) VALUES (?)", {Lower(who)});
    } else {
        impl->Query("DELETE FROM banned WHERE who = ?", {Lower(who)});
    }
}

} // namespace quellora::publisher
