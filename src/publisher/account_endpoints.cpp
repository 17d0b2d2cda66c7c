#include "publisher/account_store.h"

#include "publisher/gate_limits.h"
#include "publisher/html.h"

#include <fmt/format.h>
#include <httplib.h>
#include <sodium.h>
#include <sqlite3.h>

namespace quellora::publisher {
using namespace accounts;
namespace {

std::int64_t MillisecondsOf(std::chrono::seconds span) {
    return std::chrono::duration_cast<std::chrono::milliseconds>(span).count();
}

} // namespace

AccountEndpoints::AccountEndpoints(sqlite3* database, std::mutex& lock, Settings settings,
                                   std::function<std::string()> origin)
    : impl(std::make_shared<Impl>(database, lock, std::move(settings), std::move(origin))) {
    std::set<std::string> banned;
    for (const std::string& who : impl->settings.banned) banned.insert(Lower(who));
    impl->settings.banned = std::move(banned);
    if (sodium_init() < 0) throw std::runtime_error("the password library cannot start");
    impl->outboxKey = RandomHex(16);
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
        "CREATE TABLE IF NOT EXISTS access_tokens (hash TEXT PRIMARY KEY, user_id INTEGER NOT NULL, player_id "
        "INTEGER, credential_id INTEGER NOT NULL, game_id INTEGER NOT NULL, expires_at INTEGER NOT NULL);"
        "CREATE INDEX IF NOT EXISTS access_tokens_of_user ON access_tokens (user_id);"
        "CREATE INDEX IF NOT EXISTS access_tokens_by_end ON access_tokens (expires_at);"
        "CREATE TABLE IF NOT EXISTS verifications (id INTEGER PRIMARY KEY, purpose TEXT NOT NULL, target TEXT "
        "NOT NULL, code TEXT NOT NULL, password_hash TEXT, reg_extra TEXT, user_id INTEGER, used INTEGER NOT "
        "NULL DEFAULT 0, created_at INTEGER NOT NULL, tries INTEGER NOT NULL DEFAULT 0);"
        "CREATE TABLE IF NOT EXISTS outbox (id INTEGER PRIMARY KEY, sent_at INTEGER NOT NULL, recipient TEXT "
        "NOT NULL, purpose TEXT NOT NULL, code TEXT NOT NULL);"
        "CREATE TABLE IF NOT EXISTS social_codes (code TEXT PRIMARY KEY, provider TEXT NOT NULL, subject TEXT "
        "NOT NULL, name TEXT NOT NULL, used INTEGER NOT NULL DEFAULT 0, created_at INTEGER NOT NULL DEFAULT 0);"
        "CREATE TABLE IF NOT EXISTS banned (who TEXT PRIMARY KEY);"
        "CREATE TABLE IF NOT EXISTS pictures (id INTEGER PRIMARY KEY, user_id INTEGER NOT NULL, bytes BLOB NOT "
        "NULL);",
        nullptr, nullptr, nullptr);
    // A store from before codes counted their wrong tries gets the column; its old codes have expired anyway.
    sqlite3_exec(impl->database, "ALTER TABLE verifications ADD COLUMN tries INTEGER NOT NULL DEFAULT 0", nullptr,
                 nullptr, nullptr);
    // And consent codes their age: those from before are taken as expired.
    sqlite3_exec(impl->database, "ALTER TABLE social_codes ADD COLUMN created_at INTEGER NOT NULL DEFAULT 0", nullptr,
                 nullptr, nullptr);
    // A store from before tokens were kept as hashes: its tokens go on working, as hashes, for a token lifetime.
    impl->Locked([this] {
        if (!impl->One("SELECT name FROM sqlite_master WHERE type = 'table' AND name = 'tokens'")) return Data();
        const std::int64_t until = NowMs() + MillisecondsOf(impl->settings.tokenLifetime);
        for (const Data& row : impl->Query("SELECT * FROM tokens")) {
            impl->Query("INSERT OR IGNORE INTO access_tokens (hash, user_id, player_id, credential_id, game_id, "
                        "expires_at) VALUES (?, ?, ?, ?, ?, ?)",
                        {TokenHash(row["token"].Text()), row["user_id"], row["player_id"], row["credential_id"],
                         row["game_id"], until});
        }
        impl->Query("DROP TABLE tokens");
        return Data();
    });
    impl->NamePictures();
}

