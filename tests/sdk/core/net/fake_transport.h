#pragma once

#include "sdk/core/net/http_transport.h"

#include <deque>
#include <functional>

namespace quellora::velkor {

/// Answers each exchange from a script, one frame later, and keeps what it was sent.
class FakeTransport final : public IHttpTransport {
public:
    using Answer = std::function<HttpOutcome(const HttpExchange&)>;

    Task<HttpOutcome> Send(HttpExchange exchange) override {
        sent.push_back(exchange);
        sentAt.push_back(TaskLoop::Current().ScaledNow());
        Answer answer = answers.empty() ? fallback : answers.front();
        if (!answers.empty()) answers.pop_front();
        co_await Delay{answerDelay, false};
        co_return answer(exchange);
    }

    static HttpOutcome Respond(int status, std::string body) {
        HttpOutcome outcome;
        outcome.result = HttpOutcome::Result::Completed;
        outcome.status = status;
        outcome.body = std::move(body);
        return outcome;
    }
    static Answer Status(int status, std::string body) {
        return [status, body](const HttpExchange&) { return Respond(status, body); };
    }
    static Answer Fails(HttpOutcome::Result result) {
        return [result](const HttpExchange&) {
            HttpOutcome outcome;
            outcome.result = result;
            outcome.error = "refused";
            return outcome;
        };
    }

    /// Real seconds before each answer.
    double answerDelay = 0;
    std::deque<Answer> answers;
    Answer fallback = Fails(HttpOutcome::Result::ConnectionError);
    std::vector<HttpExchange> sent;
    /// Game time of each, on the loop of the time.
    std::vector<double> sentAt;
};

} // namespace quellora::velkor
