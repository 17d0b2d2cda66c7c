/*
 * Copies engine error messages and uncaught exceptions into the SDK's log. OnCreate subscribes a
 * log listener and installs a terminate handler, which reaches the logger through a global
 * pointer; OnDestroy undoes both. The handler logs and then passes control to the previous one.
 */
#include "sdk/core/global_exception_logger.h"

#include <stdexcept>

namespace quellora::velkor {
namespace {

GlobalExceptionLogger* terminateLogger = nullptr;
std::terminate_handler terminateNext = nullptr;

// A terminate handler must not return, so abort ends the process when there is no previous handler
// or it comes back.
void LogThenTerminate() {
    if (terminateLogger) terminateLogger->HandleUnhandledException(std::current_exception());
    if (terminateNext) terminateNext();
    std::abort();
}

} // namespace

void GlobalExceptionLogger::OnCreate() {
    // OnCreate must run on the main thread, since its thread id decides which messages also go to
    // HandleLog.
    mainThread = std::this_thread::get_id();
    listener = std::make_unique<LogListener>([this](LogLevel level, std::string_view message) {
        if (std::this_thread::get_id() == mainThread) HandleLog(message, "", level);
        HandleLogThreaded(message, "", level);
    });
    terminateLogger = this;
    terminateNext = previousTerminate = std::set_terminate(LogThenTerminate);
}

void GlobalExceptionLogger::OnDestroy() {
    listener.reset();
    // Only the logger that the handler currently points to may put the previous handler back.
    if (terminateLogger == this) {
        terminateLogger = nullptr;
        std::set_terminate(previousTerminate);
    }
}

void GlobalExceptionLogger::HandleLog(std::string_view logString, std::string_view stackTrace, LogLevel type) {
    if (type != LogLevel::Error) return;
    _log.Error(std::string(logString) + "\n" + std::string(stackTrace), "HandleLog");
}

void GlobalExceptionLogger::HandleLogThreaded(std::string_view logString, std::string_view stackTrace, LogLevel type) {
    if (type != LogLevel::Error) return;
    _log.Error(std::string(logString) + "\n" + std::string(stackTrace), "HandleLogThreaded");
}

void GlobalExceptionLogger::HandleUnhandledException(std::exception_ptr exception) {
    if (!exception) return;
    try {
        std::rethrow_exception(exception);
    } catch (const std::exception& error) {
        _log.Exception(error, "HandleUnhandledException");
    } catch (...) {
        _log.Exception(std::runtime_error("an exception of an unknown type"), "HandleUnhandledException");
    }
}

REGISTER_COMPONENT(GlobalExceptionLogger);

} // namespace quellora::velkor
