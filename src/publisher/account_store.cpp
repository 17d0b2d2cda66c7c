#include "publisher/account_store.h"

#include <fmt/format.h>
#include <httplib.h>
#include <sodium.h>
#include <sqlite3.h>

#include <algorithm>
#include <atomic>
#include <chrono>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace quellora::publisher {
namespace accounts {

Refusal BadCode() { return {400, 2022, "The verification code is invalid"}; }
Refusal BadToken() { return {401, 3003, "The access token is not valid"}; }
Refusal Banned() { return {403, 2202, "This account has been banned"}; }

std::int64_t NowMs() {
    return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::system_clock::now().time_since_epoch())
        .count();
}

std::string TokenHash(const std::string& token) {
    unsigned char digest[crypto_generichash_BYTES];
    crypto_generichash(digest, sizeof digest, reinterpret_cast<const unsigned char*>(token.data()), token.size(),
                       nullptr, 0);
    std::string hex(sizeof digest * 2 + 1, '\0');
    sodium_bin2hex(hex.data(), hex.size(), digest, sizeof digest);
    hex.pop_back();
    return hex;
}

namespace {

constexpr auto kForgetAfter = std::chrono::minutes(15);
constexpr auto kLongestShutOut = std::chrono::minutes(15);
/// Keys beyond this many are swept of those that are done.
constexpr std::size_t kSweepAbove = 10000;

} // namespace

bool Throttle::Forgotten(const Tries& tries, Clock::time_point now) {
    return now - tries.last > kForgetAfter && now - tries.shutUntil > kForgetAfter;
}

int Throttle::SecondsLeft(const std::string& key) {
    const std::lock_guard guard(lock);
    const auto found = keys.find(key);
    const Clock::time_point now = Clock::now();
    if (found == keys.end() || found->second.shutUntil <= now) return 0;
    return static_cast<int>(std::chrono::ceil<std::chrono::seconds>(found->second.shutUntil - now).count());
}

void Throttle::Fail(const std::string& key, int freeTries) {
    const std::lock_guard guard(lock);
    const Clock::time_point now = Clock::now();
    if (keys.size() > kSweepAbove) {
        std::erase_if(keys, [&](const auto& entry) { return Forgotten(entry.second, now); });
    }
    Tries& tries = keys[key];
    if (Forgotten(tries, now)) tries.failed = 0;
    tries.last = now;
    if (++tries.failed <= freeTries) return;
    const int beyond = std::min(tries.failed - freeTries - 1, 10);
    tries.shutUntil = now + std::min<Clock::duration>(std::chrono::seconds(1 << beyond), kLongestShutOut);
}

void Throttle::Forget(const std::string& key) {
    const std::lock_guard guard(lock);
    keys.erase(key);
}

