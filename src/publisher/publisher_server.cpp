#include "publisher/publisher_server.h"

#include "engine/base/json.h"
#include "publisher/html.h"
#include "publisher/http_gate.h"

#include <fmt/format.h>
#include <sqlite3.h>

#define STB_IMAGE_WRITE_STATIC
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb/stb_image_write.h>

#include <algorithm>
#include <chrono>
#include <mutex>
#include <thread>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace quellora::publisher {
namespace {

constexpr const char* kLoopback = "127.0.0.1";

std::string Envelope(const Data& data) {
    Data envelope = Data::Map();
    envelope.Set("data", data);
    return WriteJson(envelope);
}

/// A poster of the house's own for an advert slot that has no picture: two bands of the shop's colours.
std::string Poster(int width, int height, std::uint32_t top, std::uint32_t bottom) {
    std::vector<unsigned char> pixels(static_cast<std::size_t>(width) * height * 3);
    for (int y = 0; y < height; ++y) {
        const std::uint32_t colour = y < height / 2 ? top : bottom;
        for (int x = 0; x < width; ++x) {
            unsigned char* pixel = &pixels[(static_cast<std::size_t>(y) * width + x) * 3];
            pixel[0] = static_cast<unsigned char>(colour >> 16);
            pixel[1] = static_cast<unsigned char>(colour >> 8);
            pixel[2] = static_cast<unsigned char>(colour);
        }
    }
    std::string png;
    stbi_write_png_to_func([](void* context, void* data,
                              int size) { static_cast<std::string*>(context)->append(static_cast<char*>(data), size); },
                           &png, width, height, 3, pixels.data(), width * 3);
    return png;
}

/// How much each path takes in a body: a picture, a batch of events, or a small JSON request.
BodyRule BodyRuleOf(const std::string&, const std::string& path) {
    if (path == "/api/v1/user/profile-image") return {kPictureLimit, 400, 2008, "The picture is larger than 4 MiB"};
    if (path == "/api/v1/events") return {1024 * 1024, 413, 3002, "The batch is larger than 1 MiB"};
    return {64 * 1024, 413, 3002, "The body is larger than 64 KiB"};
}

/// A batch of events comes as one JSON event a line.
bool IsBatchType(const std::string& contentType) {
    std::string type = contentType.substr(0, contentType.find(';'));
    type.erase(std::remove(type.begin(), type.end(), ' '), type.end());
    std::transform(type.begin(), type.end(), type.begin(), [](unsigned char c) { return std::tolower(c); });
    return type == "application/x-ndjson" || IsJsonType(type);
}

} // namespace

struct PublisherServer::State {
    ServerOptions options;
    std::unique_ptr<GatedServer> http;
    std::thread thread;
    int port = 0;
    mutable std::mutex lock;
    sqlite3* database = nullptr;
    /// Counted under a lock of their own, so that a page that needs no store waits for none.
    mutable std::mutex countLock;
    std::map<std::string, int> requests;
    std::unique_ptr<AccountEndpoints> accounts;

