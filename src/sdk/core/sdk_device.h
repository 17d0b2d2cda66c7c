#pragma once

#include <filesystem>
#include <string>

namespace quellora::velkor {

/// What the SDK sends about the app and the machine. The facade fills it from the engine at start-up; tests set
/// their own.
struct SdkDevice {
    static constexpr const char* kSdkVersion = "0.85.0.0";

    std::string deviceId;
    std::string bundleId;
    std::string gameVersion = "0.0.0";
    std::string productName = "Quellora";
    /// The operating system's description: name, version and build.
    std::string osAgent;
    /// The runtime platform's name in lower case.
    std::string osName = "linux";
    /// "Other", "MacOSX", "Windows" or "Linux".
    std::string osFamily = "Linux";
    /// "Unknown", "Handheld", "Console" or "Desktop".
    std::string deviceType = "Desktop";
    std::string deviceModel;
    /// The package of the installer that put the app on the device; empty when none did.
    std::string installer;
    /// Where the SDK keeps its files.
    std::filesystem::path dataFolder;
    /// The packaged, read-only files: the configuration and the translations.
    std::filesystem::path assetsFolder;

    static SdkDevice& Current();
};

/// "playstore", "appstore" or "direct", by the installer.
std::string GetPlatformType();

} // namespace quellora::velkor
