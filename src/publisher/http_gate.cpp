#include "publisher/http_gate.h"

#include <fmt/format.h>

#include <algorithm>
#include <cstring>
#include <optional>
#include <tuple>
#include <unordered_map>

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/eventfd.h>
#include <sys/socket.h>
#include <unistd.h>

namespace quellora::publisher {
namespace {

using Clock = std::chrono::steady_clock;

std::string Lower(std::string_view text) {
    std::string lower(text);
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return lower;
}

std::string_view Trim(std::string_view text) {
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.remove_suffix(1);
    return text;
}

/// True when the Host header names this server: a loopback name and its own port (which a client leaves out only
/// for port 80).
bool IsOwnHost(std::string_view host, int port) {
    host = Trim(host);
    std::string_view name = host;
    std::string_view portText;
    if (host.rfind('[', 0) == 0) {
        const std::size_t close = host.find(']');
        if (close == std::string_view::npos) return false;
        name = host.substr(0, close + 1);
        const std::string_view rest = host.substr(close + 1);
        if (!rest.empty()) {
            if (rest.front() != ':') return false;
            portText = rest.substr(1);
        }
    } else if (const std::size_t colon = host.find(':'); colon != std::string_view::npos) {
        name = host.substr(0, colon);
        portText = host.substr(colon + 1);
    }
    const std::string lower = Lower(name);
    if (lower != "127.0.0.1" && lower != "localhost" && lower != "[::1]") return false;
    if (portText.empty()) return port == 80 && host.back() != ':';
    return portText == std::to_string(port);
}

/// The status's reason phrase, for the few statuses that the gate answers itself.
const char* Reason(int status) {
    switch (status) {
    case 400: return "Bad Request";
    case 408: return "Request Timeout";
    case 411: return "Length Required";
    case 413: return "Payload Too Large";
    case 431: return "Request Header Fields Too Large";
    default: return "Service Unavailable";
    }
}

std::string JsonText(std::string_view text) {
    std::string quoted = "\"";
    for (const char c : text) {
        if (c == '"' || c == '\\') quoted += '\\';
        quoted += c;
    }
    return quoted + '"';
}

/// One request, read whole, for the request parser; the answer is gathered whole and sent after.
class RequestStream : public httplib::Stream {
public:
    RequestStream(int fd, const std::string& request, std::string address, int remotePort, int localPort)
        : fd(fd), request(request), address(std::move(address)), remotePort(remotePort), localPort(localPort) {}

    bool is_readable() const override { return offset < request.size(); }
    bool is_writable() const override { return true; }

    ssize_t read(char* ptr, size_t size) override {
        const std::size_t count = std::min(size, request.size() - offset);
        std::memcpy(ptr, request.data() + offset, count);
        offset += count;
        return static_cast<ssize_t>(count);
    }

    ssize_t write(const char* ptr, size_t size) override {
        answer.append(ptr, size);
        return static_cast<ssize_t>(size);
    }

    void get_remote_ip_and_port(std::string& ip, int& port) const override {
        ip = address;
        port = remotePort;
    }
    void get_local_ip_and_port(std::string& ip, int& port) const override {
        ip = "127.0.0.1";
        port = localPort;
    }
    socket_t socket() const override { return fd; }

