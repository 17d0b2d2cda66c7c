#pragma once

#include "publisher/account_endpoints.h"
#include "publisher/gate_limits.h"

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace quellora::publisher {

/// How the local publisher server behaves: the flags that it hands out, and the failures and delays that tests and
/// curious players can ask of it.
struct ServerOptions {
    /// 0 picks a free port.
    int port = 47610;
    /// SQLite file of the server's state; empty keeps it in memory.
    std::filesystem::path database;
    std::string country = "ID";
    /// Sent as strings, as the real service does.
    std::map<std::string, std::string> featureFlags = {{"sendEventsOnFlushEnabled", "true"}};
    bool offlineMode = false;
    /// Paths under /api/v1 (such as "games/init" or "events") that answer 500.
    std::vector<std::string> failing;
    /// Milliseconds before every answer.
    int delayMs = 0;
    /// Where the codes that no mail carries are also written, one a line; empty writes none.
    std::filesystem::path outboxFile;
    /// User ids or e-mail addresses whose sign-ins are refused as banned.
    std::set<std::string> banned;
    /// How long the codes and the access tokens that the accounts hand out last.
    std::chrono::seconds codeLifetime = AccountEndpoints::Settings{}.codeLifetime;
    std::chrono::seconds tokenLifetime = AccountEndpoints::Settings{}.tokenLifetime;
    /// Deadlines and limits of the connections.
    GateLimits limits;
};

/// One event as the server received it.
struct ReceivedEvent {
    std::int64_t batch = 0;
    std::string name;
    std::string json;
};

/// The publisher's services for this machine: the SDK's API under /api/v1, the tracker, the country look-up, the
/// trace page, the advert fallback pictures and the help, terms and privacy pages. It listens on loopback only.
class PublisherServer {
public:
    explicit PublisherServer(ServerOptions options);
    ~PublisherServer();
    PublisherServer(const PublisherServer&) = delete;
    PublisherServer& operator=(const PublisherServer&) = delete;

    /// Binds and serves on a thread of its own; false when the port cannot be had.
    bool Start();
    void Stop();

    int Port() const;
    /// "http://127.0.0.1:<port>".
    std::string Origin() const;

    std::vector<ReceivedEvent> Events() const;
    int Requests(const std::string& path) const;
    /// The codes of registrations, resets and links, oldest first.
    std::vector<OutboxEntry> Outbox() const;
    /// The address of the page that shows them, with its key.
    std::string OutboxAddress() const;
    /// Bans or frees a user, by id or e-mail address.
    void SetBanned(const std::string& who, bool banned);

private:
    struct State;
    std::unique_ptr<State> state;
};

} // namespace quellora::publisher
