#pragma once

#include <cstdint>
#include <stdexcept>
#include <string>

namespace quellora::velkor {

/// The SDK's own failure codes. The numbers are shared with the server and with callers and never change.
enum class VelkorErrorCode : std::int32_t {
    Unknown = 3000,
    /// The network or the server is out of reach: the one code that is retried.
    Networking = 3001,
    Application = 3002,
    Authentication = 3003,
    AccountStorage = 3007,
    /// Sent by the server.
    UserBanned = 2202,
};

/// The SDK's one failure type. Its message, `what()`, reads "ErrorCode: <name>, Message: "<message>"": callers search
/// it for the code's name, and the dialogs and notices show it as it stands.
class VelkorException : public std::runtime_error {
public:
    VelkorException(std::int32_t code, const std::string& message, std::string payload = "");
    VelkorException(VelkorErrorCode code, const std::string& message, std::string payload = "")
        : VelkorException(static_cast<std::int32_t>(code), message, std::move(payload)) {}

    std::int32_t ErrorCode;
    std::string Payload;

    bool Is(VelkorErrorCode code) const { return ErrorCode == static_cast<std::int32_t>(code); }
    /// "ErrorCode: <digits>, Message: <message>, Payload: <payload>".
    std::string ToString() const;
};

/// The name of the code's member, or its digits.
std::string ErrorCodeName(std::int32_t code);

/// The shared errors of the HTTP client and the account service.
namespace errors {
const VelkorException& RequestConnectionError();
const VelkorException& RequestDataProcessingError();
const VelkorException& RequestInProgress();
const VelkorException& RequestUnreplacedParam();
const VelkorException& MissingAccessToken();
} // namespace errors

/// The server's error record, the body of a refused request.
struct ErrorResponse {
    std::string ErrorMessage;
    std::int32_t ErrorCode = 0;
};

} // namespace quellora::velkor
