#pragma once

#include <cstdint>

namespace quellora {

/// Moves on whenever a component comes to an entity or leaves it, and with it what hooks the entity may hear.
std::uint64_t HooksRevision();
void NoteHooksChanged();

} // namespace quellora
