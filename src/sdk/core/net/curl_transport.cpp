#include "sdk/core/net/http_transport.h"

#include <curl/curl.h>

#include <algorithm>
#include <map>

namespace quellora::velkor {
namespace {

constexpr int kMostRedirects = 5;

std::shared_ptr<IHttpTransport>& Installed() {
    static std::shared_ptr<IHttpTransport> transport;
    return transport;
}

/// One transfer in flight, from its easy handle to the completion that its coroutine waits on.
struct Transfer {
    CURL* easy = nullptr;
    curl_slist* headers = nullptr;
    std::string body;
    HttpOutcome outcome;
    Completion<HttpOutcome> done;
    char error[CURL_ERROR_SIZE] = {};

    ~Transfer() {
        if (headers) curl_slist_free_all(headers);
        if (easy) curl_easy_cleanup(easy);
    }
};

std::size_t OnBody(char* data, std::size_t size, std::size_t count, void* user) {
    static_cast<Transfer*>(user)->outcome.body.append(data, size * count);
    return size * count;
}

std::size_t OnHeader(char* data, std::size_t size, std::size_t count, void* user) {
    auto* transfer = static_cast<Transfer*>(user);
    std::string_view line(data, size * count);
    // A new status line begins the headers of another response, such as after a 100 Continue.
    if (line.starts_with("HTTP/")) transfer->outcome.headers.clear();
    const std::size_t colon = line.find(':');
    if (colon != std::string_view::npos) {
        std::string_view value = line.substr(colon + 1);
        while (!value.empty() && (value.front() == ' ' || value.front() == '\t')) value.remove_prefix(1);
        while (!value.empty() && (value.back() == '\r' || value.back() == '\n' || value.back() == ' ')) {
            value.remove_suffix(1);
        }
        transfer->outcome.headers.emplace_back(std::string(line.substr(0, colon)), std::string(value));
    }
    return size * count;
}

HttpOutcome::Result ResultOf(CURLcode code) {
    switch (code) {
    case CURLE_OK: return HttpOutcome::Result::Completed;
    case CURLE_WRITE_ERROR:
    case CURLE_RECV_ERROR:
    case CURLE_BAD_CONTENT_ENCODING:
    case CURLE_PARTIAL_FILE: return HttpOutcome::Result::DataProcessingError;
    default: return HttpOutcome::Result::ConnectionError;
    }
}

class CurlTransport final : public IHttpTransport, public std::enable_shared_from_this<CurlTransport> {
public:
    CurlTransport() {
        curl_global_init(CURL_GLOBAL_DEFAULT);
        multi = curl_multi_init();
    }
    ~CurlTransport() override {
        for (auto& [easy, transfer] : running) curl_multi_remove_handle(multi, easy);
        running.clear();
        curl_multi_cleanup(multi);
    }

    Task<HttpOutcome> Send(HttpExchange exchange) override {
        for (int hop = 0;; ++hop) {
            if (!IsFetchableUrl(exchange.url)) {
                HttpOutcome refused;
                refused.result = HttpOutcome::Result::ConnectionError;
                refused.error = "only https, or http on this machine, may be fetched";
                co_return refused;
            }
            HttpOutcome outcome = co_await Start(exchange);
            if (outcome.result != HttpOutcome::Result::Completed || hop == kMostRedirects || !exchange.followRedirects)
                co_return outcome;
            const bool redirect = outcome.status == 301 || outcome.status == 302 || outcome.status == 303 ||
                                  outcome.status == 307 || outcome.status == 308;
            const auto location = std::find_if(outcome.headers.begin(), outcome.headers.end(), [](const auto& h) {
                return curl_strequal(h.first.c_str(), "Location");
            });
            if (!redirect || location == outcome.headers.end()) co_return outcome;
            exchange.url = Resolve(exchange.url, location->second);
            if (outcome.status == 303 ||
                ((outcome.status == 301 || outcome.status == 302) && exchange.method == "POST")) {
                exchange.method = "GET";
                exchange.body.clear();
            }
        }
    }

