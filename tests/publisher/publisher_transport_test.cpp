/*
 * Runs a publisher server inside the test process and drives it over HTTP: with the fixture's
 * client for ordinary requests, and with RawConnection where the exact bytes, their pace or an
 * unread answer matter. The suite names are aliases of one fixture, so they group the tests but
 * add no setup. Start() has to run before the port, the Host value or a client is used. Many
 * bounds are wall-clock times that depend on the sleeps and deadlines around them, so these must
 * be changed together.
 */
#include "engine/base/json.h"
#include "engine/platform/data_folder.h"
#include "publisher/publisher_connection.h"

#include <fmt/format.h>
#include <sqlite3.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <fstream>
#include <regex>
#include <thread>
#include <vector>

namespace quellora::publisher {
namespace {

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

/// The resident memory of this process, which the server shares, in bytes.
std::size_t ResidentBytes() {
    // statm counts in pages, and its second field is the resident size; the first is read only to
    // get past it. With 4096-byte pages, 2560 resident pages give 10 MiB.
    std::ifstream statm("/proc/self/statm");
    std::size_t pages = 0, resident = 0;
    statm >> pages >> resident;
    return resident * static_cast<std::size_t>(sysconf(_SC_PAGESIZE));
}

/// A PNG's first bytes, which is all that the server looks at.
const std::string kPicture = std::string("\x89PNG\r\n\x1a\n", 8) + std::string(64, 'p');

using PublisherBodies = PublisherConnectionTest;

// The status has to follow from the head alone. No case carries an Authorization header: the
// picture route refuses for that, while the other two routes refuse for the length, or for not
// being told one.
TEST_F(PublisherBodies, AGibibyteWithoutATokenIsRefusedBeforeItIsRead) {
    Start();
    struct Case {
        const char* path;
        const char* headers;
        int status;
        int code;
    };
    const Case cases[] = {
        {"/api/v1/user/profile-image", "Content-Type: application/octet-stream\r\nContent-Length: 1073741824\r\n", 400,
         2008},
        {"/api/v1/auth/guest/login", "Content-Type: application/json\r\nContent-Length: 1073741824\r\n", 413, 3002},
        {"/api/v1/events", "Content-Type: application/x-ndjson\r\nContent-Length: 1073741824\r\n", 413, 3002},
        {"/api/v1/events", "Content-Type: application/x-ndjson\r\nTransfer-Encoding: chunked\r\n", 411, 3002},
    };
    // Built before the first memory reading, so its own 1 MiB is not counted as growth.
    const std::string chunk(1 << 20, '7');
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.path) + "\n" + c.headers);
        RawConnection connection(server->Port());
        const std::size_t before = ResidentBytes();
        std::atomic<bool> sending = true;
        // Starting from the baseline keeps peak at or above before, so the unsigned subtraction at
        // the end cannot wrap. Once the thread runs, it alone writes peak, so its separate load
        // and store lose no update.
        std::atomic<std::size_t> peak = before;
        std::thread watch([&] {
            while (sending) {
                peak = std::max<std::size_t>(peak, ResidentBytes());
                std::this_thread::sleep_for(2ms);
            }
        });
        std::string answer;
        ASSERT_TRUE(connection.Send(fmt::format("POST {} HTTP/1.1\r\nHost: {}\r\n{}\r\n", c.path, Host(), c.headers)));
        std::size_t sent = 0;
        // Stops after 1024 chunks of 1 MiB or at the first failed send, which is how a close by
        // the server shows up here. The answer can arrive while the body is still going out, so
        // its pieces are gathered during and after the loop.
        while (sent < (std::size_t{1} << 30) && connection.Send(chunk)) {
            sent += chunk.size();
            answer += connection.Take();
        }
        answer += connection.ReceiveUntilClosed(3s);
        sending = false;
        watch.join();
        EXPECT_EQ(StatusOf(answer), c.status) << answer;
        // Without a blank line find gives npos, and adding 4 wraps it to 3; the min then keeps
        // substr within the text. For an empty answer that is min(0, 3) = 0. value_or supplies an
        // empty Data when the rest does not parse.
        const auto body = ParseJson(answer.substr(std::min(answer.size(), answer.find("\r\n\r\n") + 4)));
        EXPECT_EQ(body.value_or(Data())["error_code"].AsInt64(), c.code) << answer;
        // 20 << 20 is 20 MiB, about a fiftieth of the gibibyte on offer.
        EXPECT_LT(peak - before, std::size_t{20} << 20) << "sent " << sent;
    }
    // Nor is a head longer than its limit, whether it ends or not.
    for (const char* end : {"\r\n\r\n", ""}) {
        RawConnection connection(server->Port());
        // The second pass leaves out the blank line that ends a head, so the server has to refuse
        // on the size of what has come so far and not wait for the end.
        connection.Send("GET /api/v1/games/ping HTTP/1.1\r\nHost: " + Host() +
                        "\r\nX-Long: " + std::string(20000, 'x') + end);
        EXPECT_EQ(StatusOf(connection.ReceiveUntilClosed(3s)), 431);
    }
    // A picture at the limit is still taken.
    const std::string token = GuestToken();
    // kPicture is 72 bytes, 8 of signature and 64 of filler, and the padding brings the body to
    // exactly kPictureLimit. A limit check that is off by one would fail here.
    const auto upload =
        Client()->Post("/api/v1/user/profile-image", {{"Authorization", "Bearer " + token}},
                       kPicture + std::string(kPictureLimit - kPicture.size(), 'p'), "application/octet-stream");
    ASSERT_TRUE(upload);
    EXPECT_EQ(upload->status, 200) << upload->body;
}

