#pragma once

#include "publisher/gate_limits.h"

#include <httplib.h>

#include <atomic>
#include <condition_variable>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace quellora::publisher {

/// An HTTP server that reads every request whole, within its deadline and its body's limit, on one thread of its own
/// before a worker answers it. A slow or silent client thus holds a connection and a buffer, never a worker. Requests
/// that name another host than this server on loopback are refused before their body is read, so that a web page
/// cannot reach the server under a name of its own.
class GatedServer : public httplib::Server {
public:
    using BodyRules = std::function<BodyRule(const std::string& method, const std::string& path)>;

    GatedServer(GateLimits limits, BodyRules rules);
    ~GatedServer() override;
    GatedServer(const GatedServer&) = delete;
    GatedServer& operator=(const GatedServer&) = delete;

    /// Starts the reading thread and the workers for the server's port.
    void Open(int port);
    /// Closes every connection and ends the threads; call after stop().
    void Close();
    /// Connections open now, reading, waiting or being answered.
    std::size_t Connections() const;

private:
    struct Connection;
    struct Job;

    bool process_and_close_socket(socket_t sock) override;

    void Loop();
    void Work();
    void Admit(int fd);
    void Read(Connection& connection);
    /// Looks at a request whose head has arrived; false when it was refused.
    bool Inspect(Connection& connection, std::size_t headEnd);
    void Refuse(Connection& connection, int status, int errorCode, const std::string& message);
    /// A request of the connection has been answered, its answer sent whole: the connection is closed, or waits for
    /// its next request. True when that request has begun to come already.
    bool Finish(Connection& connection, bool keep);
    /// Closes connections beyond the limits of their client and of all clients.
    void EnforceLimits(std::chrono::steady_clock::time_point admittedSince);
    /// Closes the connections marked for closing.
    void Sweep();
    void Wake();

    GateLimits limits;
    BodyRules rules;
    int port = 0;
    int wakeFd = -1;
    bool running = false;
    std::thread loop;
    std::vector<std::thread> workers;

    mutable std::mutex lock;
    std::condition_variable jobReady;
    bool stopping = false;
    std::deque<int> arrived;
    std::deque<std::unique_ptr<Job>> jobs;
    /// Workers busy with each path.
    std::map<std::string, int> lanes;
    /// Connections that a worker has answered: whether to keep them, and what of the answer the socket did not take.
    struct Answered {
        int fd;
        bool keep;
        std::string rest;
    };
    std::deque<Answered> returned;
    /// Bytes of answers that wait for their clients to take them, all connections together.
    std::atomic<std::size_t> unsent = 0;
    /// Owned by the reading thread; counted under the lock.
    std::vector<std::unique_ptr<Connection>> open;
    /// Bytes of the bodies being read, reserved as their heads come.
    std::size_t buffered = 0;
    std::size_t openCount = 0;
};

} // namespace quellora::publisher