    void Poll() {
        if (running.empty()) return;
        int active = 0;
        curl_multi_perform(multi, &active);
        int left = 0;
        while (CURLMsg* message = curl_multi_info_read(multi, &left)) {
            if (message->msg != CURLMSG_DONE) continue;
            CURL* easy = message->easy_handle;
            const CURLcode code = message->data.result;
            curl_multi_remove_handle(multi, easy);
            auto found = running.find(easy);
            if (found == running.end()) continue;
            std::unique_ptr<Transfer> transfer = std::move(found->second);
            running.erase(found);
            long status = 0;
            curl_easy_getinfo(easy, CURLINFO_RESPONSE_CODE, &status);
            transfer->outcome.status = static_cast<int>(status);
            transfer->outcome.result = ResultOf(code);
            if (code != CURLE_OK) {
                transfer->outcome.error = transfer->error[0] ? transfer->error : curl_easy_strerror(code);
            }
            transfer->done.Set(std::move(transfer->outcome));
        }
    }

private:
    Task<HttpOutcome> Start(const HttpExchange& exchange) {
        auto transfer = std::make_unique<Transfer>();
        CURL* easy = curl_easy_init();
        transfer->easy = easy;
        transfer->body = exchange.body;
        curl_easy_setopt(easy, CURLOPT_URL, exchange.url.c_str());
        curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
        curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 0L);
        curl_easy_setopt(easy, CURLOPT_SSL_VERIFYPEER, 1L);
        curl_easy_setopt(easy, CURLOPT_SSL_VERIFYHOST, 2L);
        curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
        curl_easy_setopt(easy, CURLOPT_TIMEOUT_MS, static_cast<long>(exchange.timeoutSeconds * 1000));
        curl_easy_setopt(easy, CURLOPT_CUSTOMREQUEST, exchange.method.c_str());
        if (exchange.method == "GET") curl_easy_setopt(easy, CURLOPT_HTTPGET, 1L);
        if (!exchange.body.empty() || exchange.method == "POST" || exchange.method == "PUT" ||
            exchange.method == "PATCH") {
            curl_easy_setopt(easy, CURLOPT_POSTFIELDS, transfer->body.data());
            curl_easy_setopt(easy, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(transfer->body.size()));
        }
        // "Name;" is how an empty value is sent at all; "Expect:" keeps a body from waiting for a 100 Continue.
        transfer->headers = curl_slist_append(transfer->headers, "Expect:");
        for (const auto& [name, value] : exchange.headers) {
            const std::string line = value.empty() ? name + ";" : name + ": " + value;
            transfer->headers = curl_slist_append(transfer->headers, line.c_str());
        }
        curl_easy_setopt(easy, CURLOPT_HTTPHEADER, transfer->headers);
        curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, OnBody);
        curl_easy_setopt(easy, CURLOPT_WRITEDATA, transfer.get());
        curl_easy_setopt(easy, CURLOPT_HEADERFUNCTION, OnHeader);
        curl_easy_setopt(easy, CURLOPT_HEADERDATA, transfer.get());
        curl_easy_setopt(easy, CURLOPT_ERRORBUFFER, transfer->error);

        Task<HttpOutcome> done = transfer->done.GetTask();
        if (curl_multi_add_handle(multi, easy) != CURLM_OK) {
            HttpOutcome failed;
            failed.result = HttpOutcome::Result::ConnectionError;
            failed.error = "the transfer could not be started";
            transfer->done.Set(failed);
        } else {
            running.emplace(easy, std::move(transfer));
        }
        return done;
    }

    static std::string Resolve(const std::string& base, const std::string& location) {
        if (location.find("://") != std::string::npos) return location;
        const UrlParts parts = SplitUrl(base);
        if (location.starts_with("/")) return parts.scheme + "://" + parts.host + location;
        const std::size_t slash = base.rfind('/');
        return base.substr(0, slash + 1) + location;
    }

    CURLM* multi = nullptr;
    std::map<CURL*, std::unique_ptr<Transfer>> running;
};

} // namespace

IHttpTransport& CurrentTransport() {
    if (!Installed()) Installed() = MakeCurlTransport(TaskLoop::Current());
    return *Installed();
}

void SetTransport(std::shared_ptr<IHttpTransport> transport) { Installed() = std::move(transport); }

std::shared_ptr<IHttpTransport> MakeCurlTransport(TaskLoop& loop) {
    auto transport = std::make_shared<CurlTransport>();
    std::weak_ptr<CurlTransport> weak = transport;
    loop.AddPoller([weak] {
        if (auto alive = weak.lock()) alive->Poll();
    });
    return transport;
}

UrlParts SplitUrl(const std::string& url) {
    UrlParts parts;
    const std::size_t scheme = url.find("://");
    if (scheme == std::string::npos) return parts;
    parts.scheme = url.substr(0, scheme);
    for (char& c : parts.scheme) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    const std::size_t hostStart = scheme + 3;
    std::size_t hostEnd = url.find_first_of("/?#", hostStart);
    if (hostEnd == std::string::npos) hostEnd = url.size();
    std::string authority = url.substr(hostStart, hostEnd - hostStart);
    if (const std::size_t at = authority.rfind('@'); at != std::string::npos) authority.erase(0, at + 1);
    parts.rest = url.substr(hostEnd);
    if (authority.starts_with("[")) {
        const std::size_t close = authority.find(']');
        if (close == std::string::npos) return parts;
        parts.host = authority.substr(0, close + 1);
    } else {
        parts.host = authority.substr(0, authority.find(':'));
    }
    for (char& c : parts.host) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    parts.valid = !parts.host.empty();
    return parts;
}

bool IsLoopbackHost(const std::string& host) {
    if (host == "localhost" || host == "[::1]") return true;
    if (!host.starts_with("127.")) return false;
    // Four numbers only, so that a name such as "127.example.com" does not pass.
    int dots = 0;
    for (char c : host) {
        if (c == '.') {
            ++dots;
        } else if (c < '0' || c > '9') {
            return false;
        }
    }
    return dots == 3;
}

bool IsFetchableUrl(const std::string& url) {
    const UrlParts parts = SplitUrl(url);
    if (!parts.valid) return false;
    if (parts.scheme == "https") return true;
    return parts.scheme == "http" && IsLoopbackHost(parts.host);
}

} // namespace quellora::velkor