TEST_F(PublisherBodies, OnlyAJsonTypeIsReadAsJson) {
    Start();
    const std::string login = R"({"device_id": "device-1", "bundle_id": "com.tovanel.quellora"})";
    const std::string event = R"({"event_name": "shop_open"})";
    struct Case {
        const char* path;
        const char* type;
        const std::string& body;
        int status;
    };
    // The refused login types are near misses: json is only a parameter value in one and only the
    // start of a longer name in the other. Searching for the word would let both through, while
    // comparing the whole header would refuse the charset parameter.
    const Case cases[] = {
        {"/api/v1/auth/guest/login", "application/json", login, 200},
        {"/api/v1/auth/guest/login", "application/json; charset=utf-8", login, 200},
        {"/api/v1/auth/guest/login", "text/plain;x=json", login, 400},
        {"/api/v1/auth/guest/login", "application/jsonp", login, 400},
        {"/api/v1/events", "application/x-ndjson", event, 200},
        {"/api/v1/events", "text/plain", event, 400},
    };
    for (const Case& c : cases) {
        const auto answer = Client()->Post(c.path, c.body, c.type);
        ASSERT_TRUE(answer);
        EXPECT_EQ(answer->status, c.status) << c.path << " as " << c.type << ": " << answer->body;
    }
    EXPECT_EQ(server->Events().size(), 1u);
}

using PublisherHosts = PublisherConnectionTest;