void AccountEndpoints::Route(httplib::Server& http, const std::function<bool(const std::string&)>& enter) {
    std::shared_ptr<Impl> self = impl;
    using Handler = std::function<Data(const httplib::Request&, const Data&)>;
    const auto answer = [self, enter](const std::string& name, Handler handler, bool locked = true) {
        return [self, enter, name, handler, locked](const httplib::Request& request, httplib::Response& response) {
            if (enter(name)) {
                response.status = 500;
                response.set_content("The publisher's server was asked to fail.", "text/plain");
                return;
            }
            Data body = Data::Map();
            if (!request.body.empty() && IsJsonType(request.get_header_value("Content-Type"))) {
                std::optional<Data> parsed = ParseJson(request.body);
                if (!parsed || !parsed->IsMap()) {
                    response.status = 400;
                    response.set_content(R"({"error_code": 3002, "error_message": "The body is not a JSON object"})",
                                         "application/json");
                    return;
                }
                body = std::move(*parsed);
            }
            try {
                Data envelope = Data::Map();
                // Slow work (password hashes) runs outside the store's lock; such handlers take it themselves for
                // each step that reads or writes the store.
                envelope.Set("data",
                             locked ? self->Locked([&] { return handler(request, body); }) : handler(request, body));
                response.set_content(WriteJson(envelope), "application/json");
            } catch (const Refusal& refusal) {
                // A refused request leaves nothing behind.
                Data error = Data::Map();
                error.Set("error_code", refusal.code);
                error.Set("error_message", refusal.message);
                response.status = refusal.status;
                response.set_content(WriteJson(error), "application/json");
            } catch (const std::exception& failure) {
                response.status = 500;
                response.set_content(failure.what(), "text/plain");
            }
        };
    };
    const auto provider = [](const httplib::Request& request) { return std::string(request.matches[1]); };
    // The handlers that hash or check a password take the store's lock themselves, around each step that needs it.
    constexpr bool kOwnLocking = false;

    http.Post("/api/v1/auth/guest/login",
              answer("auth/guest/login", [self](auto&, const Data& body) { return self->GuestLogin(body); }));
    http.Post("/api/v1/auth/token-exchange", answer("auth/token-exchange", [self](auto& request, const Data& body) {
                  return self->Exchange(request, body);
              }));
    http.Post("/api/v1/auth/bind",
              answer("auth/bind", [self](auto& request, const Data& body) { return self->Bind(request, body); }));
    http.Post("/api/v1/auth/email/login",
              answer(
                  "auth/email/login",
                  [self](auto& request, const Data& body) { return self->EmailLogin(request, body); }, kOwnLocking));
    http.Post("/api/v1/auth/email/register",
              answer(
                  "auth/email/register",
                  [self](auto& request, const Data& body) { return self->Register(request, body); }, kOwnLocking));
    http.Post("/api/v1/auth/email/verify-registration",
              answer("auth/email/verify-registration",
                     [self](auto& request, const Data& body) { return self->VerifyRegistration(request, body); }));
    http.Post("/api/v1/auth/email/register-phone-number",
              answer("auth/email/register-phone-number",
                     [self](auto& request, const Data& body) { return self->RegisterPhone(request, body); }));
    http.Post("/api/v1/auth/email/verify-phone-number-registration",
              answer("auth/email/verify-phone-number-registration",
                     [self](auto& request, const Data& body) { return self->VerifyPhone(request, body); }));
    http.Post("/api/v1/auth/email/reset-password",
              answer("auth/email/reset-password",
                     [self](auto& request, const Data& body) { return self->ResetPassword(request, body); }));
    http.Post("/api/v1/auth/email/verify-reset-password",
              answer(
                  "auth/email/verify-reset-password",
                  [self](auto& request, const Data& body) { return self->VerifyResetPassword(request, body); },
                  kOwnLocking));
    http.Post("/api/v1/auth/email/link",
              answer(
                  "auth/email/link", [self](auto& request, const Data& body) { return self->Link(request, body); },
                  kOwnLocking));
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

    http.Get(R"(/pictures/([0-9a-f]{32}))", [self](const httplib::Request& request, httplib::Response& response) {
        self->ServePicture(request, response);
    });
    http.Get(R"(/api/v1/auth/(\w+)/code)", [](const httplib::Request&, httplib::Response& response) {
        response.set_content(Page("Signed in", "<p>You are signed in. Go back to the game.</p>"), "text/html");
    });
    http.Get(R"(/consent/(\w+))", [self](const httplib::Request& request, httplib::Response& response) {
        self->ConsentPage(request, response);
    });
    http.Get(R"(/consent/(\w+)/allow)", [self](const httplib::Request& request, httplib::Response& response) {
        self->ConsentAllow(request, response);
    });
    http.Get("/outbox", [self](const httplib::Request& request, httplib::Response& response) {
        // Any program on this computer can ask for the page; the codes in it sign in to every account, so only the
        // holder of the key sees them.
        const std::string key = request.get_param_value("key");
        if (key.size() != self->outboxKey.size() ||
            sodium_memcmp(key.data(), self->outboxKey.data(), key.size()) != 0) {
            response.status = 403;
            response.set_content(Page("Outbox", "<p>The outbox opens at the address that the server showed when it "
                                                "started; the codes are also in its outbox file.</p>"),
                                 "text/html");
            return;
        }
        std::string rows;
        for (const OutboxEntry& entry : AccountEndpoints::Outbox(*self)) {
            rows = fmt::format("<tr><td>{}</td><td>{}</td><td>{}</td></tr>", EscapeHtml(entry.to),
                               EscapeHtml(entry.purpose), EscapeHtml(entry.code)) +
                   rows;
        }
        response.set_header("Cache-Control", "no-store");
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

const std::string& AccountEndpoints::OutboxKey() const { return impl->outboxKey; }

void AccountEndpoints::SetBanned(const std::string& who, bool banned) {
    const std::lock_guard guard(impl->lock);
    if (banned) {
        impl->Query("INSERT OR IGNORE INTO banned (who) VALUES (?)", {Lower(who)});
    } else {
        impl->Query("DELETE FROM banned WHERE who = ?", {Lower(who)});
    }
}

} // namespace quellora::publisher
