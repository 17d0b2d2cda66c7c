#pragma once

#include <functional>
#include <optional>
#include <string>

namespace quellora {

class Object;

/// The description of what went wrong; nothing on success.
using DeviceError = std::optional<std::string>;
using DeviceCallback = std::function<void(const DeviceError&)>;

/// Reports an outcome outside the call that asked, also while the game is paused, unless the owner is gone by then.
void CompleteLater(const Object* owner, DeviceCallback done, DeviceError error);

} // namespace quellora