TEST_F(PublisherHosts, OnlyALoopbackNameWithTheServersPortIsAnswered) {
    Start();
    const std::string port = std::to_string(server->Port());
    // The whole Host value counts: the name without regard to case, and the port too. A prefix
    // match would accept 127.0.0.1.example, and a look at the first header alone would accept the
    // doubled one.
    const std::pair<std::string, int> cases[] = {
        {"Host: 127.0.0.1:" + port, 200},
        {"Host: localhost:" + port, 200},
        {"Host: LocalHost:" + port, 200},
        {"Host: [::1]:" + port, 200},
        {"Host: quellora.example:" + port, 400},
        {"Host: 127.0.0.1.example:" + port, 400},
        {"Host: 127.0.0.1", 400},
        {"Host: 127.0.0.1:1", 400},
        {"Host: 127.0.0.1:" + port + "\r\nHost: quellora.example", 400},
        {"", 400},
    };
    for (const auto& [host, status] : cases) {
        RawConnection connection(server->Port());
        // With no Host its line break is left out too, as a lone one would be the blank line that
        // ends the head. Connection: close then still belongs to the request and lets
        // ReceiveUntilClosed return early.
        ASSERT_TRUE(connection.Send("GET /api/v1/games/cs HTTP/1.1\r\n" + host + (host.empty() ? "" : "\r\n") +
                                    "Connection: close\r\n\r\n"));
        const std::string answer = connection.ReceiveUntilClosed(3s);
        EXPECT_EQ(StatusOf(answer), status) << host << "\n" << answer;
        if (status != 200) EXPECT_EQ(answer.find("/help"), std::string::npos) << answer;
    }
    // Nor is the body of a refused request read.
    RawConnection connection(server->Port());
    // The 27 bytes are a complete event under an accepted type, so the foreign Host is the one
    // reason for it not to be stored.
    ASSERT_TRUE(connection.Send("POST /api/v1/events HTTP/1.1\r\nHost: quellora.example\r\nContent-Type: "
                                "application/x-ndjson\r\nContent-Length: 27\r\n\r\n{\"event_name\": \"shop_open\"}"));
    EXPECT_EQ(StatusOf(connection.ReceiveUntilClosed(3s)), 400);
    EXPECT_TRUE(server->Events().empty());
}

using PublisherSlowClients = PublisherConnectionTest;

TEST_F(PublisherSlowClients, ClientsThatTrickleOrWaitHoldNoWorkerAndAreDropped) {
    ServerOptions options;
    options.limits.requestDeadline = 1500ms;
    options.limits.idleTimeout = 3000ms;
    Start(options);
    std::vector<RawConnection> idle;
    for (int i = 0; i < 200; ++i) idle.emplace_back(server->Port());
    std::vector<RawConnection> slow;
    for (int i = 0; i < 14; ++i) {
        slow.emplace_back(server->Port());
        // Only the request line goes out, and the X bytes sent later never form the blank line
        // that ends a head, so these requests stay incomplete.
        ASSERT_TRUE(slow.back().Send("POST /api/v1/auth/guest/login HTTP/1.1\r\n"));
    }
    // Each sends a byte at a time, quicker than any per-read time-out, for as long as it is let.
    std::atomic<bool> trickling = true;
    // The result of Send is ignored because the server closes these connections while the thread
    // still runs. slow must not grow meanwhile, since the loop walks it by reference.
    std::thread trickle([&] {
        while (trickling) {
            for (RawConnection& connection : slow) connection.Send("X");
            std::this_thread::sleep_for(100ms);
        }
    });
    std::this_thread::sleep_for(300ms);

    // The pings have to be measured while the trickling requests are still open: 300 ms of waiting
    // and five pings of under 100 ms end within 800 ms, short of the 1500 ms deadline.
    for (int i = 0; i < 5; ++i) {
        const auto start = Clock::now();
        const auto answer = Client()->Get("/api/v1/games/ping");
        const auto took = Clock::now() - start;
        ASSERT_TRUE(answer);
        EXPECT_EQ(answer->status, 200);
        EXPECT_LT(took, 100ms);
    }
    // One client address keeps a limited number of connections: the oldest silent ones made room.
    const auto closed = std::count_if(idle.begin(), idle.end(), [](RawConnection& c) { return c.ClosedByServer(); });
    // 200 - 64 + 1 = 137 closed leaves at most 63 silent connections, one below 64, since other
    // connections from this address need places too.
    EXPECT_GE(closed, 200 - 64 + 1);

    // The trickling ones end at their deadline, told why; the silent ones after their idle time.
    for (RawConnection& connection : slow) EXPECT_EQ(StatusOf(connection.ReceiveUntilClosed(3s)), 408);
    trickling = false;
    trickle.join();
    // The trickling connections were opened after the silent ones and lasted until their 1500 ms
    // deadline. Another 1500 ms brings the silent ones to their 3000 ms idle limit.
    std::this_thread::sleep_for(1500ms);
    for (RawConnection& connection : idle) EXPECT_TRUE(connection.ClosedByServer());
}

