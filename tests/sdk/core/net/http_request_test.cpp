/*
 * Checks how an HttpRequest is built and how its outcome becomes data or a VelkorException, using
 * a scripted transport instead of a network. A test queues an answer, sends a request, runs the
 * loop until the task ends and compares code and message. Requests that are only inspected are
 * never sent. The last two tests cover the masking of secrets in text and the rule for which
 * addresses may be fetched.
 */
#include "../sdk_test.h"
#include "fake_transport.h"
#include "sdk/core/net/http_request.h"
#include "sdk/core/net/velkor_exception.h"

#include <algorithm>

namespace quellora::velkor {
namespace {

class HttpRequestTest : public SdkTest {
protected:
    HttpRequestTest() : transport(std::make_shared<FakeTransport>()) { SetTransport(transport); }
    // The transport is set outside the fixture, so it is taken out again before the next test.
    ~HttpRequestTest() override { SetTransport(nullptr); }

    /// Sends one GET through the script and gives the failure's code and message, or the data.
    struct Result {
        Data data;
        std::int32_t code = 0;
        std::string message;
    };
    Result Get(FakeTransport::Answer answer, std::string url = "http://127.0.0.1:1/api/v1/games/init") {
        // One answer is queued for each call. A request that fails before sending leaves its
        // answer in the queue, where the next exchange would pick it up.
        transport->answers.push_back(std::move(answer));
        Task<Data> task = HttpRequest(HttpMethod::Get, std::move(url)).Send("InitGameResponse");
        EXPECT_TRUE(RunUntilDone(task, 1));
        Result result;
        try {
            result.data = task.Get();
        } catch (const VelkorException& error) {
            result.code = error.ErrorCode;
            result.message = error.what();
        }
        return result;
    }