Refusal TooManyTries(int seconds) {
    return {400, 2010,
            seconds == 1 ? "Too many tries. Try again in 1 second."
                         : fmt::format("Too many tries. Try again in {} seconds.", seconds)};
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

std::string Text(const Data& body, std::string_view name) {
    const Data* member = body.Find(name);
    return member && member->IsString() ? member->Text() : "";
}

bool Flag(const Data& body, std::string_view name) {
    const Data* member = body.Find(name);
    return member && member->AsBool();
}

namespace {

/// Well-formed UTF-8 without a NUL: no stray or missing continuation byte, no overlong form, no surrogate and
/// nothing beyond U+10FFFF.
bool IsCleanText(std::string_view text) {
    for (std::size_t at = 0; at < text.size();) {
        const auto lead = static_cast<unsigned char>(text[at]);
        if (lead == 0) return false;
        if (lead < 0x80) {
            ++at;
            continue;
        }
        const std::size_t length = lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC0 ? 2 : 0;
        if (length == 0 || lead > 0xF4 || lead == 0xC0 || lead == 0xC1 || at + length > text.size()) return false;
        char32_t point = lead & (0x7F >> length);
        for (std::size_t i = 1; i < length; ++i) {
            const auto next = static_cast<unsigned char>(text[at + i]);
            if ((next & 0xC0) != 0x80) return false;
            point = (point << 6) | (next & 0x3F);
        }
        const char32_t least = length == 2 ? 0x80 : length == 3 ? 0x800 : 0x10000;
        if (point < least || point > 0x10FFFF || (point >= 0xD800 && point <= 0xDFFF)) return false;
        at += length;
    }
    return true;
}

} // namespace

void CheckTextLength(std::string_view text, std::string_view name, std::size_t limit, bool secret) {
    // Characters are counted, so the text must be UTF-8 to have any; a NUL would end it early for whatever reads it.
    if (!secret && !IsCleanText(text)) throw Refusal{400, 3002, fmt::format("The {} is not valid text", name)};
    std::size_t characters = 0;
    for (const char byte : text) {
        if ((static_cast<unsigned char>(byte) & 0xC0) != 0x80 && ++characters > limit) {
            throw Refusal{400, 3002, fmt::format("The {} is longer than {} characters", name, limit)};
        }
    }
}

void CheckLength(const Data& body, std::string_view name, std::size_t limit, bool secret) {
    if (const Data* member = body.Find(name); member && member->IsString())
        CheckTextLength(member->Text(), name, limit, secret);
}

namespace {

/// At most this many password hashes are worked out at once; each takes its own tens of MiB.
constexpr int kHashedAtOnce = 2;
/// Requests that may wait for a turn beside them; more are refused at once, so that password work never holds
/// every thread that answers.
constexpr int kWaitingForHashing = 4;
std::counting_semaphore<> hashing(kHashedAtOnce);
std::atomic<int> hashingOrWaiting = 0;

std::string HashUnlimited(const std::string& password) {
    char hash[crypto_pwhash_STRBYTES];
    if (crypto_pwhash_str(hash, password.c_str(), password.size(), crypto_pwhash_OPSLIMIT_INTERACTIVE,
                          crypto_pwhash_MEMLIMIT_INTERACTIVE) != 0) {
        throw Refusal{400, 3002, "The password could not be kept"};
    }
    return hash;
}

/// Checked when there is no hash to check, so that an unknown address takes as long as a known one.
const std::string& StandInHash() {
    static const std::string hash = HashUnlimited(RandomHex(16));
    return hash;
}

} // namespace

PasswordTurn::PasswordTurn() {
    if (hashingOrWaiting.fetch_add(1) >= kHashedAtOnce + kWaitingForHashing) {
        --hashingOrWaiting;
        throw TooManyTries(1);
    }
    hashing.acquire();
}

PasswordTurn::~PasswordTurn() {
    hashing.release();
    --hashingOrWaiting;
}

std::string HashPassword(const std::string& password) {
    const PasswordTurn turn;
    return HashUnlimited(password);
}

std::string HashPassword(const std::string& password, const PasswordTurn&) { return HashUnlimited(password); }

bool PasswordMatches(const std::string& hash, const std::string& password) {
    const std::string& checked = hash.empty() ? StandInHash() : hash;
    const bool matches = crypto_pwhash_str_verify(checked.c_str(), password.c_str(), password.size()) == 0;
    return matches && !hash.empty();
}

} // namespace accounts

using namespace accounts;

namespace {

/// Six random digits.
std::string RandomCode() { return fmt::format("{:06}", randombytes_uniform(1000000)); }

/// Wrong tries that a code, an address and a client each have before they are void or shut out.
constexpr int kTriesPerCode = 5;
constexpr int kFreeCodeTriesPerAddress = 10;
constexpr int kFreeCodeTriesPerClient = 30;
/// Codes that an address or number and a client are each sent before the next one waits.
constexpr int kFreeCodesPerTarget = 5;
constexpr int kFreeCodesPerClient = 50;

std::string SentKey(const std::string& target) { return "sent:" + Lower(target); }

} // namespace

std::int64_t AccountEndpoints::Impl::CodeLifetimeMs() const {
    return std::chrono::duration_cast<std::chrono::milliseconds>(settings.codeLifetime).count();
}

Data AccountEndpoints::Impl::Locked(const std::function<Data()>& work) {
    const std::lock_guard guard(lock);
    sqlite3_exec(database, "BEGIN", nullptr, nullptr, nullptr);
    try {
        Data result = work();
        sqlite3_exec(database, "COMMIT", nullptr, nullptr, nullptr);
        return result;
    } catch (const Refusal& refusal) {
        sqlite3_exec(database, refusal.keep ? "COMMIT" : "ROLLBACK", nullptr, nullptr, nullptr);
        throw;
    } catch (...) {
        sqlite3_exec(database, "ROLLBACK", nullptr, nullptr, nullptr);
        throw;
    }
}

std::string AccountEndpoints::Impl::ClientKey(const httplib::Request& request) {
    return "client:" + request.remote_addr;
}

void AccountEndpoints::Impl::RefuseWhileShut(const std::vector<std::string>& keys) {
    int seconds = 0;
    for (const std::string& key : keys) seconds = std::max(seconds, throttle.SecondsLeft(key));
    if (seconds > 0) throw TooManyTries(seconds);
}