TEST_F(PublisherSlowClients, PipelinedRequestsAreAnsweredWithoutWaiting) {
    Start();
    // Requests sent back to back on one connection before any answer, as a client that pipelines sends them.
    std::string requests;
    for (int i = 0; i < 5; ++i) requests += fmt::format("GET /api/v1/games/ping HTTP/1.1\r\nHost: {}\r\n\r\n", Host());
    // The last request asks for the close, so reading ends after the sixth answer and the time
    // measured does not include the five-second wait.
    requests += fmt::format("GET /api/v1/games/ping HTTP/1.1\r\nHost: {}\r\nConnection: close\r\n\r\n", Host());
    RawConnection connection(server->Port());
    const auto start = Clock::now();
    ASSERT_TRUE(connection.Send(requests));
    const std::string answers = connection.ReceiveUntilClosed(5s);
    const auto took = Clock::now() - start;
    std::size_t answered = 0;
    for (std::size_t at = 0; (at = answers.find("HTTP/1.1 200 ", at)) != std::string::npos; ++at) ++answered;
    EXPECT_EQ(answered, 6u) << answers;
    // The bound covers all six answers together: a pause of 100 ms for each would already make 600
    // ms.
    EXPECT_LT(took, 500ms);
}

TEST_F(PublisherSlowClients, AClientThatTakesNoAnswerIsLetGo) {
    ServerOptions options;
    options.limits.answerDeadline = 1000ms;
    Start(options);
    const std::string token = GuestToken();
    const auto upload =
        Client()->Post("/api/v1/user/profile-image", {{"Authorization", "Bearer " + token}},
                       kPicture + std::string(kPictureLimit - kPicture.size(), 'p'), "application/octet-stream");
    ASSERT_TRUE(upload);
    const std::string url = ParseJson(upload->body).value_or(Data())["data"]["url"].Text();
    const std::string path = url.substr(url.find("/pictures/"));
    // Asked for the picture again and again, and never reading it.
    std::vector<RawConnection> readers;
    for (int i = 0; i < 20; ++i) {
        readers.emplace_back(server->Port());
        std::string asks;
        for (int j = 0; j < 4; ++j) asks += "GET " + path + " HTTP/1.1\r\nHost: " + Host() + "\r\n\r\n";
        readers.back().Send(asks);
    }
    std::this_thread::sleep_for(300ms);
    const auto start = Clock::now();
    const auto answer = Client()->Get("/api/v1/games/ping");
    ASSERT_TRUE(answer);
    EXPECT_EQ(answer->status, 200);
    EXPECT_LT(Clock::now() - start, 100ms);
    // And each is let go once its answer's time is up: a second a request, however busy the computer is.
    const auto allClosed = [&] {
        return std::ranges::all_of(readers, [](RawConnection& reader) { return reader.ClosedByServer(); });
    };
    // Four answers at 1000 ms each come to about 4 s, so ten leave a slow machine room. The loop
    // ends as soon as the last reader is closed.
    const auto until = Clock::now() + 10s;
    while (!allClosed() && Clock::now() < until) std::this_thread::sleep_for(50ms);
    for (RawConnection& reader : readers) EXPECT_TRUE(reader.ClosedByServer());
}

using PublisherPictures = PublisherConnectionTest;

