#pragma once

#include "engine/base/data.h"
#include "sdk/core/net/http_transport.h"
#include "sdk/core/tasks.h"
#include "sdk/core/velkor_logger.h"

#include <memory>
#include <string>
#include <vector>

namespace quellora::velkor {

class ILocaleProvider;

enum class HttpMethod { Get, Post, Put, Delete, Patch };

/// One exchange with the publisher's services: the common headers, a body, and on `Send` the `data` envelope and the
/// mapping of statuses onto errors. Built by chained calls and sent once.
class HttpRequest {
public:
    static constexpr double kSendTimeoutSeconds = 20;
    static constexpr double kRawTimeoutSeconds = 60;
    /// How much of a failed response's text an error carries.
    static constexpr std::size_t kErrorTextLimit = 1000;

    HttpRequest(HttpMethod method, std::string url);

    /// The locale of every later request's language, country and currency headers.
    static void SetLocaleProvider(std::shared_ptr<const ILocaleProvider> provider);

    /// Sets a header again or for the first time; control characters are removed from the value.
    HttpRequest& WithHeader(const std::string& key, const std::string& value);
    HttpRequest& WithJsonBody(const Data& body);
    /// One compact JSON object a line, no line feed after the last.
    HttpRequest& WithNdjsonBody(const std::vector<Data>& items);
    HttpRequest& WithRawBody(std::string bytes);
    HttpRequest& NoVerboseLog();

    /// The envelope's `data` (null when absent). `typeName` names what the caller reads, for the messages.
    Task<Data> Send(std::string typeName);
    /// The body as text; any failure, an error status included, is an `HttpRawError`.
    Task<std::string> SendRaw();

    const HttpExchange& Exchange() const { return exchange; }

private:
    static Task<Data> SendExchange(HttpExchange exchange, std::string typeName, bool verbose);
    static Task<std::string> SendRawExchange(HttpExchange exchange);

    HttpExchange exchange;
    bool sent = false;
    bool verbose = true;
};

/// The failure of a raw exchange: the transport's or the status's.
struct HttpRawError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

/// The status's name without blanks, as "NotFound"; the number for a status without one.
std::string StatusName(int status);
/// Replaces the values of `access_token`, `guest_token`, `cred_secret`, `new_password` and `code` by asterisks, at any
/// depth, also in text that is not whole JSON.
std::string MaskSecrets(std::string_view text);
/// Removes every character of code 31 or lower and 127.
std::string StripControlCharacters(std::string_view value);
/// At most `limit` characters of UTF-8 text, never cutting one in two.
std::string CutText(std::string_view text, std::size_t limit);

} // namespace quellora::velkor