    std::string answer;

private:
    int fd;
    const std::string& request;
    std::string address;
    int remotePort;
    int localPort;
    std::size_t offset = 0;
};

/// Sends what the socket takes now; false when the connection failed.
bool SendSome(int fd, std::string& bytes, std::size_t& sent) {
    while (sent < bytes.size()) {
        const ssize_t count = ::send(fd, bytes.data() + sent, bytes.size() - sent, MSG_NOSIGNAL | MSG_DONTWAIT);
        if (count > 0) {
            sent += static_cast<std::size_t>(count);
        } else if (count < 0 && errno == EINTR) {
            continue;
        } else {
            return count < 0 && (errno == EAGAIN || errno == EWOULDBLOCK);
        }
    }
    return true;
}

} // namespace

bool IsJsonType(std::string_view contentType) {
    const std::string type = Lower(Trim(contentType.substr(0, contentType.find(';'))));
    if (type == "application/json") return true;
    return type.rfind("application/", 0) == 0 && type.size() > 17 && type.compare(type.size() - 5, 5, "+json") == 0;
}

struct GatedServer::Connection {
    int fd = -1;
    std::string address;
    int remotePort = 0;
    /// What has come and not yet been handed to a worker.
    std::string buffer;
    /// Since when it waits: for a request to begin (new or answered), or for the request begun then to be whole.
    Clock::time_point since;
    Clock::time_point admitted;
    bool requesting = false;
    /// A worker answers it; the reading thread leaves it alone meanwhile.
    bool busy = false;
    /// Refused: what it still sends is read and dropped for a moment, so that it can read the refusal.
    bool draining = false;
    bool closing = false;
    /// An answer that the client takes slowly, sent as the socket takes it; no request is read meanwhile.
    std::string answer;
    std::size_t answerSent = 0;
    bool answering = false;
    bool keepAfterAnswer = false;
    /// The path of the request being read.
    std::string path;
    /// The length of the whole request, once its head has come.
    std::size_t needed = 0;
    /// The part of the buffered bodies' budget that its body holds.
    std::size_t reserved = 0;
    int served = 0;
};

struct GatedServer::Job {
    int fd = -1;
    /// Requests of one path take at most half of the workers, so that the others stay free for the rest.
    std::string lane;
    std::string request;
    std::string address;
    int remotePort = 0;
    bool last = false;
};

GatedServer::GatedServer(GateLimits limits, BodyRules rules) : limits(limits), rules(std::move(rules)) {
    // The port is this server's alone: no second program may listen on it beside it, and a new server may have it
    // at once after this one stops, whatever connections are still closing.
    set_socket_options([](socket_t sock) {
        int yes = 1;
        setsockopt(sock, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof(yes));
    });
    // Connections are handed to the reading thread at once, so one thread takes them from the accepting loop.
    new_task_queue = [] { return new httplib::ThreadPool(1); };
    set_keep_alive_max_count(static_cast<std::size_t>(limits.requestsPerConnection));
    set_keep_alive_timeout(std::max<time_t>(1, limits.idleTimeout.count() / 1000));
}

GatedServer::~GatedServer() { Close(); }

void GatedServer::Open(int listeningPort) {
    const std::lock_guard guard(lock);
    if (running) return;
    port = listeningPort;
    // Room for the connections that come in a burst before the accepting loop takes them: beyond its queue, the
    // system drops a new client's first packets and the client waits a second or more to try again.
    if (svr_sock_ != INVALID_SOCKET) ::listen(svr_sock_, SOMAXCONN);
    wakeFd = eventfd(0, EFD_NONBLOCK | EFD_CLOEXEC);
    stopping = false;
    running = true;
    loop = std::thread([this] { Loop(); });
    for (int i = 0; i < std::max(1, limits.workers); ++i) workers.emplace_back([this] { Work(); });
}

void GatedServer::Close() {
    {
        const std::lock_guard guard(lock);
        if (!running) return;
        stopping = true;
    }
    Wake();
    jobReady.notify_all();
    if (loop.joinable()) loop.join();
    for (std::thread& worker : workers) worker.join();
    workers.clear();
    const std::lock_guard guard(lock);
    for (const int fd : arrived) ::close(fd);
    for (const auto& job : jobs) ::close(job->fd);
    for (const Answered& answered : returned) ::close(answered.fd);
    arrived.clear();
    jobs.clear();
    returned.clear();
    ::close(wakeFd);
    wakeFd = -1;
    openCount = 0;
    buffered = 0;
    unsent = 0;
    running = false;
}

std::size_t GatedServer::Connections() const {
    const std::lock_guard guard(lock);
    return openCount + arrived.size();
}

bool GatedServer::process_and_close_socket(socket_t sock) {
    {
        const std::lock_guard guard(lock);
        if (!running || stopping) {
            ::close(sock);
            return false;
        }
        arrived.push_back(sock);
    }
    Wake();
    return true;
}

void GatedServer::Wake() {
    const std::uint64_t one = 1;
    if (wakeFd >= 0) [[maybe_unused]]
        const ssize_t written = ::write(wakeFd, &one, sizeof(one));
}

void GatedServer::Loop() {
    std::vector<pollfd> waits;
    std::vector<Connection*> polled;
    while (true) {
        std::deque<int> newcomers;
        std::deque<Answered> answered;
        // Whether an answered connection holds what its client sent behind the answered request: it is looked at
        // at once, not after the wait.
        bool behind = false;
        {
            const std::lock_guard guard(lock);
            if (stopping) break;
            newcomers.swap(arrived);
            answered.swap(returned);
        }
        for (Answered& done : answered) {
            const auto found = std::find_if(open.begin(), open.end(), [&](const auto& c) { return c->fd == done.fd; });
            if (found == open.end()) continue;
            Connection& connection = **found;
            connection.busy = false;
            buffered -= connection.reserved;
            connection.reserved = 0;
            if (!done.rest.empty()) {
                connection.answer = std::move(done.rest);
                connection.answerSent = 0;
                connection.answering = true;
                connection.keepAfterAnswer = done.keep;
                connection.since = Clock::now();
                continue;
            }
            behind = Finish(connection, done.keep) || behind;
        }
        const Clock::time_point admitting = Clock::now();
        for (const int fd : newcomers) Admit(fd);
        Sweep();

        // Requests that came whole behind an answered one, and the bytes that sockets hold.
        waits.assign(1, pollfd{wakeFd, POLLIN, 0});
        polled.clear();
        Clock::time_point next = Clock::now() + std::chrono::seconds(1);
        for (const auto& connection : open) {
            if (connection->busy || connection->closing) continue;
            waits.push_back({connection->fd, static_cast<short>(connection->answering ? POLLOUT : POLLIN), 0});
            polled.push_back(connection.get());
            const auto wait = connection->draining     ? std::chrono::milliseconds(1000)
                              : connection->answering  ? limits.answerDeadline
                              : connection->requesting ? limits.requestDeadline
                                                       : limits.idleTimeout;
            next = std::min(next, connection->since + wait);
        }
        if (behind) next = Clock::now();
        const auto timeout = std::chrono::duration_cast<std::chrono::milliseconds>(next - Clock::now()).count() + 1;
        ::poll(waits.data(), waits.size(), static_cast<int>(std::max<long long>(0, timeout)));
        if (waits[0].revents & POLLIN) {
            std::uint64_t count = 0;
            [[maybe_unused]] const ssize_t read = ::read(wakeFd, &count, sizeof(count));
        }
        for (std::size_t i = 1; i < waits.size(); ++i) {
            Connection& connection = *polled[i - 1];
            if (waits[i].revents == 0 && !(connection.requesting && !connection.buffer.empty() && !connection.needed))
                continue;
            if (connection.answering) {
                const std::size_t before = connection.answerSent;
                const bool alive = SendSome(connection.fd, connection.answer, connection.answerSent);
                unsent -= connection.answerSent - before;
                if (!alive) {
                    connection.closing = true;
                } else if (connection.answerSent == connection.answer.size()) {
                    connection.answering = false;
                    connection.answer = {};
                    Finish(connection, connection.keepAfterAnswer);
                }
                if (connection.closing || connection.answering || connection.buffer.empty()) continue;
            }
            Read(connection);
            if (connection.closing || connection.busy || connection.draining) continue;
            // The head is looked at once it is whole; the request goes to a worker once its body is.
            if (connection.needed == 0 && !connection.buffer.empty()) {
                const std::size_t headEnd = connection.buffer.find("\r\n\r\n");
                if (headEnd == std::string::npos) {
                    if (connection.buffer.size() > limits.headLimit)
                        Refuse(connection, 431, 3002, "The request's headers are too long");
                    continue;
                }
                if (headEnd + 4 > limits.headLimit) {
                    Refuse(connection, 431, 3002, "The request's headers are too long");
                    continue;
                }
                if (!Inspect(connection, headEnd + 4)) continue;
            }
            if (connection.needed > 0 && connection.buffer.size() >= connection.needed) {
                auto job = std::make_unique<Job>();
                job->fd = connection.fd;
                job->request = connection.buffer.substr(0, connection.needed);
                job->address = connection.address;
                job->remotePort = connection.remotePort;
                job->last = connection.served + 1 >= limits.requestsPerConnection;
                job->lane = connection.path;
                connection.buffer.erase(0, connection.needed);
                connection.needed = 0;
                connection.busy = true;
                {
                    const std::lock_guard guard(lock);
                    jobs.push_back(std::move(job));
                }
                jobReady.notify_one();
            }
        }

        const Clock::time_point now = Clock::now();
        for (const auto& connection : open) {
            if (connection->busy || connection->closing) continue;
            if (connection->answering) {
                if (now - connection->since > limits.answerDeadline) connection->closing = true;
            } else if (connection->draining) {
                if (now - connection->since > std::chrono::milliseconds(1000)) connection->closing = true;
            } else if (connection->requesting) {
                if (now - connection->since > limits.requestDeadline)
                    Refuse(*connection, 408, 3001, "The request did not arrive in time");
            } else if (now - connection->since > limits.idleTimeout) {
                connection->closing = true;
            }
        }
        EnforceLimits(admitting);
        Sweep();
    }

    // Stopping: a connection that a worker answers is cut, so that the worker ends; it closes it.
    for (const auto& connection : open) {
        if (connection->busy) {
            ::shutdown(connection->fd, SHUT_RDWR);
        } else {
            ::close(connection->fd);
        }
    }
    open.clear();
}

bool GatedServer::Finish(Connection& connection, bool keep) {
    if (!keep) {
        connection.closing = true;
        return false;
    }
    ++connection.served;
    connection.since = Clock::now();
    connection.requesting = !connection.buffer.empty();
    return connection.requesting;
}

void GatedServer::Sweep() {
    for (const auto& connection : open) {
        if (!connection->closing) continue;
        buffered -= connection->reserved;
        connection->reserved = 0;
        if (connection->answering) unsent -= connection->answer.size() - connection->answerSent;
        connection->answering = false;
    }
    const auto closed = std::remove_if(open.begin(), open.end(), [](const auto& connection) {
        if (!connection->closing) return false;
        ::close(connection->fd);
        return true;
    });
    open.erase(closed, open.end());
    const std::lock_guard guard(lock);
    openCount = open.size();
}

void GatedServer::Admit(int fd) {
    fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) | O_NONBLOCK);
    auto connection = std::make_unique<Connection>();
    connection->fd = fd;
    connection->since = connection->admitted = Clock::now();
    sockaddr_storage peer{};
    socklen_t length = sizeof(peer);
    if (getpeername(fd, reinterpret_cast<sockaddr*>(&peer), &length) == 0) {
        char text[INET6_ADDRSTRLEN] = {};
        if (peer.ss_family == AF_INET) {
            const auto& v4 = reinterpret_cast<const sockaddr_in&>(peer);
            inet_ntop(AF_INET, &v4.sin_addr, text, sizeof(text));
            connection->remotePort = ntohs(v4.sin_port);
        } else if (peer.ss_family == AF_INET6) {
            const auto& v6 = reinterpret_cast<const sockaddr_in6&>(peer);
            inet_ntop(AF_INET6, &v6.sin6_addr, text, sizeof(text));
            connection->remotePort = ntohs(v6.sin6_port);
        }
        connection->address = text;
    }
    // The limits are kept once this round's requests have been read (EnforceLimits); until then only this bound
    // keeps a flood from taking every descriptor.
    if (open.size() >= 2 * limits.connections) {
        ::close(fd);
        return;
    }
    open.push_back(std::move(connection));
}

