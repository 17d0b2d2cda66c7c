#include "publisher/publisher_connection.h"

#include "engine/base/json.h"

#include <fmt/format.h>

#include <cerrno>
#include <utility>

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

namespace quellora::publisher {

RawConnection::RawConnection(int port) {
    fd = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(static_cast<std::uint16_t>(port));
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    if (::connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof(address)) != 0) {
        ::close(fd);
        fd = -1;
        return;
    }
    fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) | O_NONBLOCK);
}

RawConnection::~RawConnection() {
    if (fd >= 0) ::close(fd);
}

RawConnection::RawConnection(RawConnection&& other) noexcept : fd(std::exchange(other.fd, -1)), closed(other.closed) {}

bool RawConnection::Send(std::string_view bytes) {
    while (!bytes.empty() && fd >= 0) {
        const ssize_t sent = ::send(fd, bytes.data(), bytes.size(), MSG_NOSIGNAL);
        if (sent > 0) {
            bytes.remove_prefix(static_cast<std::size_t>(sent));
            continue;
        }
        if (sent < 0 && errno != EAGAIN && errno != EWOULDBLOCK && errno != EINTR) return false;
        pollfd wait{fd, POLLOUT, 0};
        ::poll(&wait, 1, 100);
        if (wait.revents & (POLLERR | POLLHUP)) return false;
    }
    return fd >= 0;
}

std::string RawConnection::Take() {
    std::string received;
    char chunk[4096];
    // Acknowledged at once, so that an answer written in pieces is not held back waiting for it.
    int quick = 1;
    setsockopt(fd, IPPROTO_TCP, TCP_QUICKACK, &quick, sizeof(quick));
    while (fd >= 0) {
        const ssize_t count = ::recv(fd, chunk, sizeof(chunk), 0);
        if (count > 0) {
            received.append(chunk, static_cast<std::size_t>(count));
            continue;
        }
        if (count == 0 || (errno != EAGAIN && errno != EWOULDBLOCK && errno != EINTR)) closed = true;
        break;
    }
    return received;
}

std::string RawConnection::ReceiveUntilClosed(std::chrono::milliseconds wait) {
    std::string received;
    const auto until = std::chrono::steady_clock::now() + wait;
    while (!closed && std::chrono::steady_clock::now() < until) {
        pollfd ready{fd, POLLIN, 0};
        ::poll(&ready, 1, 20);
        received += Take();
    }
    return received;
}

std::string RawConnection::Receive(std::chrono::milliseconds wait) {
    std::string received = Take();
    const auto until = std::chrono::steady_clock::now() + wait;
    while (received.empty() && !closed && std::chrono::steady_clock::now() < until) {
        pollfd ready{fd, POLLIN, 0};
        ::poll(&ready, 1, 20);
        received += Take();
    }
    return received;
}

bool RawConnection::ClosedByServer() {
    Take();
    return closed;
}

std::optional<Answer> TestClient::Send(const std::string& method, const std::string& path, const Headers& headers,
                                       const std::string& body, const std::string& type) {
    std::string request = method + " " + path + " HTTP/1.1\r\nHost: 127.0.0.1:" + std::to_string(port) + "\r\n";
    for (const auto& [name, value] : headers) request += name + ": " + value + "\r\n";
    if (!type.empty()) request += "Content-Type: " + type + "\r\n";
    if (!body.empty() || method == "POST") request += "Content-Length: " + std::to_string(body.size()) + "\r\n";
    request += "\r\n" + body;
    // A kept connection that the server closed meanwhile is opened again once, as any client does.
    const bool reused = connection && !connection->ClosedByServer();
    if (std::optional<Answer> answer = Exchange(request); answer || !reused) return answer;
    return Exchange(request);
}

std::optional<Answer> TestClient::Exchange(const std::string& request) {
    if (!connection || connection->Closed()) connection = std::make_unique<RawConnection>(port);
    if (!connection->Connected() || !connection->Send(request)) {
        failure = connection->Connected() ? "sending failed" : "no connection";
        connection.reset();
        return std::nullopt;
    }
    std::string received;
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    std::size_t headEnd = std::string::npos;
    std::size_t length = 0;
    while (std::chrono::steady_clock::now() < until) {
        received += connection->Receive(std::chrono::milliseconds(100));
        if (headEnd == std::string::npos && (headEnd = received.find("\r\n\r\n")) != std::string::npos) {
            headEnd += 4;
            std::string head = received.substr(0, headEnd);
            for (char& c : head) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
            if (const std::size_t at = head.find("\r\ncontent-length:"); at != std::string::npos)
                length = std::stoull(head.substr(at + 17));
            if (head.find("\r\nconnection: close") != std::string::npos) {
                received += connection->ReceiveUntilClosed(std::chrono::seconds(20));
                connection.reset();
            }
        }
        if (headEnd != std::string::npos && received.size() >= headEnd + length) {
            return Answer{StatusOf(received), received.substr(headEnd, length)};
        }
        if (!connection || connection->Closed()) break;
    }
    failure = fmt::format("{} after {} bytes: {}", connection && connection->Closed() ? "closed" : "no answer",
                          received.size(), received.substr(0, 200));
    connection.reset();
    return std::nullopt;
}

std::string PublisherConnectionTest::GuestToken(const std::string& device) const {
    const auto answer = Client()->Post("/api/v1/auth/guest/login",
                                       R"({"device_id": ")" + device + R"(", "bundle_id": "com.tovanel.quellora"})",
                                       "application/json");
    if (!answer || answer->status != 200) return {};
    return ParseJson(answer->body).value_or(Data())["data"]["access_token"].Text();
}

int StatusOf(const std::string& answer) {
    if (answer.rfind("HTTP/1.1 ", 0) != 0 || answer.size() < 12) return 0;
    return std::stoi(answer.substr(9, 3));
}

} // namespace quellora::publisher
