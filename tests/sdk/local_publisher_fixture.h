#pragma once

#include "engine/platform/data_folder.h"
#include "publisher/publisher_server.h"
#include "sdk/core/sdk_device.h"
#include "sdk/core/tasks.h"
#include "sdk/core/velkor.h"
#include "sdk/core/velkor_config.h"
#include "support/engine_test.h"

#include <chrono>
#include <memory>
#include <thread>

namespace quellora::velkor {

/// The running SDK against the local publisher server on a free loopback port, with the device's data in a folder of
/// its own.
class LocalPublisherTest : public EngineTest {
protected:
    LocalPublisherTest() {
        options.port = 0;
        options.database = folder.Path() / "publisher.db";
        server = std::make_unique<publisher::PublisherServer>(options);
        EXPECT_TRUE(server->Start());
        VelkorHosts::PointAllAt(server->Origin());
        SdkDevice& device = SdkDevice::Current();
        device.assetsFolder = BuildFolder() / "assets/sdk";
        device.dataFolder = folder.Path();
        device.bundleId = "com.tovanel.quellora";
        device.deviceId = "device-1";
    }
    ~LocalPublisherTest() override {
        Velkor::Shutdown();
        server->Stop();
        VelkorHosts::Current() = VelkorHosts{};
    }

    /// Frames with real time between them, since the server answers in real time.
    template <class Condition>
    bool StepUntil(Condition condition, double seconds = 10) {
        const auto until = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
        while (!condition() && std::chrono::steady_clock::now() < until) {
            Step();
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        return condition();
    }
    template <class T>
    T Await(Task<T> task) {
        EXPECT_TRUE(StepUntil([&] { return task.IsDone(); }));
        return task.Get();
    }

    DataFolder folder;
    publisher::ServerOptions options;
    std::unique_ptr<publisher::PublisherServer> server;
};

} // namespace quellora::velkor
