/*
 * Passes each message to stderr if its level is high enough, and to the registered listeners
 * whatever its level.
 */
#include "engine/base/log.h"

#include <spdlog/logger.h>
#include <spdlog/sinks/stdout_sinks.h>

#include <vector>

namespace quellora {
namespace {

struct LogOutlets {
    LogOutlets() { console.set_pattern("[%l] %v"); }

    spdlog::logger console{"quellora", std::make_shared<spdlog::sinks::stderr_sink_mt>()};
    LogLevel printedLevel = LogLevel::Warning;
    std::vector<const LogListener::Callback*> listeners;
};

// Built on first use. A static LogListener calls this in its constructor, so the outlets are
// complete before it and are destroyed after it.
LogOutlets& Outlets() {
    static LogOutlets outlets;
    return outlets;
}

} // namespace

void Log(LogLevel level, std::string_view message) {
    // The order must match LogLevel, whose value is the index.
    constexpr spdlog::level::level_enum kLevels[] = {spdlog::level::info, spdlog::level::warn, spdlog::level::err};
    LogOutlets& outlets = Outlets();
    if (level >= outlets.printedLevel) outlets.console.log(kLevels[static_cast<int>(level)], message);
    // Goes by index because a callback may create a LogListener, and the growing vector would
    // invalidate iterators.
    for (std::size_t index = 0; index < outlets.listeners.size(); ++index) (*outlets.listeners[index])(level, message);
}

void SetPrintedLogLevel(LogLevel level) { Outlets().printedLevel = level; }

// The list keeps the address of the member, so a listener must stay where it was built.
LogListener::LogListener(Callback heard) : callback(std::move(heard)) { Outlets().listeners.push_back(&callback); }

LogListener::~LogListener() { std::erase(Outlets().listeners, &callback); }

} // namespace quellora
