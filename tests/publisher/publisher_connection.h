#pragma once

#include "publisher/publisher_server.h"

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace quellora::publisher {

/// A raw loopback connection to the server, for what no well-behaved client sends.
class RawConnection {
public:
    explicit RawConnection(int port);
    ~RawConnection();
    RawConnection(RawConnection&& other) noexcept;
    RawConnection& operator=(RawConnection&&) = delete;

    bool Connected() const { return fd >= 0; }
    /// Sends all of it; false once the server has closed the connection.
    bool Send(std::string_view bytes);
    /// What has come without waiting.
    std::string Take();
    /// What comes until the server closes the connection or the wait ends.
    std::string ReceiveUntilClosed(std::chrono::milliseconds wait);
    /// What comes within the wait, as soon as something does.
    std::string Receive(std::chrono::milliseconds wait);
    /// True when the server has closed the connection, looking without waiting.
    bool ClosedByServer();
    bool Closed() const { return closed; }

private:
    int fd = -1;
    bool closed = false;
};

/// An answer: its status and its body.
struct Answer {
    int status = 0;
    std::string body;
};

using Headers = std::vector<std::pair<std::string, std::string>>;

/// A well-behaved client, as the game's is: one connection kept alive between requests, opened again when the
/// server has closed it.
class TestClient {
public:
    explicit TestClient(int port) : port(port) {}

    std::optional<Answer> Get(const std::string& path, const Headers& headers = {}) {
        return Send("GET", path, headers, "", "");
    }
    std::optional<Answer> Post(const std::string& path, const std::string& body, const std::string& type) {
        return Send("POST", path, {}, body, type);
    }
    std::optional<Answer> Post(const std::string& path, const Headers& headers, const std::string& body,
                               const std::string& type) {
        return Send("POST", path, headers, body, type);
    }
    std::optional<Answer> Send(const std::string& method, const std::string& path, const Headers& headers,
                               const std::string& body, const std::string& type);

    /// Why the last request got no answer.
    std::string failure;

private:
    std::optional<Answer> Exchange(const std::string& request);

    int port;
    std::unique_ptr<RawConnection> connection;
};

/// The server on a free loopback port, its state in memory unless a test names a file.
class PublisherConnectionTest : public ::testing::Test {
protected:
    ~PublisherConnectionTest() override {
        if (server) server->Stop();
    }

    void Start(ServerOptions options = {}) {
        options.port = 0;
        server = std::make_unique<PublisherServer>(std::move(options));
        ASSERT_TRUE(server->Start());
    }
    std::string Host() const { return "127.0.0.1:" + std::to_string(server->Port()); }
    std::unique_ptr<TestClient> Client() const { return std::make_unique<TestClient>(server->Port()); }
    /// A guest's access token.
    std::string GuestToken(const std::string& device = "device-1") const;

    std::unique_ptr<PublisherServer> server;
};

/// The status of an answer's first line, 0 when there is none.
int StatusOf(const std::string& answer);

} // namespace quellora::publisher
