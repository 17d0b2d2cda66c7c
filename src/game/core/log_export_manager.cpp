/*
 * Collects log messages in memory and appends them to one file in batches. A batch goes out every
 * few real seconds, and at once on an error, on loss of focus and on destruction. Each run opens
 * with a start line, which is also what start-up splits the file by to drop old runs.
 */
#include "game/core/log_export_manager.h"

#include "engine/base/strings.h"
#include "engine/platform/data_folder.h"
#include "engine/platform/device_info.h"
#include "engine/platform/screen.h"

#include <fmt/chrono.h>

namespace quellora {
namespace {

constexpr std::size_t MAX_SESSION_LOG = 5;
constexpr float QUEUE_LOG_DURATION = 3;

std::string Now() {
    // The wall clock has applied the time zone already.
    const std::time_t local = std::chrono::system_clock::to_time_t(Service<WallClock>().LocalNow());
    return fmt::format("{:%Y-%m-%d %H:%M:%S}", fmt::gmtime(local));
}

std::string_view LevelName(LogLevel level) { return level == LogLevel::Info ? "Log" : EnumName(level); }

} // namespace

REGISTER_COMPONENT(LogExportManager);

void LogExportManager::InitializeAwake() {
    // Trimming comes before this run's start line is written, so the count covers earlier runs
    // only.
    TrimOldSessions();
    const DeviceInfo& device = Service<DeviceInfo>();
    _queueLog =
        fmt::format("{}\n[{}] Start Capture Log. Device Model: '{}'. Processor Type: '{}'. Graphic Device Name: '{}'\n",
                    START_LINE_LOG, Now(), device.deviceModel, device.processorType, device.graphicsDeviceName);
    WriteQueueLog();
    listener.emplace([this](LogLevel level, std::string_view message) { Queue(level, message); });
    Service<Screen>().onFocusChanged.Add(this, [this](bool hasFocus) {
        if (!hasFocus) WriteQueueLog();
    });
    // Starting at the full duration makes the first update write at once, so messages from
    // start-up do not wait.
    _currQueueTime = QUEUE_LOG_DURATION;
}

void LogExportManager::TrimOldSessions() {
    const DataFolder& folder = Service<DataFolder>();
    const std::vector<std::string> pieces = Split(folder.Read(FILE_NAME_EXTENSION).value_or(""), START_LINE_LOG);
    // The first piece is what stands before the first run.
    if (pieces.size() <= MAX_SESSION_LOG) return;

    std::string kept;
    // Room is left for the run about to begin: five old runs give six pieces, the last four are
    // kept, and the new one makes five again. Split removes the start line, so it is put back
    // before each piece.
    for (auto piece = pieces.end() - (MAX_SESSION_LOG - 1); piece != pieces.end(); ++piece) {
        kept.append(START_LINE_LOG).append(*piece);
    }
    folder.Write(FILE_NAME_EXTENSION, kept);
}

void LogExportManager::Queue(LogLevel level, std::string_view message) {
    _queueLog += fmt::format("[{}] ({}) {}\n", Now(), LevelName(level), message);
    // The game may not live to see the next periodic write.
    if (level == LogLevel::Error) WriteQueueLog();
}

void LogExportManager::OnUpdate() {
    _currQueueTime += Time().RealDelta();
    if (_currQueueTime < QUEUE_LOG_DURATION) return;
    _currQueueTime = 0;
    WriteQueueLog();
}

void LogExportManager::OnDestroy() {
    // Listening ends first, so nothing can be queued after the final write.
    listener.reset();
    WriteQueueLog();
    Singleton::OnDestroy();
}

void LogExportManager::WriteQueueLog() {
    // The exchange empties the queue before Append runs, so a message logged during the write
    // lands in a fresh queue and no text is written twice.
    if (!_queueLog.empty()) Service<DataFolder>().Append(FILE_NAME_EXTENSION, std::exchange(_queueLog, {}));
}

} // namespace quellora