    std::shared_ptr<FakeTransport> transport;
};

TEST_F(HttpRequestTest, BodiesThatAreTornEmptyHugeOrMistypedAreClearFailures) {
    struct Case {
        int status;
        std::string body;
        std::int32_t code;
        std::string inMessage;
    };
    const std::string huge(1500, 'h');
    // A numeric error_code in a 400 body becomes the code, but the same number as a string is
    // ignored and the general 3002 is used. Status 409 gives 3001 like the 500, unlike the other
    // 4xx rows. Of the 1500 characters in the last body, the message quotes 1000.
    const std::vector<Case> cases = {
        {200, R"({"data": {"country": "ID"})", 3002, "Failed to parse response as InitGameResponse: "},
        {200, "", 3002, "Failed to parse response as InitGameResponse"},
        {200, "null", 3002, "Failed to parse response as InitGameResponse"},
        {200, "[1, 2]", 3002, "Failed to parse response as InitGameResponse"},
        {400, R"({"error_code": 2202, "error_message": "banned"})", 2202, "UserBanned"},
        {400, R"({"error_code": "2202"})", 3002, "HTTP error 400: BadRequest"},
        {404, "<html>missing</html>", 3002, "HTTP error 404: NotFound"},
        {408, "", 3002, "HTTP error 408: RequestTimeout"},
        {409, "", 3001, "HTTP error 409: Conflict,Response: ''"},
        {500, huge, 3001, "HTTP error 500: InternalServerError,Response: '" + std::string(1000, 'h') + "'"},
    };
    for (const Case& test : cases) {
        const Result result = Get(FakeTransport::Status(test.status, test.body));
        EXPECT_EQ(result.code, test.code) << test.status << " " << test.body.substr(0, 40);
        // The expected text may stand anywhere in the message, so a row can leave out details such
        // as the parser's own words.
        EXPECT_NE(result.message.find(test.inMessage), std::string::npos) << result.message.substr(0, 200);
    }
}

TEST_F(HttpRequestTest, TransportFailuresAreNetworkingAndPlaceholdersSendNothing) {
    EXPECT_EQ(Get(FakeTransport::Fails(HttpOutcome::Result::ConnectionError)).message,
              errors::RequestConnectionError().what());
    EXPECT_EQ(Get(FakeTransport::Fails(HttpOutcome::Result::DataProcessingError)).code, 3001);
    EXPECT_EQ(Get(FakeTransport::Fails(HttpOutcome::Result::InProgress)).message, errors::RequestInProgress().what());

    // The exchanges above were recorded too, so the list is emptied to let the check below speak
    // for this request alone.
    transport->sent.clear();
    const Result unreplaced = Get(FakeTransport::Status(200, "{}"), "http://127.0.0.1:1/api/v1/users/{id}");
    EXPECT_EQ(unreplaced.code, 3002);
    EXPECT_TRUE(transport->sent.empty());
    // The 200 queued for the unsent request was never taken, so it is dropped here.
    transport->answers.clear();
}

TEST_F(HttpRequestTest, DataIsTheEnvelopesMemberAndKeepsExactNumbers) {
    // The id is 2^53 + 1, which a double cannot hold: passing through one would turn it into
    // 9007199254740992.
    const Result result = Get(FakeTransport::Status(200, R"({"data": {"id": 9007199254740993, "n": null}})"));
    EXPECT_EQ(result.data["id"].AsInt64(), 9007199254740993);
    // A member that is present with a null value stays distinct from one that is absent.
    EXPECT_TRUE(result.data.Has("n"));
    EXPECT_FALSE(result.data.Has("absent"));
    // A body without a data member is a success with null data, not a parse failure.
    EXPECT_TRUE(Get(FakeTransport::Status(200, "{}")).data.IsNull());
}

TEST_F(HttpRequestTest, CommonHeadersAreAllSentAndCleaned) {
    HttpRequest request(HttpMethod::Post, "http://127.0.0.1:1/api/v1/events");
    // Setting a header again replaces it. The tab, carriage return and line feed are removed from
    // the second value, since a line break would end the header early; "two" is left.
    request.WithHeader("X-CLIENT-ID", "one").WithHeader("X-CLIENT-ID", "tw\to\r\n");
    const HttpHeaders& headers = request.Exchange().headers;
    // An optional keeps a header that was not sent apart from one that was sent without text.
    const auto value = [&](std::string_view name) {
        const auto found = std::find_if(headers.begin(), headers.end(), [&](const auto& h) { return h.first == name; });
        return found == headers.end() ? std::optional<std::string>() : found->second;
    };
    EXPECT_EQ(value("Accept-Language"), "en");
    EXPECT_EQ(value("X-COUNTRY"), "");
    EXPECT_EQ(value("X-CURRENCY"), "");
    EXPECT_EQ(value("X-SDK-VERSION"), "0.85.0.0");
    EXPECT_EQ(value("X-CLIENT-ID"), "two");
    EXPECT_EQ(std::count_if(headers.begin(), headers.end(), [](const auto& h) { return h.first == "X-CLIENT-ID"; }), 1);
}

TEST_F(HttpRequestTest, NdjsonHasALineFeedBetweenItemsOnly) {
    HttpRequest one(HttpMethod::Post, "http://127.0.0.1:1/e");
    Data item = Data::Map();
    item.Set("a", 1);
    one.WithNdjsonBody({item});
    EXPECT_EQ(one.Exchange().body, R"({"a":1})");
    HttpRequest two(HttpMethod::Post, "http://127.0.0.1:1/e");
    two.WithNdjsonBody({item, item});
    EXPECT_EQ(two.Exchange().body, "{\"a\":1}\n{\"a\":1}");
}

TEST(MaskSecretsTest, SecretsAreMaskedAtAnyDepthAlsoInTornText) {
    struct Case {
        std::string text;
        std::string secret;
    };
    // An escaped quote must not end a value early, a number and a whole object are masked like a
    // string, and a secret with no closing quote is masked up to the end of the text.
    const std::vector<Case> cases = {
        {R"({"data": {"access_token": "tok-123", "name": "access_token"}})", "tok-123"},
        {R"({"cred_secret":"p\"w","code": 4711})", "4711"},
        {R"({"note": "\"", "guest_token": "g-9"})", "g-9"},
        {R"({"new_password": {"x": "deep"}})", "deep"},
        {R"({"access_token": "torn-at-the-end)", "torn-at"},
    };
    for (const Case& test : cases) {
        const std::string masked = MaskSecrets(test.text);
        EXPECT_EQ(masked.find(test.secret), std::string::npos) << masked;
        EXPECT_NE(masked.find("********"), std::string::npos) << masked;
    }
    // A secret's key name is harmless as a value, so this text must come back unchanged.
    EXPECT_EQ(MaskSecrets(R"({"name": "code"})"), R"({"name": "code"})");
}

TEST(UrlTest, OnlyHttpsOrLoopbackHttpMayBeFetched) {
    for (const char* good :
         {"https://example.com/x", "http://127.0.0.1:8/x", "http://localhost/x", "http://[::1]:9/"}) {
        EXPECT_TRUE(IsFetchableUrl(good)) << good;
    }
    // The host 127.example.com begins like a loopback address but is an ordinary name, so
    // comparing only the start of the host would not do.
    for (const char* bad : {"http://example.com/", "http://127.example.com/", "file:///etc/passwd", "ftp://h/",
                            "javascript:alert(1)", "http://user@evil.com@/", ""}) {
        EXPECT_FALSE(IsFetchableUrl(bad)) << bad;
    }
}

} // namespace
} // namespace quellora::velkor