TEST_F(PublisherPictures, APictureIsFoundByItsNameOnlyAndAnAccountKeepsAFew) {
    Start();
    const std::string token = GuestToken();
    const Headers bearer = {{"Authorization", "Bearer " + token}};
    std::vector<std::string> urls;
    for (int i = 0; i < 8; ++i) {
        const auto upload = Client()->Post("/api/v1/user/profile-image", bearer, kPicture + std::to_string(i),
                                           "application/octet-stream");
        ASSERT_TRUE(upload);
        urls.push_back(ParseJson(upload->body).value_or(Data())["data"]["url"].Text());
        ASSERT_TRUE(std::regex_match(urls.back(), std::regex("http://127\\.0\\.0\\.1:[0-9]+/pictures/[0-9a-f]{32}")))
            << urls.back();
        // The second picture becomes the profile's before later uploads push older ones out. Of
        // the eight, 5, 6 and 7 stay as the newest three and 1 stays because the profile uses it;
        // 0, 2, 3 and 4 go.
        if (i == 1) {
            const auto saved = Client()->Post("/api/v1/user/profile", bearer,
                                              R"({"picture_url": ")" + urls[1] + R"("})", "application/json");
            ASSERT_TRUE(saved);
            ASSERT_EQ(saved->status, 200);
        }
    }
    const auto shown = [&](const std::string& url) {
        // Loaded as the account screens load it: a plain request without the SDK's headers.
        const auto answer = Client()->Get(url.substr(url.find("/pictures/")));
        return answer && answer->status == 200 ? answer->body : std::string();
    };
    EXPECT_EQ(shown(urls[1]), kPicture + "1") << "the profile's picture stays";
    for (int i = 5; i < 8; ++i) EXPECT_EQ(shown(urls[i]), kPicture + std::to_string(i));
    for (int i : {0, 2, 3, 4}) EXPECT_EQ(shown(urls[i]), "") << i;

    // None of these is 32 lower-case hex digits: a small number, one too large for a signed 64-bit
    // integer, a negative one, and a name of the right length with capitals. Each has to end as a
    // plain 404.
    for (const char* path : {"/pictures/1", "/pictures/12345678901234567890", "/pictures/-1",
                             "/pictures/0123456789abcdef0123456789ABCDEF"}) {
        const auto answer = Client()->Get(path);
        ASSERT_TRUE(answer);
        EXPECT_EQ(answer->status, 404) << path;
    }
}

TEST_F(PublisherPictures, AClientStoresOnlyAFewPicturesBeforeEachFurtherOneWaits) {
    Start();
    // A guest is free to make, so a quota per account alone would let one program fill the disk with new guests.
    int stored = 0;
    std::optional<Answer> refused;
    for (int guest = 0; guest < 12 && !refused; ++guest) {
        const Headers bearer = {{"Authorization", "Bearer " + GuestToken("device-" + std::to_string(guest))}};
        for (int i = 0; i < 4; ++i) {
            const auto upload =
                Client()->Post("/api/v1/user/profile-image", bearer, kPicture, "application/octet-stream");
            ASSERT_TRUE(upload);
            if (upload->status != 200) {
                refused = upload;
                break;
            }
            ++stored;
        }
    }
    ASSERT_TRUE(refused) << stored << " pictures stored";
    // 21 is four pictures from each of five guests and one from a sixth, whose second is refused.
    // That guest had stored only one, so the count runs across accounts.
    EXPECT_EQ(stored, 21);
    EXPECT_EQ(refused->status, 400);
    EXPECT_EQ(ParseJson(refused->body).value_or(Data())["error_code"].AsInt64(), 2010) << refused->body;
}

