#pragma once

#include "sdk/core/tasks.h"

#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace quellora::velkor {

using HttpHeaders = std::vector<std::pair<std::string, std::string>>;

/// One request as the transport sends it.
struct HttpExchange {
    std::string method = "GET";
    std::string url;
    HttpHeaders headers;
    std::string body;
    /// Real seconds for the whole exchange.
    double timeoutSeconds = 20;
    /// False hands a redirect back as it came, for a caller that follows it itself.
    bool followRedirects = true;
};

/// How an exchange ended. A response of any status is `Completed`.
struct HttpOutcome {
    enum class Result { Completed, ConnectionError, DataProcessingError, InProgress };

    Result result = Result::InProgress;
    int status = 0;
    HttpHeaders headers;
    std::string body;
    /// What the transport reports, for the log.
    std::string error;
};

/// Moves exchanges over the network without holding up the frame. Every outcome arrives on the main thread.
class IHttpTransport {
public:
    virtual ~IHttpTransport() = default;
    virtual Task<HttpOutcome> Send(HttpExchange exchange) = 0;
};

/// The transport of the running SDK; by default the real one.
IHttpTransport& CurrentTransport();
/// Hands in another, for tests; nothing restores the real one.
void SetTransport(std::shared_ptr<IHttpTransport> transport);

/// The real transport: libcurl's multi interface, polled once an update of the task loop. Only http and https; TLS
/// is verified, and plain http goes only to this machine. Redirects are followed by the same rules, five at most.
std::shared_ptr<IHttpTransport> MakeCurlTransport(TaskLoop& loop);

/// True for an address that names this machine: localhost, 127.0.0.0/8 or [::1].
bool IsLoopbackHost(const std::string& host);

/// The parts of an address that the SDK needs.
struct UrlParts {
    std::string scheme;
    std::string host;
    std::string rest;
    bool valid = false;
};
UrlParts SplitUrl(const std::string& url);
/// An http or https address that may be fetched: https anywhere, http only on this machine.
bool IsFetchableUrl(const std::string& url);

} // namespace quellora::velkor