void GatedServer::EnforceLimits(Clock::time_point admittedSince) {
    // Over a limit, the connection that has waited longest makes room: first one that has sent nothing yet, then one
    // whose request is still coming, then one idle after its answers. One that a worker answers is never taken, nor
    // one admitted in this round: it has a whole round for its request to come. Each connection is ranked once and
    // the ones to close are picked by sorting, so that a flood of connections costs the round no more than reading
    // them does.
    using Rank = std::tuple<bool, bool, Clock::time_point>;
    struct Candidate {
        Rank rank;
        Connection* connection;
    };
    std::vector<Candidate> candidates;
    std::unordered_map<std::string_view, std::size_t> perAddress;
    std::size_t total = 0;
    for (const auto& connection : open) {
        if (connection->closing) continue;
        ++total;
        ++perAddress[connection->address];
        if (connection->busy || connection->admitted >= admittedSince) continue;
        bool requesting = connection->requesting;
        if (!requesting) {
            char byte = 0;
            requesting = ::recv(connection->fd, &byte, 1, MSG_PEEK | MSG_DONTWAIT) > 0;
        }
        candidates.push_back(
            {Rank{connection->served > 0 || connection->answering, requesting, connection->since}, connection.get()});
    }
    std::sort(candidates.begin(), candidates.end(),
              [](const Candidate& a, const Candidate& b) { return a.rank < b.rank; });
    // Each address down to its own limit, the longest waiting first.
    for (const Candidate& candidate : candidates) {
        std::size_t& count = perAddress[candidate.connection->address];
        if (count <= limits.connectionsPerClient) continue;
        candidate.connection->closing = true;
        --count;
        --total;
    }
    // Then all of them together.
    for (const Candidate& candidate : candidates) {
        if (total <= limits.connections) break;
        if (candidate.connection->closing) continue;
        candidate.connection->closing = true;
        --total;
    }
}