    void Open() {
        const std::string file = options.database.empty() ? ":memory:" : options.database.string();
        if (!options.database.empty()) {
            // The store holds password hashes, codes and every profile: its owner alone reads it. Its journal
            // files take the store's permissions.
            const int fd = ::open(file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
            if (fd >= 0) {
                ::fchmod(fd, 0600);
                ::close(fd);
            }
            for (const char* journal : {"-wal", "-shm", "-journal"}) ::chmod((file + journal).c_str(), 0600);
        }
        if (sqlite3_open(file.c_str(), &database) != SQLITE_OK) throw std::runtime_error("cannot open " + file);
        sqlite3_exec(database,
                     "PRAGMA journal_mode=WAL;"
                     "CREATE TABLE IF NOT EXISTS events (id INTEGER PRIMARY KEY, batch INTEGER NOT NULL, "
                     "name TEXT NOT NULL, json TEXT NOT NULL, received_at INTEGER NOT NULL);"
                     // A game that quits while its batch is on the way sends the batch again on its next start:
                     // an event is kept once, however often it comes.
                     "CREATE UNIQUE INDEX IF NOT EXISTS events_once ON events (json);"
                     // Each batch asks for the last batch number: an index keeps that as quick at a million
                     // events as at none.
                     "CREATE INDEX IF NOT EXISTS events_batch ON events (batch);",
                     nullptr, nullptr, nullptr);
        accounts = std::make_unique<AccountEndpoints>(
            database, lock,
            AccountEndpoints::Settings{options.outboxFile, options.banned, options.codeLifetime, options.tokenLifetime},
            [this] { return fmt::format("http://{}:{}", kLoopback, port); });
        accounts->Open();
    }

    /// Counts the request; true when the options say that it fails.
    bool Enter(const std::string& path) {
        if (options.delayMs > 0) std::this_thread::sleep_for(std::chrono::milliseconds(options.delayMs));
        const std::lock_guard guard(countLock);
        ++requests[path];
        return std::find(options.failing.begin(), options.failing.end(), path) != options.failing.end();
    }

    static void Fail(httplib::Response& response) {
        response.status = 500;
        response.set_content("The publisher's server was asked to fail.", "text/plain");
    }

    /// Stores a batch whole or not at all; false for a body with a line that is not an event.
    bool StoreBatch(const std::string& body) {
        std::vector<std::pair<std::string, std::string>> events;
        std::size_t start = 0;
        while (start <= body.size()) {
            std::size_t end = body.find('\n', start);
            if (end == std::string::npos) end = body.size();
            const std::string line = body.substr(start, end - start);
            start = end + 1;
            if (line.empty()) continue;
            const std::optional<Data> event = ParseJson(line);
            if (!event || !event->IsMap() || !(*event)["event_name"].IsString()) return false;
            events.emplace_back((*event)["event_name"].Text(), line);
        }
        const std::lock_guard guard(lock);
        sqlite3_exec(database, "BEGIN", nullptr, nullptr, nullptr);
        sqlite3_stmt* next = nullptr;
        sqlite3_prepare_v2(database, "SELECT COALESCE(MAX(batch), 0) + 1 FROM events", -1, &next, nullptr);
        sqlite3_step(next);
        const std::int64_t batch = sqlite3_column_int64(next, 0);
        sqlite3_finalize(next);
        sqlite3_stmt* insert = nullptr;
        sqlite3_prepare_v2(database,
                           "INSERT OR IGNORE INTO events (batch, name, json, received_at) VALUES (?, ?, ?, ?)", -1,
                           &insert, nullptr);
        const auto now =
            std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::system_clock::now().time_since_epoch())
                .count();
        for (const auto& [name, json] : events) {
            sqlite3_bind_int64(insert, 1, batch);
            sqlite3_bind_text(insert, 2, name.data(), static_cast<int>(name.size()), SQLITE_TRANSIENT);
            sqlite3_bind_text(insert, 3, json.data(), static_cast<int>(json.size()), SQLITE_TRANSIENT);
            sqlite3_bind_int64(insert, 4, now);
            sqlite3_step(insert);
            sqlite3_reset(insert);
        }
        sqlite3_finalize(insert);
        sqlite3_exec(database, "COMMIT", nullptr, nullptr, nullptr);
        return true;
    }

    void Route() {
        httplib::Server& http = *this->http;
        accounts->Route(http, [this](const std::string& path) { return Enter(path); });
        http.Get("/api/v1/games/init", [this](const httplib::Request&, httplib::Response& response) {
            if (Enter("games/init")) return Fail(response);
            Data data = Data::Map();
            data.Set("country", options.country);
            data.Set("ip_address", kLoopback);
            Data flags = Data::Map();
            for (const auto& [name, value] : options.featureFlags) flags.Set(name, value);
            Data remote = Data::Map();
            remote.Set("feature_flags", flags);
            data.Set("remote_configs", remote);
            Data currencies = Data::Map();
            for (const auto& [country, currency] :
                 {std::pair{"ID", "IDR"}, {"VN", "VND"}, {"TH", "THB"}, {"US", "USD"}, {"SG", "SGD"}}) {
                currencies.Set(country, currency);
            }
            data.Set("country_to_currency_map", currencies);
            data.Set("offline_mode", options.offlineMode);
            response.set_content(Envelope(data), "application/json");
        });
        http.Get("/api/v1/games/ping", [this](const httplib::Request&, httplib::Response& response) {
            if (Enter("games/ping")) return Fail(response);
            response.set_content(Envelope(Data::Map()), "application/json");
        });
        http.Get("/api/v1/games/cs", [this](const httplib::Request&, httplib::Response& response) {
            if (Enter("games/cs")) return Fail(response);
            Data data = Data::Map();
            data.Set("url", fmt::format("http://{}:{}/help?reason=general", kLoopback, port));
            response.set_content(Envelope(data), "application/json");
        });
        http.Post("/api/v1/events", [this](const httplib::Request& request, httplib::Response& response) {
            if (Enter("events")) return Fail(response);
            if (!IsBatchType(request.get_header_value("Content-Type"))) {
                response.status = 400;
                response.set_content(R"({"error_code": 3002, "error_message": "A batch is sent as JSON lines"})",
                                     "application/json");
                return;
            }
            if (!StoreBatch(request.body)) {
                response.status = 400;
                response.set_content(R"({"error_code": 3002, "error_message": "A line of the batch is not an event"})",
                                     "application/json");
                return;
            }
            response.set_content(Envelope(Data::Map()), "application/json");
        });
        http.Post("/api/v1/geoip/country", [this](const httplib::Request&, httplib::Response& response) {
            if (Enter("geoip/country")) return Fail(response);
            Data data = Data::Map();
            data.Set("country", options.country);
            response.set_content(Envelope(data), "application/json");
        });
        http.Get("/cdn-cgi/trace", [this](const httplib::Request&, httplib::Response& response) {
            if (Enter("trace")) return Fail(response);
            response.set_content(fmt::format("fl=local\nh={}\nip={}\nloc={}\n", kLoopback, kLoopback, options.country),
                                 "text/plain");
        });
        http.Get(R"(/ads/(\w+)Fallback\.png)", [this](const httplib::Request& request, httplib::Response& response) {
            if (Enter("ads")) return Fail(response);
            const std::string kind = request.matches[1];
            const bool banner = kind == "Banner";
            response.set_content(Poster(banner ? 320 : 256, banner ? 50 : 256, 0x2E86AB, banner ? 0xF6F5AE : 0xF18F01),
                                 "image/png");
        });
        http.Get("/help", [this](const httplib::Request& request, httplib::Response& response) {
            Enter("help");
            const std::string reason = request.has_param("reason") ? request.get_param_value("reason") : "general";
            std::string body =
                "<p>Something not right in the shop? Tell us what happened and we will look into it.</p>"
                "<p>Saves stay on your computer; if one will not load, keep the file and write to us.</p>"
                "<p><a href=\"/terms\">Terms of use</a> <a href=\"/privacy\">Privacy</a></p>";
            body += "<p>Topic: " + EscapeHtml(reason) + "</p>";
            response.set_content(Page("Customer Service", body), "text/html");
        });
        http.Get("/terms", [this](const httplib::Request&, httplib::Response& response) {
            Enter("terms");
            response.set_content(Page("Terms of use",
                                      "<p>The game is yours to play. The publisher's server on this computer keeps "
                                      "nothing that leaves it.</p><p><a href=\"/help\">Help</a></p>"),
                                 "text/html");
        });
        http.Get("/privacy", [this](const httplib::Request&, httplib::Response& response) {
            Enter("privacy");
            response.set_content(Page("Privacy",
                                      "<p>Events of play are kept in a file beside the server and nowhere else.</p>"
                                      "<p><a href=\"/help\">Help</a></p>"),
                                 "text/html");
        });
    }
};

