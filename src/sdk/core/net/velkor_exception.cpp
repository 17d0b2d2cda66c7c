/*
 * Builds the texts of the SDK's failures and keeps the shared ones. The constructor writes the
 * code's name into `what()`, so code that has only the text can still tell the kind, as the
 * start-up does when it searches for "Networking". `ToString` wraps that finished text once more
 * and adds the digits and the payload.
 */
#include "sdk/core/net/velkor_exception.h"

#include <fmt/format.h>

namespace quellora::velkor {

std::string ErrorCodeName(std::int32_t code) {
    switch (static_cast<VelkorErrorCode>(code)) {
    case VelkorErrorCode::Unknown: return "Unknown";
    case VelkorErrorCode::Networking: return "Networking";
    case VelkorErrorCode::Application: return "Application";
    case VelkorErrorCode::Authentication: return "Authentication";
    case VelkorErrorCode::AccountStorage: return "AccountStorage";
    case VelkorErrorCode::UserBanned: return "UserBanned";
    }
    // A code outside the enum matches no case and reads as its digits: 3001 gives "Networking",
    // 404 gives "404".
    return std::to_string(code);
}

VelkorException::VelkorException(std::int32_t code, const std::string& message, std::string payload)
    : std::runtime_error(fmt::format("ErrorCode: {}, Message: \"{}\"", ErrorCodeName(code), message)), ErrorCode(code),
      Payload(std::move(payload)) {}

std::string VelkorException::ToString() const {
    return fmt::format("ErrorCode: {}, Message: {}, Payload: {}", ErrorCode, what(), Payload);
}

namespace errors {

// Built on first use and shared by reference from then on; a `throw` of it throws a copy.
const VelkorException& RequestConnectionError() {
    static const VelkorException error(VelkorErrorCode::Networking, "Request connection error");
    return error;
}
const VelkorException& RequestDataProcessingError() {
    static const VelkorException error(VelkorErrorCode::Networking, "Request data processing error");
    return error;
}
const VelkorException& RequestInProgress() {
    static const VelkorException error(VelkorErrorCode::Networking, "Request in progress");
    return error;
}
const VelkorException& RequestUnreplacedParam() {
    static const VelkorException error(VelkorErrorCode::Application, "Request unreplaced param");
    return error;
}
const VelkorException& MissingAccessToken() {
    static const VelkorException error(VelkorErrorCode::Authentication, "Missing access token");
    return error;
}

} // namespace errors
} // namespace quellora::velkor
