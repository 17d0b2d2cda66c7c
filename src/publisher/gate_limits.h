#pragma once

#include <chrono>
#include <cstddef>
#include <string>
#include <string_view>

namespace quellora::publisher {

/// The largest profile picture that the server takes.
constexpr std::size_t kPictureLimit = 4 * 1024 * 1024;

/// What one connection may take of the server before it is dropped.
struct GateLimits {
    /// A request's head and body arrive within this from its first byte, however slowly they trickle in.
    std::chrono::milliseconds requestDeadline{10000};
    /// A connection that begins no request for this long, new or between requests, is closed.
    std::chrono::milliseconds idleTimeout{5000};
    /// An answer is taken by the client within this, or the connection is closed.
    std::chrono::milliseconds answerDeadline{10000};
    /// The request line and the headers together.
    std::size_t headLimit = 16 * 1024;
    /// Open connections of one client address, and of all clients together. A client that reaches its limit loses
    /// the connection that has waited longest without a request, so a program that opens many cannot lock out one
    /// that opens a single one from the same address.
    std::size_t connectionsPerClient = 64;
    std::size_t connections = 256;
    /// The bodies that are on their way, all connections together.
    std::size_t bufferedBodies = 32 * 1024 * 1024;
    /// The answers that wait for their clients to take them, all connections together; beyond it a worker waits for
    /// its client, up to the answer's deadline.
    std::size_t unsentAnswers = 64 * 1024 * 1024;
    /// Threads that answer complete requests; the requests of one path take at most half of them.
    int workers = 16;
    /// Requests on one connection before it is closed.
    int requestsPerConnection = 100;
};

/// The most that a request's body may hold, and how a larger one is refused.
struct BodyRule {
    std::size_t limit = 0;
    int status = 413;
    int errorCode = 3002;
    std::string message;
};

/// True for a media type that is JSON: application/json or a type/subtype+json, parameters aside.
bool IsJsonType(std::string_view contentType);

} // namespace quellora::publisher
