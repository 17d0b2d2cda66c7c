/*
 * Sends requests through the curl transport to a publisher server running in the test's own
 * process. The test starts the server, asks it for its origin, sends, and then turns the task loop
 * by hand until the answer is in. Results are read only from finished tasks, either as data or as
 * an error code. The last test also restarts the server over its database file.
 */
#include "../sdk_test.h"
#include "publisher/publisher_server.h"
#include "sdk/core/net/http_request.h"
#include "sdk/core/net/velkor_exception.h"

#include <chrono>
#include <filesystem>

#include <unistd.h>

namespace quellora::velkor {
namespace {

/// The SDK's HTTP client over the real transport, against the local publisher server on a free loopback port.
class LoopbackHttpTest : public SdkTest {
protected:
    LoopbackHttpTest() { SetTransport(MakeCurlTransport(loop)); }
    ~LoopbackHttpTest() override { SetTransport(nullptr); }

    /// Updates in real time, as the game's frames would, until the task ends.
    template <class T>
    bool Wait(const Task<T>& task, double seconds = 10) {
        // The steady clock keeps the limit right even if the system time is changed during the
        // wait.
        const auto until = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
        while (!task.IsDone() && std::chrono::steady_clock::now() < until) {
            // The loop moves on 5 ms in both of its times and the thread then sleeps as long,
            // which leaves the server real time to answer.
            loop.Update(0.005, 0.005);
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        return task.IsDone();
    }

    // Call this only with a finished task. A result of 0 means that it ended without a
    // VelkorException.
    static std::int32_t CodeOf(const Task<Data>& task) {
        try {
            task.Get();
        } catch (const VelkorException& error) {
            return error.ErrorCode;
        }
        return 0;
    }
};

TEST_F(LoopbackHttpTest, ReadsTheServersAnswersAndItsFailures) {
    publisher::ServerOptions options;
    // Port 0 lets the system choose a free port, so the origin has to be read after Start.
    options.port = 0;
    // The path is given without the /api/v1/ prefix that the request below uses.
    options.failing = {"games/ping"};
    publisher::PublisherServer server(options);
    ASSERT_TRUE(server.Start());

    Task<Data> init = HttpRequest(HttpMethod::Get, server.Origin() + "/api/v1/games/init").Send("InitGameResponse");
    ASSERT_TRUE(Wait(init));
    const Data data = init.Get();
    EXPECT_EQ(data["country"].Text(), "ID");
    EXPECT_EQ(data["remote_configs"]["feature_flags"]["sendEventsOnFlushEnabled"].Text(), "true");

    Task<Data> ping = HttpRequest(HttpMethod::Get, server.Origin() + "/api/v1/games/ping").Send("EventResponse");
    ASSERT_TRUE(Wait(ping));
    EXPECT_EQ(CodeOf(ping), 3001);

    Task<std::string> trace = HttpRequest(HttpMethod::Get, server.Origin() + "/cdn-cgi/trace").SendRaw();
    ASSERT_TRUE(Wait(trace));
    EXPECT_NE(trace.Get().find("loc=ID"), std::string::npos);
    server.Stop();
}

TEST_F(LoopbackHttpTest, RefusedConnectionsAndTimeOutsAreConnectionErrors) {
    publisher::ServerOptions options;
    options.port = 0;
    // The answer takes 1.5 s while the exchange below allows 0.3 s, so the time-out comes first.
    options.delayMs = 1500;
    publisher::PublisherServer server(options);
    ASSERT_TRUE(server.Start());
    HttpExchange slow;
    slow.url = server.Origin() + "/api/v1/games/ping";
    slow.timeoutSeconds = 0.3;
    // This goes to the transport directly, so the failure is read from the outcome; the requests
    // further down report it as an exception with a code.
    Task<HttpOutcome> timedOut = CurrentTransport().Send(slow);
    ASSERT_TRUE(Wait(timedOut));
    EXPECT_EQ(timedOut.Get().result, HttpOutcome::Result::ConnectionError);
    // The origin is saved before the stop, so that the next request goes to a port where the
    // server no longer listens.
    const std::string origin = server.Origin();
    server.Stop();

    Task<Data> refused = HttpRequest(HttpMethod::Get, origin + "/api/v1/games/init").Send("InitGameResponse");
    ASSERT_TRUE(Wait(refused));
    EXPECT_EQ(CodeOf(refused), 3001);

    // Plain http to another machine is never attempted.
    Task<Data> remote =
        HttpRequest(HttpMethod::Get, "http://example.invalid/api/v1/games/init").Send("InitGameResponse");
    ASSERT_TRUE(Wait(remote, 1));
    EXPECT_EQ(CodeOf(remote), 3001);
}

TEST_F(LoopbackHttpTest, ABatchSentAgainAfterAQuitIsKeptOnce) {
    // The process id keeps test runs at the same time apart. The file is removed first because a
    // failed assertion returns early and would leave it behind.
    const std::filesystem::path database =
        std::filesystem::temp_directory_path() / ("publisher-once-" + std::to_string(::getpid()) + ".db");
    std::filesystem::remove(database);
    publisher::ServerOptions options;
    options.port = 0;
    options.database = database;
    const std::string batch = R"({"event_name":"session_pause","timestamp":"1"})"
                              "\n"
                              R"({"event_name":"session_end","timestamp":"2"})";
    for (int run = 0; run < 2; ++run) {
        // The second run is a server started again over the same file.
        publisher::PublisherServer server(options);
        ASSERT_TRUE(server.Start());
        // In the first run the batch adds two events, its repeat none, and the third body one,
        // since its timestamp differs from the earlier session_end. The second run starts with
        // these three from the file and adds nothing, so both runs end with the same names.
        for (const std::string& body : {batch, batch, std::string(R"({"event_name":"session_end","timestamp":"3"})")}) {
            Task<Data> post = HttpRequest(HttpMethod::Post, server.Origin() + "/api/v1/events")
                                  .WithRawBody(body)
                                  .WithHeader("Content-Type", "application/x-ndjson")
                                  .Send("EventResponse");
            ASSERT_TRUE(Wait(post));
            // A repeated batch is still answered as a success, although nothing new is kept.
            EXPECT_NO_THROW(post.Get());
        }
        std::vector<std::string> names;
        for (const publisher::ReceivedEvent& event : server.Events()) names.push_back(event.name);
        EXPECT_EQ(names, (std::vector<std::string>{"session_pause", "session_end", "session_end"}));
        server.Stop();
    }
    std::filesystem::remove(database);
}

} // namespace
} // namespace quellora::velkor
