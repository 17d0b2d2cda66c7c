#pragma once

#include <string>

namespace quellora {

enum class PlatformKind { Desktop, Mobile };

/// What the game can ask about itself and the machine that it runs on.
class DeviceInfo {
public:
    /// Reads the machine's description; the application fills in its own.
    DeviceInfo();

    bool IsMobile() const { return platform == PlatformKind::Mobile; }

    /// Ends the run once this frame is over.
    void Quit() { isQuitRequested = true; }
    bool IsQuitRequested() const { return isQuitRequested; }

    PlatformKind platform = PlatformKind::Desktop;
    std::string version = "0.0.0";
    std::string bundleIdentifier;
    std::string deviceModel;
    std::string operatingSystem;
    std::string processorType;
    std::string graphicsDeviceName = "None";

private:
    bool isQuitRequested = false;
};

} // namespace quellora