PublisherServer::PublisherServer(ServerOptions options) : state(std::make_unique<State>()) {
    state->options = std::move(options);
    state->http = std::make_unique<GatedServer>(state->options.limits, BodyRuleOf);
    state->Open();
    state->Route();
}

PublisherServer::~PublisherServer() {
    Stop();
    if (state->database) sqlite3_close(state->database);
}

bool PublisherServer::Start() {
    if (state->options.port == 0) {
        state->port = state->http->bind_to_any_port(kLoopback);
    } else if (state->http->bind_to_port(kLoopback, state->options.port)) {
        state->port = state->options.port;
    }
    if (state->port <= 0) return false;
    state->http->Open(state->port);
    state->thread = std::thread([this] { state->http->listen_after_bind(); });
    // A stop that came before the serving loop began would be missed, and the thread never end.
    for (int i = 0; i < 500 && !state->http->is_running(); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    return true;
}

void PublisherServer::Stop() {
    state->http->stop();
    if (state->thread.joinable()) state->thread.join();
    state->http->Close();
}

int PublisherServer::Port() const { return state->port; }

std::string PublisherServer::Origin() const { return fmt::format("http://{}:{}", kLoopback, state->port); }

std::vector<ReceivedEvent> PublisherServer::Events() const {
    const std::lock_guard guard(state->lock);
    std::vector<ReceivedEvent> events;
    sqlite3_stmt* select = nullptr;
    sqlite3_prepare_v2(state->database, "SELECT batch, name, json FROM events ORDER BY id", -1, &select, nullptr);
    while (sqlite3_step(select) == SQLITE_ROW) {
        events.push_back({sqlite3_column_int64(select, 0),
                          reinterpret_cast<const char*>(sqlite3_column_text(select, 1)),
                          reinterpret_cast<const char*>(sqlite3_column_text(select, 2))});
    }
    sqlite3_finalize(select);
    return events;
}

std::vector<OutboxEntry> PublisherServer::Outbox() const { return state->accounts->Outbox(); }

std::string PublisherServer::OutboxAddress() const {
    return fmt::format("{}/outbox?key={}", Origin(), state->accounts->OutboxKey());
}

void PublisherServer::SetBanned(const std::string& who, bool banned) { state->accounts->SetBanned(who, banned); }

int PublisherServer::Requests(const std::string& path) const {
    const std::lock_guard guard(state->countLock);
    const auto found = state->requests.find(path);
    return found == state->requests.end() ? 0 : found->second;
}

} // namespace quellora::publisher
