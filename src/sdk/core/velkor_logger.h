#pragma once

#include <cstdint>
#include <exception>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>

namespace quellora::velkor {

struct GlobalConfig;

enum class VelkorLogLevel { Debug, Information, Warning, Error };

/// The settings of the SDK's log files.
struct LogFileSettings {
    static constexpr std::uintmax_t kFileSizeLimit = 4 * 1024 * 1024;
    static constexpr int kFilesKept = 8;
    /// Lines longer than this are written in pieces at the information level.
    static constexpr std::size_t kInfoPiece = 800;
};

/// The SDK's logging interface: each line names the writing class and operation.
class ILogger {
public:
    virtual ~ILogger() = default;
    virtual void Debug(std::string_view message, std::string_view memberName) const = 0;
    virtual void Info(std::string_view message, std::string_view memberName) const = 0;
    virtual void Warning(std::string_view message, std::string_view memberName) const = 0;
    virtual void Error(std::string_view message, std::string_view memberName) const = 0;
    virtual void Exception(const std::exception& exception, std::string_view memberName) const = 0;
};

/// Puts "<class>.<operation>: " before each message and hands it to the process-wide log. Holds no mutable state, so
/// it may be used from any thread.
class VelkorLogger final : public ILogger {
public:
    explicit VelkorLogger(std::string typeName) : _typeName(std::move(typeName)) {}

    void Debug(std::string_view message, std::string_view memberName) const override;
    void Info(std::string_view message, std::string_view memberName) const override;
    void Warning(std::string_view message, std::string_view memberName) const override;
    void Error(std::string_view message, std::string_view memberName) const override;
    void Exception(const std::exception& exception, std::string_view memberName) const override;

    /// Sets up the process-wide log: a daily file in `folder` named after `productName`, and the system log. Until
    /// then every line is dropped. Later calls change nothing.
    static void Init(const GlobalConfig& config, const std::filesystem::path& folder, std::string_view productName);
    /// Forgets the log, for a new run in the same process.
    static void Reset();

    /// The system log, which takes an Android priority, a tag and a text. The desktop has none unless one is set.
    using SystemLog = std::function<void(int priority, std::string_view tag, std::string_view text)>;
    static void SetSystemLog(SystemLog log);
    /// The file that today's lines go to, empty before `Init`.
    static std::filesystem::path CurrentFile();

private:
    void Write(VelkorLogLevel level, std::string_view memberName, std::string_view message,
               std::string_view exceptionText = {}) const;

    std::string _typeName;
};

/// The Android priority of a level: debug 3, information 4, warning 5, error 6.
int AndroidPriority(VelkorLogLevel level);

} // namespace quellora::velkor