void GatedServer::Read(Connection& connection) {
    char chunk[64 * 1024];
    while (!connection.closing && !connection.busy) {
        const ssize_t count = ::recv(connection.fd, chunk, sizeof(chunk), 0);
        if (count == 0 || (count < 0 && errno != EAGAIN && errno != EWOULDBLOCK && errno != EINTR)) {
            connection.closing = true;
            return;
        }
        if (count < 0) {
            if (errno == EINTR) continue;
            return;
        }
        if (connection.draining) continue;
        if (!connection.requesting) {
            connection.requesting = true;
            connection.since = Clock::now();
        }
        connection.buffer.append(chunk, static_cast<std::size_t>(count));
        // Enough for now: the head to look at, or the whole request. The rest waits in the socket.
        if (connection.needed == 0 && connection.buffer.find("\r\n\r\n") != std::string::npos) return;
        if (connection.needed == 0 && connection.buffer.size() > limits.headLimit) return;
        if (connection.needed > 0 && connection.buffer.size() >= connection.needed) return;
    }
}

bool GatedServer::Inspect(Connection& connection, std::size_t headEnd) {
    const std::string_view head(connection.buffer.data(), headEnd);
    const std::size_t lineEnd = head.find("\r\n");
    const std::string_view requestLine = head.substr(0, lineEnd);
    const std::size_t space = requestLine.find(' ');
    const std::string method(requestLine.substr(0, space));
    const std::string_view target =
        space == std::string_view::npos ? std::string_view{} : requestLine.substr(space + 1);
    const std::string path(target.substr(0, std::min(target.find(' '), target.find('?'))));

    std::optional<std::string_view> host;
    std::optional<std::size_t> length;
    bool chunked = false;
    bool badLength = false;
    std::size_t expectStart = 0;
    std::size_t expectEnd = 0;
    for (std::size_t start = lineEnd + 2; start < headEnd - 2;) {
        const std::size_t end = head.find("\r\n", start);
        const std::string_view line = head.substr(start, end - start);
        const std::size_t colon = line.find(':');
        if (colon != std::string_view::npos) {
            const std::string name = Lower(Trim(line.substr(0, colon)));
            const std::string_view value = Trim(line.substr(colon + 1));
            if (name == "host") {
                if (host) badLength = true;
                host = value;
            } else if (name == "content-length") {
                std::size_t parsed = 0;
                const bool digits =
                    !value.empty() && value.size() <= 18 &&
                    std::all_of(value.begin(), value.end(), [](char c) { return c >= '0' && c <= '9'; });
                if (digits) parsed = std::stoull(std::string(value));
                if (!digits || (length && *length != parsed)) badLength = true;
                length = parsed;
            } else if (name == "transfer-encoding") {
                chunked = true;
            } else if (name == "expect" && Lower(value) == "100-continue") {
                expectStart = start;
                expectEnd = end + 2;
            }
        }
        start = end + 2;
    }
    if (!host || !IsOwnHost(*host, port)) {
        Refuse(connection, 400, 3002, "The request names another host than this server");
        return false;
    }
    if (chunked) {
        Refuse(connection, 411, 3002, "A body is sent with its length");
        return false;
    }
    if (badLength) {
        Refuse(connection, 400, 3002, "The request's headers do not agree");
        return false;
    }
    const BodyRule rule = rules(method, path);
    const std::size_t bodyLength = length.value_or(0);
    if (bodyLength > rule.limit) {
        Refuse(connection, rule.status, rule.errorCode, rule.message);
        return false;
    }
    // Bodies on their way together stay within a budget, however many clients send large ones at once.
    if (bodyLength > 0 && buffered + bodyLength > limits.bufferedBodies) {
        Refuse(connection, 503, 3001, "The server is busy; try again in a moment");
        return false;
    }
    if (expectEnd > expectStart) {
        // The client may send its body; the parser behind is not asked again.
        const char* go = "HTTP/1.1 100 Continue\r\n\r\n";
        [[maybe_unused]] const ssize_t sent = ::send(connection.fd, go, std::strlen(go), MSG_NOSIGNAL);
        connection.buffer.erase(expectStart, expectEnd - expectStart);
        headEnd -= expectEnd - expectStart;
    }
    connection.path = path;
    connection.needed = headEnd + bodyLength;
    connection.reserved = bodyLength;
    buffered += bodyLength;
    return true;
}

