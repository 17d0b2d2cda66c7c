/*
 * Runs a real PublisherServer inside the test process and speaks to it over loopback sockets, to
 * check the limits that its accounts keep on codes, passwords, tokens and overlong or malformed
 * input. Exchange writes and reads raw HTTP, and the fixture's Send, Post and Login build API
 * requests on top of it and parse the JSON replies. A test changes options first and then calls
 * Start, because the server is built from them there. Codes are read from the server's own outbox,
 * and what is kept on disk is read from its SQLite file over a second connection. Expiry and
 * shut-outs are waited for in real time, so the sleeps and the lifetimes set in options belong
 * together.
 */
#include "engine/base/json.h"
#include "engine/platform/data_folder.h"
#include "publisher/publisher_server.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>

#include <fmt/format.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace quellora::publisher {
namespace {

using namespace std::chrono_literals;

/// One plain HTTP/1.1 exchange on loopback, as any program on this computer could make it.
struct Reply {
    // Stays 0 when no connection was made or the answer was not HTTP/1.1 with a complete head, so
    // a check for a real status fails instead of reading garbage.
    int status = 0;
    std::string head;
    std::string body;
    // Finds the name only right after a line break, so a match inside another header's value does
    // not count. The name is compared with its exact case. A missing header and an empty one both
    // give "", which the tests use to show that no redirect was sent.
    std::string Header(const std::string& name) const {
        const std::string line = "\r\n" + name + ": ";
        const std::size_t at = head.find(line);
        if (at == std::string::npos) return "";
        const std::size_t start = at + line.size();
        return head.substr(start, head.find("\r\n", start) - start);
    }
};

// Sends one request and blocks until the server closes the connection. The headers argument must
// be whole lines, each ending in CRLF, or be empty, since it is pasted straight in before
// Content-Length.
Reply Exchange(int port, const std::string& method, const std::string& target, const std::string& headers,
               const std::string& body = "") {
    const int connection = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(static_cast<std::uint16_t>(port));
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    Reply reply;
    if (connect(connection, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) {
        close(connection);
        return reply;
    }
    // Connection: close is what ends the read loop below: the reply's own length is never parsed,
    // so on a connection kept open recv would go on waiting after the last byte.
    const std::string request = fmt::format("{} {} HTTP/1.1\r\nHost: 127.0.0.1:{}\r\nConnection: close\r\n{}"
                                            "Content-Length: {}\r\n\r\n",
                                            method, target, port, headers, body.size()) +
                                body;
    // send may take only part of a large request, so the rest is offered again from where it
    // stopped. A server may refuse a huge body and close before reading it all; MSG_NOSIGNAL then
    // turns the SIGPIPE that would kill the test process into an error, and the loop goes on to
    // read whatever reply has arrived.
    for (std::size_t sent = 0; sent < request.size();) {
        const ssize_t n = send(connection, request.data() + sent, request.size() - sent, MSG_NOSIGNAL);
        if (n <= 0) break;
        sent += static_cast<std::size_t>(n);
    }
    std::string answer;
    char buffer[65536];
    // Zero means that the server closed and a negative value that the read failed; both end the
    // answer, and the bytes received so far are kept.
    for (ssize_t n; (n = recv(connection, buffer, sizeof buffer, 0)) > 0;) answer.append(buffer, n);
    close(connection);
    const std::size_t end = answer.find("\r\n\r\n");
    if (answer.rfind("HTTP/1.1 ", 0) != 0 || end == std::string::npos) return reply;
    // "HTTP/1.1 " is nine characters long, so the three digits of the status start at index 9:
    // "HTTP/1.1 404 Not Found" gives 404.
    reply.status = std::stoi(answer.substr(9, 3));
    // The head keeps the CRLF of its last header line, so that Header finds an end for that one
    // too. The body starts after all four bytes of the blank line.
    reply.head = answer.substr(0, end + 2);
    reply.body = answer.substr(end + 4);
    return reply;
}

// Percent-encodes every byte except letters, digits and - . _ ~, so that a whole URL can be one
// query value: "/" becomes %2F and the byte 0x80 becomes %80. The loop takes unsigned char because
// std::isalnum is undefined for negative values and a signed byte would be formatted with a minus
// sign.
std::string Encoded(const std::string& text) {
    std::string encoded;
    for (const unsigned char c : text) {
        if (std::isalnum(c) || c == '-' || c == '.' || c == '_' || c == '~') {
            encoded += static_cast<char>(c);
        } else {
            encoded += fmt::format("%{:02X}", c);
        }
    }
    return encoded;
}

struct Answer {
    int status = 0;
    Data body;
    // Gives 0 when the reply is no map or has no error_code, so a success and an unreadable reply
    // look alike here; tests that need a success check status. In these tests 2001 answers a
    // failed sign-in, 2003 an address already taken, 2004 one without an account, 2010 a shut-out
    // or busy server, 2022 a wrong, void or expired code, 3002 an invalid field and 3003 a token
    // that does not count.
    std::int64_t ErrorCode() const {
        return body.IsMap() && body.Find("error_code") ? body["error_code"].AsInt64() : 0;
    }
    // The reference points into this Answer. Taken from a temporary, as in
    // Post(...).Result()["id"], it has to be copied into a Data before the statement ends.
    const Data& Result() const { return body["data"]; }
};

/// The server's accounts as another program on this computer reaches them: plain requests on loopback.
class PublisherAccounts : public testing::Test {
protected:
    // Only fills in options and leaves the server unstarted, so that a test can still shorten a
    // lifetime or name an outbox file. As the port is given as 0, requests ask server->Port() for
    // the real one.
    void SetUp() override {
        options.port = 0;
        options.database = folder.Path() / "publisher.db";
    }
    void TearDown() override {
        // The pointer is null when a test ended before Start or had reset the server itself.
        if (server) server->Stop();
    }
    void Start() {
        // Building from the current options means that a second call opens the same database file
        // again, which the test of an old store uses to go through a restart.
        server = std::make_unique<PublisherServer>(options);
        ASSERT_TRUE(server->Start());
    }

    // Sends the body only with POST; for GET and DELETE the argument is ignored and stands there
    // to reach the token after it. The path has no leading slash, as it is joined to "/api/v1/".
    // Each call opens its own connection and changes nothing in the fixture, which is why the
    // burst tests can call it from many threads.
    Answer Send(const std::string& method, const std::string& path, const Data& body = Data::Map(),
                const std::string& token = "") const {
        std::string headers = "X-BUNDLE-ID: com.tovanel.quellora\r\n";
        if (!token.empty()) headers += "Authorization: Bearer " + token + "\r\n";
        const bool posted = method == "POST";
        if (posted) headers += "Content-Type: application/json\r\n";
        const Reply reply = Exchange(server->Port(), method, "/api/v1/" + path, headers, posted ? WriteJson(body) : "");
        // A reply that is not JSON becomes an empty Data, so a broken answer shows up as a failed
        // expectation in the test and not as a crash here.
        return {reply.status, ParseJson(reply.body).value_or(Data())};
    }
    Answer Post(const std::string& path, const Data& body, const std::string& token = "") const {
        return Send("POST", path, body, token);
    }

    static Data Body(std::initializer_list<std::pair<const char*, Data>> members) {
        Data body = Data::Map();
        for (const auto& [name, value] : members) body.Set(name, value);
        return body;
    }
    // Takes the newest message whoever it was sent to, so it has to be read after the request that
    // sends the code and before the next one that sends any. The outbox must not be empty, since
    // back() on an empty container is undefined.
    std::string LastCode() const { return server->Outbox().back().code; }
    /// A code that is not the one sent.
    static std::string WrongCode(const std::string& code, int n) {
        // Each n gives another six-digit guess: 3 becomes "000003". If that happens to be the real
        // code the answer is "999999", which then cannot be the real one, as the code is "000003".
        std::string wrong = fmt::format("{:06}", n);
        return wrong == code ? "999999" : wrong;
    }

    /// Registers an e-mail account through its code, and answers its token.
    std::string Register(const std::string& email, const std::string& password) {
        // The first request sends the code and names its id, and the second trades both for a
        // token. The code sent here counts toward what the address may be sent, which the test of
        // sending limits relies on. The checks are EXPECT because the fatal ASSERT works only in
        // functions that return void.
        const Answer asked = Post("auth/email/register", Body({{"cred_key", email}, {"cred_secret", password}}));
        EXPECT_EQ(asked.status, 200) << WriteJson(asked.body);
        const Answer verified =
            Post("auth/email/verify-registration",
                 Body({{"id", asked.Result()["id"]}, {"code", LastCode()}, {"no_bind_guest", true}}));
        EXPECT_EQ(verified.status, 200) << WriteJson(verified.body);
        return verified.Result()["access_token"].Text();
    }
    Answer Login(const std::string& email, const std::string& password) const {
        return Post("auth/email/login", Body({{"cred_key", email}, {"cred_secret", password}}));
    }

    /// Whether any text in any table of the store holds the needle.
    bool StoreHolds(const std::string& needle) const {
        // Opens its own read-only connection, so it can look while the server is running. It
        // compares exact bytes within one column, so a secret that is kept only as a hash is not
        // found.
        sqlite3* database = nullptr;
        sqlite3_open_v2(options.database.c_str(), &database, SQLITE_OPEN_READONLY, nullptr);
        // The names are collected before any table is read, because the same statement variable is
        // used again for each table.
        std::vector<std::string> tables;
        sqlite3_stmt* statement = nullptr;
        sqlite3_prepare_v2(database, "SELECT name FROM sqlite_master WHERE type = 'table'", -1, &statement, nullptr);
        while (sqlite3_step(statement) == SQLITE_ROW)
            tables.emplace_back(reinterpret_cast<const char*>(sqlite3_column_text(statement, 0)));
        sqlite3_finalize(statement);
        bool found = false;
        for (const std::string& table : tables) {
            // A table name cannot be bound as a parameter, so it is put into the text in quotes.
            sqlite3_prepare_v2(database, ("SELECT * FROM \"" + table + "\"").c_str(), -1, &statement, nullptr);
            while (!found && sqlite3_step(statement) == SQLITE_ROW) {
                for (int column = 0; column < sqlite3_column_count(statement); ++column) {
                    // Asking for the blob before its length is the order SQLite wants, since the
                    // first call may convert the value. NULL and zero-length values come back as a
                    // null pointer, which std::string must not be given, hence the "". With the
                    // length passed along, bytes after a NUL are searched too.
                    const auto* bytes = static_cast<const char*>(sqlite3_column_blob(statement, column));
                    const std::string text(bytes ? bytes : "", sqlite3_column_bytes(statement, column));
                    if (text.find(needle) != std::string::npos) found = true;
                }
            }
            sqlite3_finalize(statement);
        }
        sqlite3_close(database);
        return found;
    }

    // Members are destroyed in reverse order, so the server goes before the folder that its
    // database lies in. Keep the folder declared first.
    DataFolder folder;
    ServerOptions options;
    std::unique_ptr<PublisherServer> server;
};

TEST_F(PublisherAccounts, EveryKindOfCodeIsVoidAfterFiveWrongTries) {
    Start();
    const std::string owner = Register("owner@example.com", "secret1");
    // One way of asking for a code and one of spending it. ask returns the id of the new request,
    // and check tries a code against that id, so that a single loop can hold all the flows to the
    // same rule.
    struct Flow {
        const char* name;
        std::function<Data()> ask;
        std::function<Answer(const Data& id, const std::string& code)> check;
    };
    const std::vector<Flow> flows = {
        {"registration",
         [&] {
             return Post("auth/email/register", Body({{"cred_key", "new@example.com"}, {"cred_secret", "secret1"}}))
                 .Result()["id"];
         },
         [&](const Data& id, const std::string& code) {
             return Post("auth/email/verify-registration", Body({{"id", id}, {"code", code}, {"no_bind_guest", true}}));
         }},
        // Asked for someone else's address: the code must not be found by trying.
        {"password reset",
         [&] {
             return Post("auth/email/reset-password", Body({{"cred_key", "owner@example.com"}})).Result()["id"];
         },
         [&](const Data& id, const std::string& code) {
             return Post("auth/email/verify-reset-password",
                         Body({{"id", id}, {"code", code}, {"new_password", "taken-over"}}));
         }},
        {"phone number",
         [&] {
             return Post("auth/email/register-phone-number", Body({{"phone_number", "+62 812 3456"}})).Result()["id"];
         },
         [&](const Data& id, const std::string& code) {
             return Post("auth/email/verify-phone-number-registration", Body({{"id", id}, {"code", code}}));
         }},
        {"link",
         [&] {
             // Linking adds an address to an account that is signed in, so both of its steps carry
             // the owner's token, unlike the other three flows.
             return Post("auth/email/link", Body({{"cred_key", "second@example.com"}, {"cred_secret", "secret2"}}),
                         owner)
                 .Result()["id"];
         },
         [&](const Data& id, const std::string& code) {
             return Post("auth/email/verify-link", Body({{"id", id}, {"code", code}}), owner);
         }},
    };
    for (const Flow& flow : flows) {
        SCOPED_TRACE(flow.name);
        const Data id = flow.ask();
        // A null id means that the request itself was refused; the checks below would then be
        // refused for a reason that has nothing to do with the tries.
        ASSERT_FALSE(id.IsNull());
        const std::string code = LastCode();
        // Five wrong tries use the code up, and the sixth, with the right code, gets the same
        // 2022. The caller therefore cannot tell from the answer that the code was right but void.
        for (int n = 0; n < 5; ++n) EXPECT_EQ(flow.check(id, WrongCode(code, n)).ErrorCode(), 2022);
        const Answer right = flow.check(id, code);
        EXPECT_EQ(right.status, 400);
        EXPECT_EQ(right.ErrorCode(), 2022);
    }
    // The reset was never made: the old password still signs in, the attacker's does not.
    EXPECT_EQ(Login("owner@example.com", "secret1").status, 200);
    EXPECT_EQ(Login("owner@example.com", "taken-over").ErrorCode(), 2001);
}

TEST_F(PublisherAccounts, AnAddressWhoseCodesAreGuessedAtIsShutOutAcrossNewCodes) {
    Start();
    Register("owner@example.com", "secret1");
    const auto reset = [&] {
        return Post("auth/email/reset-password", Body({{"cred_key", "owner@example.com"}})).Result()["id"];
    };
    const auto check = [&](const Data& id, const std::string& code) {
        return Post("auth/email/verify-reset-password",
                    Body({{"id", id}, {"code", code}, {"new_password", "x-secret"}}));
    };
    // Two codes guessed at until void, then a third: a new code brings no new tries for the address.
    for (int round = 0; round < 2; ++round) {
        // Each round uses up one code with five wrong tries, which makes ten for the address.
        // LastCode stays the same within a round, because checking a code sends no new one.
        const Data id = reset();
        for (int n = 0; n < 5; ++n) check(id, WrongCode(LastCode(), n));
    }
    const Data id = reset();
    const std::string code = LastCode();
    // The eleventh wrong try is still answered as a wrong code, but it is the one that shuts the
    // address out. The right code straight after it gets 2010 and not 2022: it was turned away
    // without being judged.
    EXPECT_EQ(check(id, WrongCode(code, 7)).ErrorCode(), 2022);
    const Answer right = check(id, code);
    EXPECT_EQ(right.status, 400);
    EXPECT_EQ(right.ErrorCode(), 2010) << WriteJson(right.body);
    // Once the shut-out is over, the code that was never guessed at works.
    std::this_thread::sleep_for(2100ms);
    EXPECT_EQ(check(id, code).status, 200);
}

TEST_F(PublisherAccounts, ACodeExpires) {
    // Must come before Start. The sleep of 1.2 seconds below then outlasts the lifetime of one
    // second by a small margin.
    options.codeLifetime = 1s;
    Start();
    const Answer asked =
        Post("auth/email/register", Body({{"cred_key", "late@example.com"}, {"cred_secret", "secret1"}}));
    const std::string code = LastCode();
    std::this_thread::sleep_for(1200ms);
    const Answer late = Post("auth/email/verify-registration",
                             Body({{"id", asked.Result()["id"]}, {"code", code}, {"no_bind_guest", true}}));
    EXPECT_EQ(late.status, 400);
    EXPECT_EQ(late.ErrorCode(), 2022);
}

TEST_F(PublisherAccounts, TokensAreKeptAsHashesAndAPasswordResetEndsThem) {
    Start();
    const std::string registered = Register("owner@example.com", "secret1");
    // Signing in gives a second token beside the one from the registration. The reset has to end
    // both, not only the latest.
    const std::string token = Login("owner@example.com", "secret1").Result()["access_token"].Text();
    ASSERT_EQ(token.size(), 48u);
    EXPECT_FALSE(StoreHolds(token));
    EXPECT_FALSE(StoreHolds(registered));

    // A reset signs out every token of the account; the one that it hands out works.
    const Data id = Post("auth/email/reset-password", Body({{"cred_key", "owner@example.com"}})).Result()["id"];
    const Answer reset =
        Post("auth/email/verify-reset-password", Body({{"id", id}, {"code", LastCode()}, {"new_password", "secret2"}}));
    ASSERT_EQ(reset.status, 200) << WriteJson(reset.body);
    for (const std::string& old : {registered, token}) {
        const Answer profile = Send("GET", "user/profile", Data::Map(), old);
        EXPECT_EQ(profile.status, 401);
        EXPECT_EQ(profile.ErrorCode(), 3003);
    }
    EXPECT_EQ(Send("GET", "user/profile", Data::Map(), reset.Result()["access_token"].Text()).status, 200);
}

TEST_F(PublisherAccounts, ATokenEndsWithItsLifetime) {
    options.tokenLifetime = 1s;
    Start();
    const std::string token =
        Post("auth/guest/login", Body({{"device_id", "device-1"}, {"bundle_id", "com.tovanel.quellora"}}))
            .Result()["access_token"]
            .Text();
    // Shows that the token is good while it is young, so that the refusal after the sleep can only
    // come from its age. This request has to arrive within the one-second lifetime.
    EXPECT_EQ(Send("GET", "user/profile", Data::Map(), token).status, 200);
    std::this_thread::sleep_for(1100ms);
    // Past its lifetime a token is refused as any unknown one, for the exchange too.
    EXPECT_EQ(Send("GET", "user/profile", Data::Map(), token).ErrorCode(), 3003);
    // If the exchange still took an expired token, its holder could trade it for a new one and the
    // lifetime would mean nothing.
    EXPECT_EQ(
        Post("auth/token-exchange", Body({{"next_bundle_id", "com.tovanel.quellora"}, {"init_player", true}}), token)
            .ErrorCode(),
        3003);
}

TEST_F(PublisherAccounts, ADeletedAccountSignsInNoMoreAndItsDataAreGone) {
    Start();
    const std::string token = Register("leaving@example.com", "secret1");
    ASSERT_EQ(
        Post("user/profile", Body({{"nickname", "Leaving Lestari"}, {"date_of_birth", "1990-04-05"}}), token).status,
        200);
    // The eight bytes of the PNG signature make the upload look like a picture, and the plain text
    // after them is a marker that can be searched for in the store later.
    const std::string png = std::string("\x89PNG\r\n\x1a\n", 8) + "picture-bytes-of-lestari";
    // Goes through Exchange directly, because Send posts nothing but JSON.
    const Reply uploaded =
        Exchange(server->Port(), "POST", "/api/v1/user/profile-image",
                 "Authorization: Bearer " + token + "\r\nContent-Type: application/octet-stream\r\n", png);
    ASSERT_EQ(uploaded.status, 200);
    // The hash has to be read before the account is deleted, so that its absence can be checked
    // afterwards. The store holds just one e-mail credential at this point, so the first row is
    // the right one.
    const std::string hash = [&] {
        sqlite3* database = nullptr;
        sqlite3_open_v2(options.database.c_str(), &database, SQLITE_OPEN_READONLY, nullptr);
        sqlite3_stmt* statement = nullptr;
        sqlite3_prepare_v2(database, "SELECT password_hash FROM credentials WHERE provider = 'email'", -1, &statement,
                           nullptr);
        sqlite3_step(statement);
        std::string text = reinterpret_cast<const char*>(sqlite3_column_text(statement, 0));
        sqlite3_finalize(statement);
        sqlite3_close(database);
        return text;
    }();

    ASSERT_EQ(Send("DELETE", "players/destroy", Data::Map(), token).status, 200);
    // After the deletion a sign-in is answered with 2001, just as for an address that never had an
    // account.
    EXPECT_EQ(Login("leaving@example.com", "secret1").ErrorCode(), 2001);
    EXPECT_EQ(Send("GET", "user/profile", Data::Map(), token).ErrorCode(), 3003);
    EXPECT_EQ(Post("auth/email/reset-password", Body({{"cred_key", "leaving@example.com"}})).ErrorCode(), 2004);
    for (const std::string& kept : {std::string("leaving@example.com"), std::string("Leaving Lestari"),
                                    std::string("1990-04-05"), hash, std::string("picture-bytes-of-lestari")}) {
        EXPECT_FALSE(StoreHolds(kept)) << kept;
    }
    // The address is free again, for a new account with a new id.
    const std::string again = Register("leaving@example.com", "secret1");
    // The nickname set before the deletion does not come back with the address, so nothing of the
    // old profile was attached to the new account.
    EXPECT_TRUE(Send("GET", "user/profile", Data::Map(), again).Result()["nickname"].IsNull());
}

TEST_F(PublisherAccounts, PasswordGuessesAreShutOutAndAnUnknownAddressAnswersAsSlowly) {
    Start();
    Register("owner@example.com", "secret1");
    // Makes one wrong guess and returns how many milliseconds the answer took. Each call for the
    // owner also counts toward the shut-out tested further down.
    const auto timed = [&](const std::string& email) {
        const auto start = std::chrono::steady_clock::now();
        EXPECT_EQ(Login(email, "wrong-guess").ErrorCode(), 2001);
        return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    };
    std::vector<double> known, unknown;
    // Known and unknown addresses take turns, so that a busy moment on the machine slows both.
    // Each unknown address is used once and so stays far from a limit of its own.
    for (int n = 0; n < 4; ++n) {
        known.push_back(timed("owner@example.com"));
        unknown.push_back(timed(fmt::format("nobody{}@example.com", n)));
    }
    std::sort(known.begin(), known.end());
    std::sort(unknown.begin(), unknown.end());
    // Compares the second fastest known time with the second slowest unknown one, which leaves
    // room for an outlier on each side. With known[1] at 60 ms, unknown[2] must be above 20 ms; a
    // server that skipped the password work for unknown addresses would answer far sooner.
    EXPECT_GT(unknown[2], known[1] / 3) << "known " << known[1] << " ms, unknown " << unknown[2] << " ms";

    // The fifth wrong guess is the last free one; after the sixth even the right password waits.
    EXPECT_EQ(Login("owner@example.com", "wrong-guess").ErrorCode(), 2001);
    // The sixth wrong guess for the owner, after four in the timing loop and one above. It is
    // still judged, and only the sign-in after it meets the shut-out.
    EXPECT_EQ(Login("owner@example.com", "wrong-guess").ErrorCode(), 2001);
    const Answer shut = Login("owner@example.com", "secret1");
    EXPECT_EQ(shut.status, 400);
    EXPECT_EQ(shut.ErrorCode(), 2010);
    std::this_thread::sleep_for(1100ms);
    EXPECT_EQ(Login("owner@example.com", "secret1").status, 200);
}

TEST_F(PublisherAccounts, GuessesSentAllAtOnceGetNoMoreTries) {
    Start();
    Register("owner@example.com", "secret1");
    std::atomic<int> wrong = 0, shut = 0;
    std::vector<std::thread> guessers;
    for (int n = 0; n < 12; ++n) {
        guessers.emplace_back([&, n] {
            const std::int64_t code = Login("owner@example.com", fmt::format("guess-{}", n)).ErrorCode();
            // The threads share only these two atomic counters; the vector is touched by the main
            // thread alone.
            if (code == 2001) ++wrong;
            if (code == 2010) ++shut;
        });
    }
    for (std::thread& guesser : guessers) guesser.join();
    // Five free guesses, and at most one more for each of the two that can be checked at once.
    EXPECT_LE(wrong, 7);
    // Together the two counts must cover all twelve requests. A dropped connection or another
    // error would count in neither and so cannot pass for a shut-out.
    EXPECT_EQ(wrong + shut, 12);
    EXPECT_EQ(Login("owner@example.com", "secret1").ErrorCode(), 2010);
}

TEST_F(PublisherAccounts, AddressLookupsSentAllAtOnceGetNoMoreAnswers) {
    Start();
    Register("owner@example.com", "secret1");
    Register("other@example.com", "secret1");
    // Each answer tells whether an address has an account; sent at once they must not outrun the count.
    const std::string otherToken = Login("other@example.com", "secret1").Result()["access_token"].Text();
    std::atomic<int> told = 0, shut = 0;
    std::vector<std::thread> askers;
    for (int n = 0; n < 32; ++n) {
        askers.emplace_back([&, n] {
            // Odd threads try to register the taken address and even ones to link it to another
            // account. Both ways reveal that it is taken, so the limit below is on the two
            // together, not on each.
            const Answer answer =
                n % 2
                    ? Post("auth/email/register", Body({{"cred_key", "owner@example.com"}, {"cred_secret", "secret1"}}))
                    : Post("auth/email/link", Body({{"cred_key", "owner@example.com"}, {"cred_secret", "secret1"}}),
                           otherToken);
            if (answer.ErrorCode() == 2003) ++told;
            if (answer.ErrorCode() == 2010) ++shut;
        });
    }
    for (std::thread& asker : askers) asker.join();
    // Ten free answers and the one that shuts the client out, as when they come one by one.
    EXPECT_LE(told, 11);
    // Every one of the 32 requests was either told about the address or shut out, so the low
    // number of answers does not come from failed requests.
    EXPECT_EQ(told + shut, 32);
}

TEST_F(PublisherAccounts, AStoreFromBeforeTokensWereHashedKeepsItsPlayersSignedIn) {
    Start();
    const Answer guest =
        Post("auth/guest/login", Body({{"device_id", "device-1"}, {"bundle_id", "com.tovanel.quellora"}}));
    // A reference into guest, which therefore has to stay alive until the SQL below has been built
    // from it.
    const Data& player = guest.Result()["player"];
    // The server is stopped and destroyed before the file is changed, so that the new one reads
    // the altered store from the start.
    server->Stop();
    server.reset();
    const std::string token = "0123456789abcdef0123456789abcdef0123456789abcdef";
    sqlite3* database = nullptr;
    sqlite3_open(options.database.c_str(), &database);
    // Rebuilds the older layout, with a tokens table that holds the token as plain text, and
    // empties access_tokens. The request after the restart can then succeed only if the server
    // takes over the row from the old table. The row uses the ids of the guest who just signed in,
    // so it points at a player that exists.
    const std::string old = fmt::format(
        "DELETE FROM access_tokens; CREATE TABLE tokens (token TEXT PRIMARY KEY, user_id INTEGER NOT NULL, player_id "
        "INTEGER, credential_id INTEGER NOT NULL, game_id INTEGER NOT NULL); INSERT INTO tokens VALUES ('{}', {}, {}, "
        "1, {});",
        token, player["user_id"].AsInt64(), player["id"].AsInt64(), player["game_id"].AsInt64());
    ASSERT_EQ(sqlite3_exec(database, old.c_str(), nullptr, nullptr, nullptr), SQLITE_OK);
    sqlite3_close(database);

    Start();
    EXPECT_EQ(Send("GET", "user/profile", Data::Map(), token).status, 200);
    // Taking the token over must also remove its plain text, from the old table as well as the
    // new.
    EXPECT_FALSE(StoreHolds(token));
}

TEST_F(PublisherAccounts, AClientGuessingAcrossManyAddressesIsShutOut) {
    Start();
    Register("owner@example.com", "secret1");
    // One guess for each of 21 addresses leaves every address far below its own limit, so it is
    // the count for the client that refuses the owner's right password next.
    for (int n = 0; n < 21; ++n) Login(fmt::format("sprayed{}@example.com", n), "123456");
    EXPECT_EQ(Login("owner@example.com", "secret1").ErrorCode(), 2010);
    // Asking whether addresses have accounts is slowed the same way.
    for (int n = 0; n < 11; ++n) Post("auth/email/reset-password", Body({{"cred_key", fmt::format("who{}@x.io", n)}}));
    EXPECT_EQ(Post("auth/email/reset-password", Body({{"cred_key", "owner@example.com"}})).ErrorCode(), 2010);
}

TEST_F(PublisherAccounts, PasswordWorkDoesNotHoldUpOtherRequests) {
    Start();
    Register("owner@example.com", "secret1");
    std::atomic<bool> done = false;
    std::vector<std::thread> guessers;
    // More sign-ins at once than the server has threads to answer with.
    for (int n = 0; n < 24; ++n) {
        guessers.emplace_back([&] {
            while (!done) Login("owner@example.com", "secret1");
        });
    }
    // Gives the sign-in threads time to fill the server before the first measurement.
    std::this_thread::sleep_for(200ms);
    std::vector<double> times;
    for (int n = 0; n < 40; ++n) {
        const auto start = std::chrono::steady_clock::now();
        // EXPECT and not ASSERT while the threads run: an ASSERT would return from the test at
        // once, and destroying a thread that has not been joined ends the whole process.
        EXPECT_EQ(Send("GET", "games/init").status, 200);
        times.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
        std::this_thread::sleep_for(10ms);
    }
    // Has to be set before the joins, since the threads sign in over and over until they see it.
    done = true;
    for (std::thread& guesser : guessers) guesser.join();
    std::sort(times.begin(), times.end());
    // Of the 40 sorted times this takes the one at index 20, so a few slow answers on a loaded
    // machine do not fail the test, while a general hold-up does.
    EXPECT_LT(times[times.size() / 2], 30.0) << "median games/init " << times[times.size() / 2] << " ms";
}

TEST_F(PublisherAccounts, OverlongFieldsAreRefusedAsInvalid) {
    Start();
    const std::string token = Register("owner@example.com", "secret1");
    const std::string huge(10 * 1024 * 1024, 'n');
    struct Case {
        const char* path;
        const char* field;
        std::string value;
        bool refused;
    };
    // The values sit close to the limits where they can: a nickname of 65 characters is refused
    // and one of 64 taken, and for players/sync a name of 129 is refused and a role id of 128
    // taken.
    const std::vector<Case> cases = {
        {"user/profile", "nickname", huge, true},
        {"user/profile", "nickname", std::string(65, 'n'), true},
        // Characters count, not bytes: 64 two-byte letters are a nickname of 64.
        {"user/profile", "nickname",
         [] {
             std::string text;
             for (int n = 0; n < 64; ++n) text += "\xC3\xA9";
             return text;
         }(),
         false},
        {"user/profile", "country", std::string(17, 'I'), true},
        {"user/profile", "picture_url", "http://127.0.0.1/" + std::string(3000, 'p'), true},
        {"players/sync", "ingame_username", std::string(129, 'u'), true},
        {"players/sync", "ingame_role_id", std::string(128, 'r'), false},
    };
    for (const Case& item : cases) {
        SCOPED_TRACE(std::string(item.path) + " " + item.field + " of " + std::to_string(item.value.size()));
        Data body = Data::Map();
        body.Set(item.field, item.value);
        const Answer answer = Post(item.path, body, token);
        if (item.refused) {
            // A body too large to be read at all may be refused before the field is looked at, as too large.
            if (item.value.size() < 64 * 1024 || answer.status != 413) EXPECT_EQ(answer.status, 400);
            // The error code is 3002 whichever status came back. A short value, such as the 65
            // letters, must get 400; only one of 64 KiB or more may get 413 instead.
            EXPECT_EQ(answer.ErrorCode(), 3002);
        } else {
            EXPECT_EQ(answer.status, 200);
        }
    }
    const Answer profile = Send("GET", "user/profile", Data::Map(), token);
    // The 64 two-byte letters come back as 128 bytes, so the one accepted nickname was stored
    // whole. The country stays null, which shows that a refused value is not shortened and kept.
    EXPECT_EQ(profile.Result()["nickname"].Text().size(), 128u);
    EXPECT_TRUE(profile.Result()["country"].IsNull());
    EXPECT_EQ(Post("auth/email/register",
                   Body({{"cred_key", std::string(300, 'a') + "@example.com"}, {"cred_secret", "secret1"}}))
                  .ErrorCode(),
              3002);
}

TEST_F(PublisherAccounts, ATextWithANulOrBrokenUtf8IsRefusedNotCut) {
    Start();
    const std::string token = Register("owner@example.com", "secret1");
    // The length is given because a string built from the bare literal would end at the NUL and be
    // empty.
    const std::string nul("\0", 1);
    // Cut at its NUL, each of these would be the owner's address under a name of its own: its guesses and its codes
    // would escape the address's count.
    for (int n = 0; n < 7; ++n) {
        SCOPED_TRACE(n);
        const std::string disguised = "owner@example.com" + nul + std::to_string(n);
        EXPECT_EQ(Login(disguised, "wrong-guess").ErrorCode(), 3002);
        EXPECT_EQ(Post("auth/email/reset-password", Body({{"cred_key", disguised}})).ErrorCode(), 3002);
    }
    // The owner's address has had seven disguised guesses, more than the six that shut an address
    // out. That the right password works at once shows that they were refused before they reached
    // its count.
    EXPECT_EQ(Login("owner@example.com", "secret1").status, 200);
    struct Case {
        const char* path;
        const char* field;
        std::string value;
    };
    const std::vector<Case> cases = {
        {"user/profile", "nickname", "Ann" + nul + "hidden"},
        {"players/sync", "ingame_username", "Ann" + nul},
        {"auth/guest/login", "bundle_id", "com.tovanel.quellora" + nul + "other"},
    };
    for (const Case& item : cases) {
        SCOPED_TRACE(std::string(item.path) + " " + item.field);
        // Holds all that the guest login needs, so that there the field set next is the only
        // reason to refuse. The other two paths get the same body and are judged by their own
        // field.
        Data body = Body({{"device_id", "device-1"}, {"bundle_id", "com.tovanel.quellora"}});
        body.Set(item.field, item.value);
        const Answer answer = Post(item.path, body, token);
        EXPECT_EQ(answer.status, 400);
        EXPECT_EQ(answer.ErrorCode(), 3002);
    }
    // Had the nickname been cut at its NUL, "Ann" would be stored here.
    EXPECT_TRUE(Send("GET", "user/profile", Data::Map(), token).Result()["nickname"].IsNull());
    // Bytes that are no UTF-8 count as no characters: a name of thousands would pass a limit of 64.
    const std::string broken(1000, '\x80');
    const Reply consent = Exchange(server->Port(), "GET",
                                   "/consent/google/allow?state=s1&name=" + Encoded(broken) +
                                       "&redirect_uri=" + Encoded(server->Origin() + "/api/v1/auth/google/code"),
                                   "");
    EXPECT_EQ(consent.status, 400);
    EXPECT_EQ(consent.Header("Location"), "");
    const Reply login = Exchange(server->Port(), "POST", "/api/v1/auth/guest/login",
                                 "X-BUNDLE-ID: " + broken + "\r\nContent-Type: application/json\r\n",
                                 R"({"device_id": "device-2", "bundle_id": "com.tovanel.quellora"})");
    EXPECT_EQ(login.status, 200) << "the guest login names its game in its body";
    // The same broken header as above, but this body does not name the game, so the header is
    // needed and the request is refused even though the password is right.
    EXPECT_EQ(Exchange(server->Port(), "POST", "/api/v1/auth/email/login",
                       "X-BUNDLE-ID: " + broken + "\r\nContent-Type: application/json\r\n",
                       R"({"cred_key": "owner@example.com", "cred_secret": "secret1"})")
                  .status,
              400);
}

TEST_F(PublisherAccounts, ABoundGuestsOldTokenActsNoMore) {
    Start();
    const Answer guestLogin =
        Post("auth/guest/login", Body({{"device_id", "device-1"}, {"bundle_id", "com.tovanel.quellora"}}));
    const std::string guest = guestLogin.Result()["access_token"].Text();
    const std::int64_t guestPlayer = guestLogin.Result()["player"]["id"].AsInt64();
    // An account that plays another of the publisher's games only, so that the guest's player moves to it.
    const auto inOther = [&](const std::string& path, const Data& body) {
        const Reply reply =
            Exchange(server->Port(), "POST", "/api/v1/" + path,
                     "X-BUNDLE-ID: com.tovanel.other\r\nContent-Type: application/json\r\n", WriteJson(body));
        return Answer{reply.status, ParseJson(reply.body).value_or(Data())};
    };
    const Data id =
        inOther("auth/email/register", Body({{"cred_key", "owner@example.com"}, {"cred_secret", "secret1"}}))
            .Result()["id"];
    ASSERT_EQ(
        inOther("auth/email/verify-registration", Body({{"id", id}, {"code", LastCode()}, {"no_bind_guest", true}}))
            .status,
        200);
    // As the SDK binds: the account's token, asked for by the guest, then the bind.
    const Answer target =
        Post("auth/email/login",
             Body({{"cred_key", "owner@example.com"}, {"cred_secret", "secret1"}, {"no_bind_guest", true}}), guest);
    ASSERT_EQ(target.status, 200);
    // The guest is named in the body and the account by its bearer token. The bind hands out a
    // further token, and the checks below use that one for the account.
    const Answer bound = Post("auth/bind", Body({{"guest_token", guest}}), target.Result()["access_token"].Text());
    ASSERT_EQ(bound.status, 200) << WriteJson(bound.body);
    const std::string account = bound.Result()["access_token"].Text();
    // The same id shows that the guest's own player was moved and no new one made.
    ASSERT_EQ(bound.Result()["player"]["id"].AsInt64(), guestPlayer);
    // The guest's player is the account's now: the guest's old token neither reads it nor deletes it.
    EXPECT_EQ(Send("GET", "user/profile", Data::Map(), guest).ErrorCode(), 3003);
    EXPECT_EQ(Post("players/sync", Body({{"ingame_username", "hijacked"}}), guest).ErrorCode(), 3003);
    EXPECT_EQ(Send("DELETE", "players/destroy", Data::Map(), guest).ErrorCode(), 3003);
    EXPECT_EQ(Post("auth/bind", Body({{"guest_token", guest}}), account).ErrorCode(), 3003);
    // Asks for the player with the account's token after the guest's attempts. The same id shows
    // that the delete did nothing, and the null username that the sync wrote nothing.
    const Answer after =
        Post("auth/token-exchange", Body({{"next_bundle_id", "com.tovanel.quellora"}, {"init_player", true}}), account);
    ASSERT_EQ(after.status, 200);
    EXPECT_EQ(after.Result()["player"]["id"].AsInt64(), bound.Result()["player"]["id"].AsInt64());
    EXPECT_TRUE(after.Result()["player"]["username"].IsNull());
}

TEST_F(PublisherAccounts, AResetCodeIsNotSpentWhenThePasswordWorkIsBusy) {
    Start();
    Register("owner@example.com", "secret1");
    Register("busy@example.com", "secret1");
    // The code is asked for before the load begins, so that only spending it competes with the
    // sign-ins.
    const Data id = Post("auth/email/reset-password", Body({{"cred_key", "owner@example.com"}})).Result()["id"];
    const std::string code = LastCode();
    std::atomic<bool> done = false;
    std::vector<std::thread> signIns;
    for (int n = 0; n < 12; ++n) {
        signIns.emplace_back([&] {
            while (!done) Login("busy@example.com", "secret1");
        });
    }
    std::this_thread::sleep_for(200ms);
    // Refused while the password work is full, the right code is tried again until it is taken; it must not be
    // used up by a refusal. After a few refusals the sign-ins stop, so that on a loaded machine the work frees.
    Answer reset;
    int busy = 0;
    for (int n = 0; n < 400; ++n) {
        reset =
            Post("auth/email/verify-reset-password", Body({{"id", id}, {"code", code}, {"new_password", "secret2"}}));
        // Anything but 2010 ends the loop, be it success or another error; the status check after
        // the loop tells them apart. With 20 ms between tries, 400 rounds pause for eight seconds
        // at most.
        if (reset.ErrorCode() != 2010) break;
        if (++busy == 10) done = true;
        std::this_thread::sleep_for(20ms);
    }
    // Set once more for the case that the loop ended before the tenth refusal; without it the
    // joins would wait forever.
    done = true;
    for (std::thread& signIn : signIns) signIn.join();
    EXPECT_EQ(reset.status, 200) << WriteJson(reset.body) << " after " << busy << " refusals";
    EXPECT_EQ(Login("owner@example.com", "secret2").status, 200);
}

TEST_F(PublisherAccounts, AConsentCodeExpires) {
    options.codeLifetime = 1s;
    Start();
    const auto consent = [&] {
        const Reply allowed = Exchange(server->Port(), "GET",
                                       "/consent/google/allow?name=Ann&state=s1&redirect_uri=" +
                                           Encoded(server->Origin() + "/api/v1/auth/google/code"),
                                       "");
        const std::string location = allowed.Header("Location");
        const std::size_t at = location.find("code=");
        // Cuts out what stands between "code=" and the next "&": from "?code=abc&state=s1" it
        // takes "abc". With no "&" after it the length comes out huge, and substr stops at the end
        // of the string.
        return at == std::string::npos ? std::string() : location.substr(at + 5, location.find('&', at) - at - 5);
    };
    const auto login = [&](const std::string& code) {
        return Post("auth/google/login/callback", Body({{"code", code}, {"state", "s1"}}));
    };
    // A fresh code works first, so the later refusal is due to age and not to a fault in the flow.
    EXPECT_EQ(login(consent()).status, 200);
    const std::string late = consent();
    ASSERT_FALSE(late.empty());
    std::this_thread::sleep_for(1200ms);
    EXPECT_EQ(login(late).ErrorCode(), 2022);
}

TEST_F(PublisherAccounts, TheConsentPageReturnsOnlyToTheRegisteredAddress) {
    Start();
    const std::string registered = server->Origin() + "/api/v1/auth/google/code";
    const auto allow = [&](const std::string& provider, const std::string& redirect) {
        return Exchange(server->Port(), "GET",
                        "/consent/" + provider + "/allow?name=Ann&state=s1&redirect_uri=" + Encoded(redirect), "");
    };
    // Three of these begin with the whole registered address and go on from there. A check that
    // looked only at the beginning would let them through, so the address has to match in full.
    for (const std::string& elsewhere :
         {std::string("http://elsewhere.example/steal"), registered + ".elsewhere.example", registered + "/../../x",
          std::string("//elsewhere.example/"), registered + "@elsewhere.example"}) {
        SCOPED_TRACE(elsewhere);
        const Reply answer = allow("google", elsewhere);
        EXPECT_EQ(answer.status, 400);
        EXPECT_EQ(answer.Header("Location"), "");
        // The API call that starts the sign-in refuses the same addresses, so a foreign one is
        // stopped before the consent page is reached as well as on it.
        EXPECT_EQ(Send("GET", "auth/google/login/redirect?redirect_uri=" + Encoded(elsewhere)).ErrorCode(), 3002);
    }
    EXPECT_EQ(allow("myspace", "").status, 404);

    const Reply answer = allow("google", registered);
    EXPECT_EQ(answer.status, 302);
    EXPECT_EQ(answer.Header("Location").rfind(registered + "?code=", 0), 0u) << answer.Header("Location");
    // The page that the game opens names the registered address.
    const std::string page = Send("GET", "auth/google/login/redirect").Result()["redirect_url"].Text();
    // The address is itself a query value inside the page's URL, so it is looked for in its
    // encoded form.
    EXPECT_NE(page.find(Encoded(registered)), std::string::npos) << page;
}

TEST_F(PublisherAccounts, CodesAreSentToAnAddressOrFromAClientOnlyAFewAtATime) {
    Start();
    Register("owner@example.com", "secret1");
    const auto phone = [&](int n) {
        return Post("auth/email/register-phone-number", Body({{"phone_number", fmt::format("+62 812 {:06}", n)}}));
    };
    const auto reset = [&] { return Post("auth/email/reset-password", Body({{"cred_key", "owner@example.com"}})); };
    // One address or number: a few codes (the registration's among them), then each further one waits.
    for (int i = 0; i < 5; ++i) EXPECT_EQ(reset().status, 200) << i;
    // With the code from the registration the five resets make six codes for this address, and the
    // seventh is refused. The phone number below has no earlier code, so it gets all six from the
    // loop.
    EXPECT_EQ(reset().ErrorCode(), 2010);
    for (int i = 0; i < 6; ++i) EXPECT_EQ(phone(0).status, 200) << i;
    EXPECT_EQ(phone(0).ErrorCode(), 2010);
    // One client, each code to another number: more, but not without end.
    const std::size_t before = server->Outbox().size();
    int sent = 0;
    // Starts at 1, as number 0 is already at its own limit, and stops at the first refusal. Each
    // number gets one code, so only the limit on the client can end the loop before 200.
    for (int n = 1; n <= 200 && phone(n).status == 200; ++n) ++sent;
    EXPECT_GE(sent, 30);
    EXPECT_LT(sent, 100);
    // The outbox grew by exactly the accepted requests, so the refused one sent no message.
    EXPECT_EQ(server->Outbox().size(), before + sent);
}

TEST_F(PublisherAccounts, OnlyTheHolderOfTheMailboxReadsTheCodes) {
    // Has to be set before Start, like the other options; the file's permissions are checked at
    // the end of the test.
    options.outboxFile = folder.Path() / "outbox.txt";
    Start();
    Register("owner@example.com", "secret1");
    // Another program asks for a reset of the owner's account and looks for the code on the outbox page.
    const Answer reset = Post("auth/email/reset-password", Body({{"cred_key", "owner@example.com"}}));
    ASSERT_EQ(reset.status, 200);
    const std::string code = LastCode();
    for (const std::string& target : {std::string("/outbox"), std::string("/outbox?key="),
                                      std::string("/outbox?key=00000000000000000000000000000000")}) {
        SCOPED_TRACE(target);
        const Reply page = Exchange(server->Port(), "GET", target, "");
        EXPECT_EQ(page.status, 403);
        // The status alone is not enough: a refusal page that still contained the code or the
        // address would give them away.
        EXPECT_EQ(page.body.find(code), std::string::npos);
        EXPECT_EQ(page.body.find("owner@example.com"), std::string::npos);
    }
    const std::string address = server->OutboxAddress();
    // OutboxAddress gives a full URL, and Exchange wants only the request target, so the part
    // before "/outbox" is cut off and the key stays on.
    const std::string withKey = address.substr(address.find("/outbox"));
    const Reply owners = Exchange(server->Port(), "GET", withKey, "");
    EXPECT_EQ(owners.status, 200);
    EXPECT_NE(owners.body.find(code), std::string::npos);

    // The store and the mail are the owner's alone to read.
    for (const std::filesystem::path& file : {options.database, options.outboxFile}) {
        struct stat status {};
        ASSERT_EQ(stat(file.c_str(), &status), 0) << file;
        // The mask drops the file type bits from st_mode and leaves the permissions; 0600 means
        // that the owner can read and write and nobody else can do either.
        EXPECT_EQ(status.st_mode & 0777, 0600u) << file;
    }
}

} // namespace
} // namespace quellora::publisher