std::vector<AccountEndpoints::Impl::Row> AccountEndpoints::Impl::Query(const char* sql,
                                                                       const std::vector<Data>& values) {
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
            // Bound whole: a NUL inside must not cut what is looked up short of what was checked.
            const std::string& text = value.Text();
            sqlite3_bind_text(statement, at, text.data(), static_cast<int>(text.size()), SQLITE_TRANSIENT);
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

std::int64_t AccountEndpoints::Impl::Insert(const char* sql, const std::vector<Data>& values) {
    Query(sql, values);
    return sqlite3_last_insert_rowid(database);
}

std::optional<AccountEndpoints::Impl::Row> AccountEndpoints::Impl::One(const char* sql,
                                                                       const std::vector<Data>& values) {
    std::vector<Row> rows = Query(sql, values);
    if (rows.empty()) return std::nullopt;
    return rows.front();
}

std::int64_t AccountEndpoints::Impl::GameOf(const std::string& bundleId) {
    if (bundleId.empty()) throw Refusal{400, 3002, "The game's bundle id is missing"};
    CheckTextLength(bundleId, "bundle_id", 256);
    if (auto row = One("SELECT id FROM games WHERE bundle_id = ?", {bundleId})) return (*row)["id"].AsInt64();
    return Insert("INSERT INTO games (bundle_id) VALUES (?)", {bundleId});
}

bool AccountEndpoints::Impl::IsBanned(std::int64_t userId) {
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

void AccountEndpoints::Impl::RefuseBanned(std::int64_t userId) {
    if (IsBanned(userId)) throw Banned();
}

std::int64_t AccountEndpoints::Impl::PlayerFor(std::int64_t userId, std::int64_t gameId, bool create) {
    if (auto row = One("SELECT id FROM players WHERE user_id = ? AND game_id = ? AND deleted = 0 ORDER BY id",
                       {userId, gameId})) {
        return (*row)["id"].AsInt64();
    }
    if (!create) return 0;
    return Insert("INSERT INTO players (user_id, game_id) VALUES (?, ?)", {userId, gameId});
}

std::optional<AccountEndpoints::Impl::Row> AccountEndpoints::Impl::Bearer(const httplib::Request& request) {
    const std::string header = request.get_header_value("Authorization");
    if (header.rfind("Bearer ", 0) != 0) return std::nullopt;
    auto row =
        One("SELECT * FROM access_tokens WHERE hash = ? AND expires_at > ?", {TokenHash(header.substr(7)), NowMs()});
    if (!row) return std::nullopt;
    // A deleted player's tokens die with it.
    if (!(*row)["player_id"].IsNull() &&
        !One("SELECT id FROM players WHERE id = ? AND deleted = 0", {(*row)["player_id"]})) {
        return std::nullopt;
    }
    return row;
}

AccountEndpoints::Impl::Row AccountEndpoints::Impl::RequireBearer(const httplib::Request& request) {
    std::optional<Row> row = Bearer(request);
    if (!row) throw BadToken();
    return *row;
}

bool AccountEndpoints::Impl::IsGuest(std::int64_t userId) {
    auto row = One("SELECT is_guest FROM users WHERE id = ?", {userId});
    return row && (*row)["is_guest"].AsInt64() == 1;
}

Data AccountEndpoints::Impl::CredentialJson(const Row& row) {
    Data credential = Data::Map();
    credential.Set("id", row["id"]);
    credential.Set("provider", row["provider"]);
    credential.Set("display_text", row["display_text"]);
    return credential;
}

Data AccountEndpoints::Impl::UserJson(std::int64_t userId) {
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

Data AccountEndpoints::Impl::IssueToken(std::int64_t userId, std::int64_t playerId, std::int64_t credentialId,
                                        std::int64_t gameId, const std::string& distribution) {
    const std::string token = RandomHex(24);
    const std::int64_t now = NowMs();
    Query("DELETE FROM access_tokens WHERE expires_at <= ?", {now});
    Query("INSERT INTO access_tokens (hash, user_id, player_id, credential_id, game_id, expires_at) VALUES (?, ?, ?, "
          "?, ?, ?)",
          {TokenHash(token), userId, playerId > 0 ? Data(playerId) : Data(), credentialId, gameId,
           now + std::chrono::duration_cast<std::chrono::milliseconds>(settings.tokenLifetime).count()});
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

void AccountEndpoints::Impl::Send(const std::string& to, const std::string& purpose, const std::string& code) {
    Query("INSERT INTO outbox (sent_at, recipient, purpose, code) VALUES (?, ?, ?, ?)", {NowMs(), to, purpose, code});
    if (settings.outboxFile.empty()) return;
    // The file is the mail: its owner alone reads it.
    const int fd = ::open(settings.outboxFile.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0600);
    if (fd < 0) return;
    ::fchmod(fd, 0600);
    const std::string line = fmt::format("{}\t{}\t{}\n", to, purpose, code);
    [[maybe_unused]] const ssize_t written = ::write(fd, line.data(), line.size());
    ::close(fd);
}

std::int64_t AccountEndpoints::Impl::NewVerification(const std::string& purpose, const std::string& target,
                                                     const Data& passwordHash, const Data& extra, const Data& userId) {
    const std::string code = RandomCode();
    const std::int64_t id =
        Insert("INSERT INTO verifications (purpose, target, code, password_hash, reg_extra, user_id, created_at) "
               "VALUES (?, ?, ?, ?, ?, ?, ?)",
               {purpose, target, code, passwordHash, extra, userId, NowMs()});
    Send(target, purpose, code);
    return id;
}

void AccountEndpoints::Impl::RefuseTooManySent(const httplib::Request& request, const std::string& target) {
    RefuseWhileShut({ClientKey(request) + "/sent", SentKey(target)});
}

void AccountEndpoints::Impl::CountSent(const httplib::Request& request, const std::string& target) {
    throttle.Fail(ClientKey(request) + "/sent", kFreeCodesPerClient);
    throttle.Fail(SentKey(target), kFreeCodesPerTarget);
}

void AccountEndpoints::Impl::RevokeTokens(std::int64_t userId) {
    Query("DELETE FROM access_tokens WHERE user_id = ?", {userId});
}

AccountEndpoints::Impl::Row AccountEndpoints::Impl::CheckCode(const httplib::Request& request,
                                                              const std::string& purpose, std::int64_t id,
                                                              const std::string& code) {
    const std::string client = ClientKey(request) + "/code";
    RefuseWhileShut({client});
    auto row = One("SELECT * FROM verifications WHERE id = ? AND purpose = ? AND used = 0 AND created_at > ?",
                   {id, purpose, NowMs() - CodeLifetimeMs()});
    const std::string address = row ? "code:" + Lower((*row)["target"].Text()) : "";
    if (row) RefuseWhileShut({address});
    const std::string expected = row ? (*row)["code"].Text() : "";
    if (row && code.size() == expected.size() && sodium_memcmp(expected.data(), code.data(), code.size()) == 0) {
        Query("UPDATE verifications SET used = 1 WHERE id = ?", {id});
        return *row;
    }
    throttle.Fail(client, kFreeCodeTriesPerClient);
    if (!row) throw BadCode();
    throttle.Fail(address, kFreeCodeTriesPerAddress);
    // The try is kept though the request is refused: a code that was guessed at too often is void.
    Query("UPDATE verifications SET tries = tries + 1, used = CASE WHEN tries + 1 >= ? THEN 1 ELSE used END "
          "WHERE id = ?",
          {kTriesPerCode, id});
    Refusal refusal = BadCode();
    refusal.keep = true;
    throw refusal;
}

std::optional<AccountEndpoints::Impl::Row> AccountEndpoints::Impl::GuestBearer(const httplib::Request& request) {
    std::optional<Row> token = Bearer(request);
    if (token && IsGuest((*token)["user_id"].AsInt64())) return token;
    return std::nullopt;
}

std::int64_t AccountEndpoints::Impl::BindGuest(const Row& guestToken, std::int64_t targetUser) {
    const std::int64_t gameId = guestToken["game_id"].AsInt64();
    std::int64_t player = PlayerFor(targetUser, gameId, false);
    if (player == 0 && !guestToken["player_id"].IsNull()) {
        player = guestToken["player_id"].AsInt64();
        Query("UPDATE players SET user_id = ? WHERE id = ?", {targetUser, player});
        // The player is the account's now: a token of the guest that carries it would act on it as the guest.
        Query("DELETE FROM access_tokens WHERE user_id = ? AND player_id = ?", {guestToken["user_id"], player});
    }
    Query("UPDATE credentials SET bound = 1 WHERE user_id = ? AND provider = 'device_id'", {guestToken["user_id"]});
    return player;
}

std::int64_t AccountEndpoints::Impl::SignInPlayer(const httplib::Request& request, const Data& body,
                                                  std::int64_t userId, std::int64_t gameId) {
    const std::optional<Row> guest = GuestBearer(request);
    if (guest && Flag(body, "no_bind_guest")) return PlayerFor(userId, gameId, false);
    if (guest && (*guest)["user_id"].AsInt64() != userId) {
        if (const std::int64_t bound = BindGuest(*guest, userId)) return bound;
    }
    return PlayerFor(userId, gameId, true);
}

AccountEndpoints::Impl::Row AccountEndpoints::Impl::SignedInUser(const httplib::Request& request) {
    const Row token = RequireBearer(request);
    if (IsGuest(token["user_id"].AsInt64())) throw Refusal{400, 3003, "A guest account cannot link a credential"};
    RefuseBanned(token["user_id"].AsInt64());
    return token;
}

} // namespace quellora::publisher