void GatedServer::Refuse(Connection& connection, int status, int errorCode, const std::string& message) {
    const std::string body = fmt::format(R"({{"error_code": {}, "error_message": {}}})", errorCode, JsonText(message));
    const std::string answer = fmt::format("HTTP/1.1 {} {}\r\nContent-Type: application/json\r\nContent-Length: {}\r\n"
                                           "Connection: close\r\n\r\n{}",
                                           status, Reason(status), body.size(), body);
    [[maybe_unused]] const ssize_t sent = ::send(connection.fd, answer.data(), answer.size(), MSG_NOSIGNAL);
    ::shutdown(connection.fd, SHUT_WR);
    buffered -= connection.reserved;
    connection.reserved = 0;
    connection.buffer.clear();
    connection.buffer.shrink_to_fit();
    connection.needed = 0;
    connection.draining = true;
    connection.since = Clock::now();
}

void GatedServer::Work() {
    while (true) {
        std::unique_ptr<Job> job;
        {
            std::unique_lock guard(lock);
            const int laneLimit = std::max(1, limits.workers / 2);
            auto next = jobs.end();
            jobReady.wait(guard, [&] {
                next =
                    std::find_if(jobs.begin(), jobs.end(), [&](const auto& j) { return lanes[j->lane] < laneLimit; });
                return next != jobs.end() || (stopping && jobs.empty());
            });
            if (next == jobs.end()) return;
            job = std::move(*next);
            jobs.erase(next);
            ++lanes[job->lane];
        }
        RequestStream stream(job->fd, job->request, job->address, job->remotePort, port);
        bool closed = false;
        // The parts of an answer that a request asks for are given for one range only: many ranges, each of them
        // the whole answer, would make as many copies of it in memory before any is sent.
        const bool answered = process_request(stream, job->last, closed, [](httplib::Request& request) {
            if (request.ranges.size() > 1) request.ranges.clear();
        });
        const bool keep = answered && !closed && !job->last;
        // What the socket does not take at once is sent by the reading thread as the client takes it, unless too
        // much waits so already: then this worker waits for its client, up to the deadline.
        std::size_t sent = 0;
        bool alive = SendSome(job->fd, stream.answer, sent);
        const std::size_t rest = stream.answer.size() - sent;
        if (alive && rest > 0 && unsent + rest > limits.unsentAnswers) {
            const auto deadline = Clock::now() + limits.answerDeadline;
            while (alive && sent < stream.answer.size() && Clock::now() < deadline) {
                pollfd wait{job->fd, POLLOUT, 0};
                ::poll(&wait, 1, 100);
                alive = SendSome(job->fd, stream.answer, sent);
            }
            alive = alive && sent == stream.answer.size();
        }
        {
            const std::lock_guard guard(lock);
            --lanes[job->lane];
            if (!alive) {
                returned.push_back({job->fd, false, {}});
            } else {
                std::string left = stream.answer.substr(sent);
                unsent += left.size();
                returned.push_back({job->fd, keep, std::move(left)});
            }
        }
        jobReady.notify_all();
        Wake();
    }
}

} // namespace quellora::publisher