TEST_F(PublisherPictures, ManyRangesOfAPictureAreNotAnsweredEachInFull) {
    Start();
    const Headers bearer = {{"Authorization", "Bearer " + GuestToken()}};
    const std::string picture = kPicture + std::string(64 * 1024, 'p');
    const auto upload = Client()->Post("/api/v1/user/profile-image", bearer, picture, "application/octet-stream");
    ASSERT_TRUE(upload);
    const std::string url = ParseJson(upload->body).value_or(Data())["data"]["url"].Text();
    const std::string path = url.substr(url.find("/pictures/"));
    // A thousand times the whole picture would be a thousand copies of it, made in memory before any is sent.
    std::string ranges = "bytes=0-";
    // The starting text holds one range and the loop adds 999. HTTP lets a server ignore a Range
    // header, so the whole picture, sent once with status 200, is a valid answer.
    for (int i = 1; i < 1000; ++i) ranges += ",0-";
    const auto many = Client()->Get(path, {{"Range", ranges}});
    ASSERT_TRUE(many);
    EXPECT_EQ(many->status, 200);
    EXPECT_EQ(many->body, picture);
    // One range is still answered as the part asked for.
    const auto one = Client()->Get(path, {{"Range", "bytes=0-7"}});
    ASSERT_TRUE(one);
    EXPECT_EQ(one->status, 206);
    EXPECT_EQ(one->body, kPicture.substr(0, 8));
}

TEST_F(PublisherPictures, AStoreWithCountedPicturesKeepsTheProfilesPicture) {
    DataFolder folder;
    const auto file = folder.Path() / "publisher.db";
    {
        sqlite3* database = nullptr;
        ASSERT_EQ(sqlite3_open(file.string().c_str(), &database), SQLITE_OK);
        // The pictures are addressed by row number here. /pictures/1 is also the start of
        // /pictures/11, so converting the first address by plain text replacement would damage the
        // second.
        sqlite3_exec(database,
                     "CREATE TABLE users (id INTEGER PRIMARY KEY, is_guest INTEGER NOT NULL, nickname TEXT, email "
                     "TEXT, phone TEXT, picture_url TEXT, date_of_birth TEXT, gender TEXT, language TEXT, country "
                     "TEXT, currency TEXT, reg_extra TEXT);"
                     "CREATE TABLE pictures (id INTEGER PRIMARY KEY, user_id INTEGER NOT NULL, bytes BLOB NOT NULL);"
                     "INSERT INTO users (id, is_guest, picture_url) VALUES (1, 0, 'http://127.0.0.1:47610/pictures/1'),"
                     " (2, 0, 'http://127.0.0.1:47610/pictures/11');"
                     "INSERT INTO pictures (id, user_id, bytes) VALUES (1, 1, 'one'), (11, 2, 'eleven');",
                     nullptr, nullptr, nullptr);
        sqlite3_close(database);
    }
    ServerOptions options;
    options.database = file;
    Start(options);
    // The conversion happens during the start, so the server can stop at once, and the file is
    // then read without it running.
    server->Stop();
    sqlite3* database = nullptr;
    ASSERT_EQ(sqlite3_open(file.string().c_str(), &database), SQLITE_OK);
    std::vector<std::string> urls;
    sqlite3_exec(
        database, "SELECT picture_url FROM users ORDER BY id",
        [](void* found, int, char** values, char**) {
            static_cast<std::vector<std::string>*>(found)->push_back(values[0]);
            return 0;
        },
        &urls, nullptr);
    sqlite3_close(database);
    ASSERT_EQ(urls.size(), 2u);
    ASSERT_TRUE(server->Start());
    for (std::size_t i = 0; i < urls.size(); ++i) {
        ASSERT_TRUE(std::regex_match(urls[i], std::regex("http://127\\.0\\.0\\.1:47610/pictures/[0-9a-f]{32}")))
            << urls[i];
        // Only the path is requested. The stored address keeps its host and port 47610 through the
        // conversion, whatever port the server listens on.
        const auto answer = Client()->Get(urls[i].substr(urls[i].find("/pictures/")));
        ASSERT_TRUE(answer);
        EXPECT_EQ(answer->body, i == 0 ? "one" : "eleven");
    }
}

using PublisherPort = PublisherConnectionTest;

