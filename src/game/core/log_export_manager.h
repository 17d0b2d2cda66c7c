#pragma once

#include "game/core/singleton.h"

namespace quellora {

/// Copies the log to a file in the data folder, which keeps the last few runs for a player to send in.
class LogExportManager final : public Singleton<LogExportManager> {
public:
    static constexpr std::string_view START_LINE_LOG = "=== Game Session Log Start ===";
    /// Plain text, despite the name.
    static constexpr std::string_view FILE_NAME_EXTENSION = "QV_LogExport.json";

    /// Call once when the game starts.
    static void InitialSetup() { Instance(); }

    /// What a failed write held is dropped, so that a full disk does not fill the memory too.
    void WriteQueueLog();

private:
    void InitializeAwake() override;
    void OnUpdate() override;
    void OnDestroy() override;

    static void TrimOldSessions();
    void Queue(LogLevel level, std::string_view message);

    std::optional<LogListener> listener;
    std::string _queueLog;
    /// Real seconds since the last periodic write.
    float _currQueueTime = 0;
};

} // namespace quellora
