#include "sdk/core/net/http_request.h"

#include "engine/base/json.h"
#include "sdk/core/net/velkor_exception.h"
#include "sdk/core/sdk_device.h"
#include "sdk/core/velkor_locale.h"

#include <fmt/format.h>

#include <algorithm>
#include <array>

namespace quellora::velkor {
namespace {

constexpr std::array kSecretMembers = {"access_token", "guest_token", "cred_secret", "new_password", "code"};
constexpr std::string_view kMask = "********";

std::shared_ptr<const ILocaleProvider>& Locale() {
    static std::shared_ptr<const ILocaleProvider> provider;
    return provider;
}

const VelkorLogger& Log() {
    static const VelkorLogger log("HttpRequest");
    return log;
}

std::string_view MethodName(HttpMethod method) {
    switch (method) {
    case HttpMethod::Get: return "GET";
    case HttpMethod::Post: return "POST";
    case HttpMethod::Put: return "PUT";
    case HttpMethod::Delete: return "DELETE";
    case HttpMethod::Patch: return "PATCH";
    }
    return "GET";
}

std::string HeaderValue(const HttpHeaders& headers, std::string_view name) {
    for (const auto& [key, value] : headers) {
        if (key == name) return value;
    }
    return "";
}

std::string RequestLine(const HttpExchange& exchange, bool verbose) {
    if (!verbose) return fmt::format("=> {} {}\n", exchange.method, exchange.url);
    std::string text = fmt::format("=> {} {}\n", exchange.method, exchange.url);
    text += "Content-Type: " + HeaderValue(exchange.headers, "Content-Type") + "\n";
    text += HeaderValue(exchange.headers, "Authorization").empty() ? "\n" : "Authorization: Bearer\n";
    text += "Accept-Language: " + HeaderValue(exchange.headers, "X-LANGUAGE") + "\n";
    for (const char* name : {"X-CLIENT-ID", "X-BUNDLE-ID", "X-LANGUAGE", "X-COUNTRY", "X-CURRENCY", "X-DEVICE-ID",
                             "X-PLATFORM", "X-OS", "X-OS-AGENT", "X-SDK-VERSION"}) {
        text += fmt::format("{}: {}\n", name, HeaderValue(exchange.headers, name));
    }
    text += "\n" + MaskSecrets(exchange.body);
    return text;
}

std::string ResponseLine(const HttpExchange& exchange, const HttpOutcome& outcome, bool verbose) {
    std::string line =
        fmt::format("<= {} {} {} {}", outcome.status, StatusName(outcome.status), exchange.method, exchange.url);
    if (!verbose) return line;
    std::string headers;
    for (const auto& [name, value] : outcome.headers) headers += fmt::format("\n{}: {}", name, value);
    return fmt::format("{}\n{}\n\n{}", line, headers, MaskSecrets(outcome.body));
}

/// The HTTP failure as an exception, for the exception-level log line.
std::runtime_error TransportFailure(const HttpOutcome& outcome) {
    return std::runtime_error(
        fmt::format("The request failed: {}", outcome.error.empty() ? "no answer" : outcome.error));
}

std::size_t SkipSpace(std::string_view text, std::size_t at) {
    while (at < text.size() && (text[at] == ' ' || text[at] == '\t' || text[at] == '\r' || text[at] == '\n')) ++at;
    return at;
}

/// The end of the JSON value that begins at `at`: past a string's closing quote (or the text's end when it is torn),
/// or at the next comma, brace or bracket for anything else.
std::size_t ValueEnd(std::string_view text, std::size_t at) {
    if (at < text.size() && text[at] == '"') {
        for (std::size_t i = at + 1; i < text.size(); ++i) {
            if (text[i] == '\\') {
                ++i;
            } else if (text[i] == '"') {
                return i + 1;
            }
        }
        return text.size();
    }
    std::size_t end = at;
    while (end < text.size() && text[end] != ',' && text[end] != '}' && text[end] != ']' && text[end] != '\n') ++end;
    return end;
}

} // namespace

std::string StatusName(int status) {
    static const std::array<std::pair<int, const char*>, 46> names = {{
        {100, "Continue"},
        {101, "SwitchingProtocols"},
        {200, "OK"},
        {201, "Created"},
        {202, "Accepted"},
        {203, "NonAuthoritativeInformation"},
        {204, "NoContent"},
        {205, "ResetContent"},
        {206, "PartialContent"},
        {300, "Ambiguous"},
        {301, "Moved"},
        {302, "Redirect"},
        {303, "RedirectMethod"},
        {304, "NotModified"},
        {305, "UseProxy"},
        {307, "TemporaryRedirect"},
        {308, "PermanentRedirect"},
        {400, "BadRequest"},
        {401, "Unauthorized"},
        {402, "PaymentRequired"},
        {403, "Forbidden"},
        {404, "NotFound"},
        {405, "MethodNotAllowed"},
        {406, "NotAcceptable"},
        {407, "ProxyAuthenticationRequired"},
        {408, "RequestTimeout"},
        {409, "Conflict"},
        {410, "Gone"},
        {411, "LengthRequired"},
        {412, "PreconditionFailed"},
        {413, "RequestEntityTooLarge"},
        {414, "RequestUriTooLong"},
        {415, "UnsupportedMediaType"},
        {416, "RequestedRangeNotSatisfiable"},
        {417, "ExpectationFailed"},
        {421, "MisdirectedRequest"},
        {422, "UnprocessableEntity"},
        {426, "UpgradeRequired"},
        {429, "TooManyRequests"},
        {500, "InternalServerError"},
        {501, "NotImplemented"},
        {502, "BadGateway"},
        {503, "ServiceUnavailable"},
        {504, "GatewayTimeout"},
        {505, "HttpVersionNotSupported"},
        {511, "NetworkAuthenticationRequired"},
    }};
    for (const auto& [code, name] : names) {
        if (code == status) return name;
    }
    return std::to_string(status);
}

std::string MaskSecrets(std::string_view text) {
    std::string masked;
    std::size_t copied = 0;
    std::size_t at = 0;
    while ((at = text.find('"', at)) != std::string_view::npos) {
        // Every string is read whole, escapes and all, so a value's text is never taken for a member's name.
        const std::size_t close = ValueEnd(text, at);
        if (close >= text.size() && text.back() != '"') break;
        const std::string_view name = text.substr(at + 1, close - at - 2);
        const std::size_t colon = SkipSpace(text, close);
        const bool isSecret = colon < text.size() && text[colon] == ':' &&
                              std::find(kSecretMembers.begin(), kSecretMembers.end(), name) != kSecretMembers.end();
        if (!isSecret) {
            at = close;
            continue;
        }
        const std::size_t value = SkipSpace(text, colon + 1);
        std::size_t end = ValueEnd(text, value);
        // An object or a list under a secret name is masked whole.
        if (value < text.size() && (text[value] == '{' || text[value] == '[')) {
            int depth = 0;
            for (end = value; end < text.size(); ++end) {
                if (text[end] == '"') {
                    end = ValueEnd(text, end) - 1;
                } else if (text[end] == '{' || text[end] == '[') {
                    ++depth;
                } else if ((text[end] == '}' || text[end] == ']') && --depth == 0) {
                    ++end;
                    break;
                }
            }
        }
        masked.append(text.substr(copied, value - copied));
        masked += '"';
        masked += kMask;
        masked += '"';
        copied = at = std::min(end, text.size());
    }
    masked.append(text.substr(std::min(copied, text.size())));
    return masked;
}

std::string StripControlCharacters(std::string_view value) {
    std::string clean;
    clean.reserve(value.size());
    for (char c : value) {
        const auto code = static_cast<unsigned char>(c);
        if (code > 31 && code != 127) clean += c;
    }
    return clean;
}

std::string CutText(std::string_view text, std::size_t limit) {
    // Counted as UTF-16 units: a character beyond the basic plane counts twice.
    std::size_t units = 0;
    std::size_t at = 0;
    while (at < text.size()) {
        const auto lead = static_cast<unsigned char>(text[at]);
        const std::size_t length = lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
        const std::size_t width = length == 4 ? 2 : 1;
        if (units + width > limit) break;
        units += width;
        at = std::min(text.size(), at + length);
    }
    return std::string(text.substr(0, at));
}

void HttpRequest::SetLocaleProvider(std::shared_ptr<const ILocaleProvider> provider) { Locale() = std::move(provider); }

HttpRequest::HttpRequest(HttpMethod method, std::string url) {
    exchange.method = std::string(MethodName(method));
    exchange.url = std::move(url);
    const std::shared_ptr<const ILocaleProvider> locale = Locale();
    std::string language = locale ? locale->GetLanguage() : "";
    if (language.empty()) language = "en";
    const SdkDevice& device = SdkDevice::Current();
    WithHeader("Accept-Language", language);
    WithHeader("X-LANGUAGE", language);
    WithHeader("X-COUNTRY", locale ? locale->GetCountry() : "");
    WithHeader("X-CURRENCY", locale ? locale->GetCurrency() : "");
    WithHeader("X-DEVICE-ID", device.deviceId);
    WithHeader("X-PLATFORM", GetPlatformType());
    WithHeader("X-OS-AGENT", device.osAgent);
    WithHeader("X-OS", device.osName);
    WithHeader("X-SDK-VERSION", SdkDevice::kSdkVersion);
}

HttpRequest& HttpRequest::WithHeader(const std::string& key, const std::string& value) {
    std::string clean = StripControlCharacters(value);
    for (auto& [name, existing] : exchange.headers) {
        if (name == key) {
            existing = std::move(clean);
            return *this;
        }
    }
    exchange.headers.emplace_back(key, std::move(clean));
    return *this;
}

HttpRequest& HttpRequest::WithJsonBody(const Data& body) {
    WithHeader("Content-Type", "application/json");
    exchange.body = WriteJson(body);
    return *this;
}

HttpRequest& HttpRequest::WithNdjsonBody(const std::vector<Data>& items) {
    WithHeader("Content-Type", "application/x-ndjson");
    exchange.body.clear();
    for (std::size_t i = 0; i < items.size(); ++i) {
        if (i > 0) exchange.body += '\n';
        exchange.body += WriteJson(items[i]);
    }
    return *this;
}

HttpRequest& HttpRequest::WithRawBody(std::string bytes) {
    WithHeader("Content-Type", "application/octet-stream");
    exchange.body = std::move(bytes);
    return *this;
}

HttpRequest& HttpRequest::NoVerboseLog() {
    verbose = false;
    return *this;
}

Task<Data> HttpRequest::Send(std::string typeName) {
    if (std::exchange(sent, true)) throw std::logic_error("a request is sent once");
    exchange.timeoutSeconds = kSendTimeoutSeconds;
    return SendExchange(exchange, std::move(typeName), verbose);
}

Task<std::string> HttpRequest::SendRaw() {
    if (std::exchange(sent, true)) throw std::logic_error("a request is sent once");
    exchange.timeoutSeconds = kRawTimeoutSeconds;
    return SendRawExchange(exchange);
}

Task<Data> HttpRequest::SendExchange(HttpExchange exchange, std::string typeName, bool verbose) {
    if (exchange.url.find_first_of("{}") != std::string::npos) {
        Log().Error("There are still path parameters that are not replaced: " + exchange.url, "Send");
        throw errors::RequestUnreplacedParam();
    }
    Log().Debug(RequestLine(exchange, verbose), "Send");
    const HttpOutcome outcome = co_await CurrentTransport().Send(exchange);
    if (outcome.result != HttpOutcome::Result::Completed) {
        Log().Exception(TransportFailure(outcome), "Send");
        switch (outcome.result) {
        case HttpOutcome::Result::DataProcessingError: throw errors::RequestDataProcessingError();
        case HttpOutcome::Result::InProgress: throw errors::RequestInProgress();
        default: throw errors::RequestConnectionError();
        }
    }
    if (outcome.status >= 400) {
        Log().Exception(std::runtime_error(fmt::format("HTTP/1.1 {} {}", outcome.status, StatusName(outcome.status))),
                        "Send");
    }
    Log().Debug(ResponseLine(exchange, outcome, verbose), "Send");

    const std::string& text = outcome.body;
    if (outcome.status < 400) {
        const std::optional<Data> envelope = ParseJson(text);
        std::string problem;
        if (!envelope) {
            problem = "the text is not JSON";
        } else if (envelope->IsNull()) {
            problem = "the response is empty";
        } else if (!envelope->IsMap()) {
            problem = "the response is not an object";
        }
        if (problem.empty()) {
            const Data* data = envelope->Find("data");
            co_return data ? *data : Data();
        }
        const std::string masked = MaskSecrets(text);
        Log().Exception(std::runtime_error(problem), "Send");
        throw VelkorException(VelkorErrorCode::Application,
                              fmt::format("Failed to parse response as {}: {}. Error: {}", typeName,
                                          CutText(masked, kErrorTextLimit), problem));
    }
    if (outcome.status <= 408) {
        const std::optional<Data> record = ParseJson(text);
        if (record && record->IsMap() && (*record)["error_code"].GetKind() == Data::Kind::Int) {
            ErrorResponse error;
            error.ErrorCode = (*record)["error_code"].AsInt();
            error.ErrorMessage = (*record)["error_message"].Text();
            Log().Error(fmt::format("Velkor error {}: {}", error.ErrorCode, error.ErrorMessage), "Send");
            throw VelkorException(error.ErrorCode, error.ErrorMessage);
        }
        Log().Error(fmt::format("HTTP error {}, response: '{}'", outcome.status, MaskSecrets(text)), "Send");
        throw VelkorException(VelkorErrorCode::Application,
                              fmt::format("HTTP error {}: {}", outcome.status, StatusName(outcome.status)));
    }
    // Masked before the cut, so that a secret near the limit cannot show half of itself.
    const std::string cut = CutText(MaskSecrets(text), kErrorTextLimit);
    Log().Error(fmt::format("HTTP error {}, response: '{}'", outcome.status, cut), "Send");
    throw VelkorException(VelkorErrorCode::Networking, fmt::format("HTTP error {}: {},Response: '{}'", outcome.status,
                                                                   StatusName(outcome.status), cut));
}

Task<std::string> HttpRequest::SendRawExchange(HttpExchange exchange) {
    const HttpOutcome outcome = co_await CurrentTransport().Send(exchange);
    if (outcome.result != HttpOutcome::Result::Completed) throw HttpRawError(outcome.error);
    if (outcome.status >= 400)
        throw HttpRawError(fmt::format("HTTP/1.1 {} {}", outcome.status, StatusName(outcome.status)));
    co_return outcome.body;
}

} // namespace quellora::velkor
