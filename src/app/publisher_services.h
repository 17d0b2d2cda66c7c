#pragma once

#include <filesystem>
#include <memory>

namespace quellora {

namespace publisher {
class PublisherServer;
}

enum class PublisherMode {
    /// The SDK talks to whatever listens at its configured addresses; with nothing there it plays offline.
    None,
    /// The game serves the publisher's services itself, on this machine.
    Local,
};

/// The publisher SDK's view of this run, and the local publisher server when the player asked for one.
class PublisherServices {
public:
    PublisherServices(PublisherMode mode, int port, const std::filesystem::path& assets);
    ~PublisherServices();
    PublisherServices(const PublisherServices&) = delete;
    PublisherServices& operator=(const PublisherServices&) = delete;

private:
    std::unique_ptr<publisher::PublisherServer> server;
};

} // namespace quellora
