/*
 * Describes the machine once, at construction, from Linux's sysfs, procfs and uname, with a
 * fallback where a file yields nothing.
 */
#include "engine/platform/device_info.h"

#include <fmt/format.h>
#include <sys/utsname.h>

#include <fstream>

namespace quellora {
namespace {

std::string ReadDeviceModel() {
    std::string model;
    std::getline(std::ifstream("/sys/devices/virtual/dmi/id/product_name"), model);
    return model.empty() ? "PC" : model;
}

// For "model name : X" the text after the first ": " is returned; without such a line, the
// architecture from uname stands in.
std::string ReadProcessorType(const char* fallback) {
    std::ifstream file("/proc/cpuinfo");
    for (std::string line; std::getline(file, line);) {
        const size_t colon = line.find(": ");
        if (line.starts_with("model name") && colon != std::string::npos) return line.substr(colon + 2);
    }
    return fallback;
}

} // namespace

DeviceInfo::DeviceInfo() : deviceModel(ReadDeviceModel()) {
    utsname system{};
    uname(&system);
    operatingSystem = fmt::format("{} {}", system.sysname, system.release);
    processorType = ReadProcessorType(system.machine);
}

} // namespace quellora
