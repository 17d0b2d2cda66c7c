/*
 * Fills in what the publisher's SDK knows about the device and, in local mode, starts a server in
 * this process and points the SDK at it. The SDK's state is reached through Current() and outlives
 * this object, so the constructor sets it anew and the destructor shuts the SDK down. Preferences,
 * DataFolder and DeviceInfo must be in place beforehand.
 */
#include "app/publisher_services.h"

#include "engine/base/log.h"
#include "engine/base/services.h"
#include "engine/platform/data_folder.h"
#include "engine/platform/device_info.h"
#include "engine/platform/preferences.h"
#include "publisher/publisher_server.h"
#include "sdk/core/sdk_device.h"
#include "sdk/core/velkor.h"
#include "sdk/core/velkor_config.h"
#include "sdk/core/velkor_locale.h"

#include <fmt/format.h>

#include <random>

namespace quellora {
namespace {

constexpr const char* kDeviceIdKey = "VelkorDeviceId";

/// The device's identifier for the publisher: made once and kept with the settings.
std::string DeviceId() {
    Preferences& preferences = Service<Preferences>();
    std::string id = preferences.GetString(kDeviceIdKey);
    if (!id.empty()) return id;
    std::mt19937_64 engine(std::random_device{}());
    // Two 64-bit numbers, each padded to 16 hexadecimal digits, make an identifier that is always
    // 32 characters long.
    id = fmt::format("{:016x}{:016x}", engine(), engine());
    preferences.SetString(kDeviceIdKey, id);
    return id;
}

} // namespace

PublisherServices::PublisherServices(PublisherMode mode, int port, const std::filesystem::path& assets) {
    const DeviceInfo& info = Service<DeviceInfo>();
    velkor::SdkDevice& device = velkor::SdkDevice::Current();
    device.deviceId = DeviceId();
    device.bundleId = info.bundleIdentifier;
    device.gameVersion = info.version;
    device.osAgent = info.operatingSystem;
    device.deviceModel = info.deviceModel;
    device.deviceType = info.IsMobile() ? "Handheld" : "Desktop";
    device.dataFolder = Service<DataFolder>().Path();
    device.assetsFolder = assets / "sdk";
    velkor::LocaleSources::Current().translationFolder = assets / "sdk";
    // Back to the default hosts, in case an earlier run in this process pointed them at its own
    // server.
    velkor::VelkorHosts::Current() = velkor::VelkorHosts{};

    if (mode != PublisherMode::Local) return;
    publisher::ServerOptions options;
    options.database = device.dataFolder / "publisher.db";
    options.outboxFile = device.dataFolder / "outbox.txt";
    options.port = port;
    server = std::make_unique<publisher::PublisherServer>(options);
    if (!server->Start()) {
        // Another game or the publisher program may already serve this port; the SDK talks to it then.
        LogWarning("The publisher's port {} is taken; the game uses whatever serves there", options.port);
        // Without a server object the destructor has nothing to stop, and the hosts keep their
        // defaults.
        server.reset();
        return;
    }
    // Asked only once the server has started, since port 0 leaves the choice of the port until
    // then.
    velkor::VelkorHosts::PointAllAt(server->Origin());
}

PublisherServices::~PublisherServices() {
    // The SDK goes first, while the server it may be talking to still answers.
    velkor::Velkor::Shutdown();
    if (server) server->Stop();
}

} // namespace quellora