TEST_F(PublisherPort, ARestartHasThePortAtOnceAndNoOtherServerSharesIt) {
    Start();
    const int port = server->Port();
    ServerOptions same;
    same.port = port;
    {
        // Clients that hold their connections open past the stop, one between requests and one with an answer
        // unread, and hang up once they see it.
        auto client = Client();
        ASSERT_TRUE(client->Get("/api/v1/games/ping"));
        RawConnection waiting(port);
        ASSERT_TRUE(waiting.Send("GET /api/v1/games/ping HTTP/1.1\r\nHost: " + Host() + "\r\n\r\n"));
        // And one that trickles its request, for a few seconds.
        RawConnection trickling(port);
        std::thread trickle([&] {
            for (int i = 0; i < 30 && trickling.Send("G"); ++i) std::this_thread::sleep_for(100ms);
        });
        std::this_thread::sleep_for(200ms);
        const auto stopping = Clock::now();
        server->Stop();
        // The trickling client could go on for more than two further seconds, so a stop that
        // waited for unfinished requests would exceed this bound.
        EXPECT_LT(Clock::now() - stopping, 1s);
        waiting.ReceiveUntilClosed(2s);
        trickle.join();
    }

    // The side that closes first can leave connections in TCP's TIME_WAIT, and binding the port
    // again then fails unless the listener allows address reuse. Starting right after the stop
    // tests this.
    PublisherServer next(same);
    ASSERT_TRUE(next.Start());
    const auto answer = TestClient(port).Get("/api/v1/games/ping");
    ASSERT_TRUE(answer);
    EXPECT_EQ(answer->status, 200);

    // next is still listening here. A socket option that lets listeners share a port, such as
    // SO_REUSEPORT, could let this start succeed and split the clients between two servers.
    PublisherServer beside(same);
    EXPECT_FALSE(beside.Start()) << "a second server listened on a port in use";
    next.Stop();
}

using PublisherEvents = PublisherConnectionTest;

/// A batch of events that no batch before it holds.
std::string Batch(int client, int number, int events = 20) {
    std::string body;
    for (int i = 0; i < events; ++i) {
        if (i) body += '\n';
        // Doubled braces are fmt's way of writing one. The events stay distinct only while the
        // caller does not repeat a pair of client and number.
        body += fmt::format(R"({{"event_name": "shop_open", "client": {}, "batch": {}, "index": {}, "pad": "{}"}})",
                            client, number, i, std::string(200, 'x'));
    }
    return body;
}

TEST_F(PublisherEvents, ABatchTakesAsLongAtManyStoredEventsAsAtNone) {
    Start();
    auto client = Client();
    int sent = 0;
    // Takes element 20 of the 40 sorted times, so a few slow batches do not decide the result.
    // sent keeps counting across calls, so the second measurement posts new events and not
    // repeats.
    const auto medianBatch = [&] {
        std::vector<double> times;
        for (int i = 0; i < 40; ++i) {
            const auto start = Clock::now();
            const auto answer = client->Post("/api/v1/events", Batch(0, sent++), "application/x-ndjson");
            times.push_back(std::chrono::duration<double, std::milli>(Clock::now() - start).count());
            EXPECT_TRUE(answer && answer->status == 200);
        }
        std::sort(times.begin(), times.end());
        return times[times.size() / 2];
    };
    // Nearly empty, since the measurement itself stores 40 * 20 = 800 events.
    const double empty = medianBatch();
    // Many events from many games, in large batches.
    for (int batch = 0; batch < 40; ++batch) {
        std::string body;
        for (int i = 0; i < 10000; ++i)
            body += fmt::format(R"({{"event_name": "old", "n": {}}})", batch * 10000 + i) + "\n";
        const auto answer = client->Post("/api/v1/events", body, "application/x-ndjson");
        ASSERT_TRUE(answer && answer->status == 200);
    }
    const double many = medianBatch();
    // The limit follows the speed of the machine: a first median of 0.5 ms allows 0.5 * 3 + 1 =
    // 2.5 ms. The added millisecond absorbs noise when the first median is tiny.
    EXPECT_LT(many, empty * 3 + 1) << "median ms per batch: " << empty << " empty, " << many << " at 400,000";
}

} // namespace
} // namespace quellora::publisher
