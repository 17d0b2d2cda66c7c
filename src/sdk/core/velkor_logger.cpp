/*
 * Turns logging calls into lines of text and hands them to two sinks: a daily file and, when one
 * is set, a system log callback. The level methods all end in `Write`, which takes the lock of one
 * process-wide log, drops the line unless `Init` has run, then serves the file first and the
 * callback second. The lock is held through both sinks, so lines from different threads do not
 * mix. The file's name is worked out anew for each line, so a change of day needs no timer.
 */
#include "sdk/core/velkor_logger.h"

#include "sdk/core/velkor_config.h"

#include <fmt/chrono.h>
#include <fmt/format.h>

#include <algorithm>
#include <chrono>
#include <ctime>
#include <fstream>
#include <mutex>
#include <optional>
#include <vector>

namespace quellora::velkor {
namespace {

constexpr std::string_view kTag = "VelkorSDK";
constexpr std::string_view kFileSuffix = ".txt";

/// The process-wide log: its file sink and its system sink.
struct ProcessLog {
    // Guards the other members. The helpers that take a `ProcessLog` expect the caller to hold it
    // already.
    std::mutex lock;
    bool initialized = false;
    std::filesystem::path folder;
    std::string filePrefix;
    // The path chosen by the latest write. It is empty after `Init`, so the first line differs
    // from it and starts a clean-up.
    std::filesystem::path file;
    VelkorLogger::SystemLog systemLog;
};

// Built on first use, so a logger that is itself a static object can write without depending on
// the order in which statics are built.
ProcessLog& TheLog() {
    static ProcessLog log;
    return log;
}

std::string_view LevelName(VelkorLogLevel level) {
    switch (level) {
    case VelkorLogLevel::Debug: return "Debug";
    case VelkorLogLevel::Information: return "Information";
    case VelkorLogLevel::Warning: return "Warning";
    case VelkorLogLevel::Error: return "Error";
    }
    return "Debug";
}

// `localtime_r` fills the caller's own struct, where `localtime` would share one buffer between
// threads.
std::tm LocalTime(std::time_t time) {
    std::tm local{};
    localtime_r(&time, &local);
    return local;
}

/// Keeps the newest files that carry the log's prefix, deleting the rest.
void DeleteOldFiles(const ProcessLog& log) {
    std::vector<std::filesystem::path> files;
    std::error_code error;
    // With the error code, a folder that cannot be opened gives an empty range here instead of an
    // exception.
    for (const auto& entry : std::filesystem::directory_iterator(log.folder, error)) {
        const std::string name = entry.path().filename().string();
        if (name.starts_with(log.filePrefix) && name.ends_with(kFileSuffix)) files.push_back(entry.path());
    }
    // Today's file counts among those kept, even before its first line.
    if (std::find(files.begin(), files.end(), log.file) == files.end()) files.push_back(log.file);
    // The date in the name sorts as the days do.
    std::sort(files.begin(), files.end());
    // Signed on purpose: 3 files give -5 and the loop does not run, where an unsigned difference
    // would wrap. With 10 files the excess is 2, so indexes 0 and 1, the oldest, are removed.
    const auto excess = static_cast<std::ptrdiff_t>(files.size()) - LogFileSettings::kFilesKept;
    for (std::ptrdiff_t i = 0; i < excess; ++i) std::filesystem::remove(files[i], error);
}

// Needs the lock held. It may throw, for instance while formatting; `Write` catches that.
void WriteToFile(ProcessLog& log, VelkorLogLevel level, std::string_view message, std::string_view exceptionText) {
    const auto now = std::chrono::system_clock::now();
    const std::time_t seconds = std::chrono::system_clock::to_time_t(now);
    const std::tm local = LocalTime(seconds);
    // `std::tm` has no fraction of a second, so it comes from the clock: a count ending in 4057
    // leaves 57, printed as 057.
    const auto millis = std::chrono::duration_cast<std::chrono::milliseconds>(now.time_since_epoch()).count() % 1000;

    const std::filesystem::path file = log.folder / fmt::format("{}{:%Y%m%d}{}", log.filePrefix, local, kFileSuffix);
    // True for the first line after `Init` and the first line of a new local day. The path is
    // stored before the clean-up because `DeleteOldFiles` counts it among the files to keep.
    if (file != log.file) {
        log.file = file;
        DeleteOldFiles(log);
    }
    char offset[8] = {};
    std::strftime(offset, sizeof offset, "%z", &local);
    // `%z` gives five characters such as +0530, which become +05:30. Any other length, including
    // nothing at all, is written as it is.
    const std::string zone = std::string(offset).size() == 5
                                 ? fmt::format("{}:{}", std::string_view(offset, 3), std::string_view(offset + 3, 2))
                                 : std::string(offset);
    std::string line =
        fmt::format("{:%Y-%m-%d %H:%M:%S}.{:03} {} [{}] {}\n", local, millis, zone, LevelName(level), message);
    if (!exceptionText.empty()) line += fmt::format("{}\n", exceptionText);

    std::error_code error;
    // A file that does not exist yet counts as empty. The limit is inclusive: at 4194204 bytes a
    // line of 100 still fits, one of 101 is dropped.
    const std::uintmax_t size = std::filesystem::exists(file, error) ? std::filesystem::file_size(file, error) : 0;
    // The day's lines beyond the cap are dropped; no second file is begun.
    if (size + line.size() > LogFileSettings::kFileSizeLimit) return;
    // Opened and closed for each line, so no text waits in a buffer between calls. Binary mode
    // keeps the line ends as written.
    std::ofstream out(file, std::ios::app | std::ios::binary);
    out << line;
}

} // namespace

int AndroidPriority(VelkorLogLevel level) {
    switch (level) {
    case VelkorLogLevel::Information: return 4;
    case VelkorLogLevel::Warning: return 5;
    case VelkorLogLevel::Error: return 6;
    // Debug shares the final return with any value outside the enum, as in `LevelName`.
    case VelkorLogLevel::Debug: break;
    }
    return 3;
}

void VelkorLogger::Init(const GlobalConfig&, const std::filesystem::path& folder, std::string_view productName) {
    ProcessLog& log = TheLog();
    const std::lock_guard guard(log.lock);
    if (log.initialized) return;
    // Error reports would need an address of a report sink; this build has none to send them to.
    std::error_code error;
    // A failure here does not stop the set-up: the file sink then loses its lines, while the
    // system log still gets them.
    std::filesystem::create_directories(folder, error);
    log.folder = folder;
    log.filePrefix = fmt::format("{}-velkor-log", productName);
    log.file.clear();
    log.initialized = true;
}

// The system log callback stays installed; lines are dropped until the next `Init`.
void VelkorLogger::Reset() {
    ProcessLog& log = TheLog();
    const std::lock_guard guard(log.lock);
    log.initialized = false;
    log.file.clear();
}

// Independent of `Init` and may come before it. The callback runs with the log's lock held, so it
// must not log through `VelkorLogger` itself.
void VelkorLogger::SetSystemLog(SystemLog systemLog) {
    ProcessLog& log = TheLog();
    const std::lock_guard guard(log.lock);
    log.systemLog = std::move(systemLog);
}

std::filesystem::path VelkorLogger::CurrentFile() {
    ProcessLog& log = TheLog();
    const std::lock_guard guard(log.lock);
    return log.file;
}

void VelkorLogger::Write(VelkorLogLevel level, std::string_view memberName, std::string_view message,
                         std::string_view exceptionText) const {
    ProcessLog& log = TheLog();
    const std::lock_guard guard(log.lock);
    if (!log.initialized) return;
    const std::string text = fmt::format("{}.{}: {}", _typeName, memberName, message);
    try {
        WriteToFile(log, level, text, exceptionText);
    } catch (...) {
        // A sink that fails loses its line; logging never fails its caller.
    }
    // Outside the try block, so a line that the file sink lost still arrives here. The exception
    // text is not passed on.
    if (log.systemLog) log.systemLog(AndroidPriority(level), kTag, text);
}

void VelkorLogger::Debug(std::string_view message, std::string_view memberName) const {
    Write(VelkorLogLevel::Debug, memberName, message);
}

void VelkorLogger::Info(std::string_view message, std::string_view memberName) const {
    // Also covers the empty message, for which the loop below would write nothing.
    if (message.size() <= LogFileSettings::kInfoPiece) return Write(VelkorLogLevel::Information, memberName, message);
    // 2000 bytes become pieces of 800, 800 and 400, each a full line with its own time and prefix.
    // The lock is taken per piece, so another thread's line may fall between them.
    for (std::size_t at = 0; at < message.size(); at += LogFileSettings::kInfoPiece) {
        Write(VelkorLogLevel::Information, memberName, message.substr(at, LogFileSettings::kInfoPiece));
    }
}

void VelkorLogger::Warning(std::string_view message, std::string_view memberName) const {
    Write(VelkorLogLevel::Warning, memberName, message);
}

void VelkorLogger::Error(std::string_view message, std::string_view memberName) const {
    Write(VelkorLogLevel::Error, memberName, message);
}

// The text is passed twice: as the message, and as the extra line that goes to the file alone.
void VelkorLogger::Exception(const std::exception& exception, std::string_view memberName) const {
    Write(VelkorLogLevel::Error, memberName, exception.what(), exception.what());
}

} // namespace quellora::velkor
