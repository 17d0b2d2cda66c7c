#pragma once

#include "engine/base/log.h"
#include "engine/scene/component.h"
#include "sdk/core/velkor_logger.h"

#include <exception>
#include <memory>
#include <string_view>
#include <thread>

namespace quellora::velkor {

/// Copies the engine's errors, which are its caught exceptions, and the exceptions that nothing caught into the SDK's
/// log. An error of the main thread is heard twice, once as the main thread's and once as any thread's.
class GlobalExceptionLogger final : public Component {
public:
    void Describe(Fields&) override {}

    void HandleLog(std::string_view logString, std::string_view stackTrace, LogLevel type);
    void HandleLogThreaded(std::string_view logString, std::string_view stackTrace, LogLevel type);
    void HandleUnhandledException(std::exception_ptr exception);

private:
    void OnCreate() override;
    void OnDestroy() override;

    VelkorLogger _log{"GlobalExceptionLogger"};
    std::thread::id mainThread;
    std::unique_ptr<LogListener> listener;
    std::terminate_handler previousTerminate = nullptr;
};

} // namespace quellora::velkor
