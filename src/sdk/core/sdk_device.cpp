/*
 * Keeps the one device record, made on first use, and derives the store's name from its installer,
 * "direct" for unknown ones.
 */
#include "sdk/core/sdk_device.h"

namespace quellora::velkor {

SdkDevice& SdkDevice::Current() {
    static SdkDevice device;
    return device;
}

std::string GetPlatformType() {
    const std::string& installer = SdkDevice::Current().installer;
    if (installer == "com.android.vending") return "playstore";
    if (installer == "com.apple.appstore") return "appstore";
    return "direct";
}

} // namespace quellora::velkor
