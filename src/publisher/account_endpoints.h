#pragma once

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <vector>

struct sqlite3;

namespace httplib {
class Server;
}

namespace quellora::publisher {

/// One code that the server would have mailed or texted.
struct OutboxEntry {
    std::string to;
    std::string purpose;
    std::string code;
};

/// The player accounts of the local server: guests, e-mail accounts with their codes, social sign-in through a
/// consent page of the server's own, profiles and players. State lives in the server's SQLite store; passwords are
/// kept as salted password hashes only, and tokens as hashes; codes go to the outbox page and file instead of the
/// mail.
class AccountEndpoints {
public:
    struct Settings {
        /// Written as one line a code; empty writes no file.
        std::filesystem::path outboxFile;
        /// User ids or e-mail addresses that are refused with the banned error.
        std::set<std::string> banned;
        /// How long a mailed or texted code can be used.
        std::chrono::seconds codeLifetime = std::chrono::minutes(10);
        /// How long an access token works after it was handed out; the game gets a fresh one at every start.
        std::chrono::seconds tokenLifetime = std::chrono::hours(24 * 30);
    };

    AccountEndpoints(sqlite3* database, std::mutex& lock, Settings settings, std::function<std::string()> origin);

    /// Creates the tables that are missing.
    void Open();
    void Route(httplib::Server& http, const std::function<bool(const std::string&)>& enter);

    std::vector<OutboxEntry> Outbox() const;
    /// The key of the outbox page: the page shows the codes only to whom holds it, as mail shows them only to its
    /// owner. It is new at every start.
    const std::string& OutboxKey() const;
    /// Bans or frees a user, by id or e-mail address.
    void SetBanned(const std::string& who, bool banned);

private:
    struct Impl;
    static std::vector<OutboxEntry> Outbox(Impl& impl);
    std::shared_ptr<Impl> impl;
};

} // namespace quellora::publisher
