/*
 * Joins the settings and slot texts into one string and splits it again, escaping the separator
 * inside them so that the count of parts holds.
 */
#include "game/save/cloud_entry.h"

#include "engine/base/strings.h"

namespace quellora {
namespace {

constexpr std::string_view MOBILE_CLOUD_DATA_SEPARATOR = "/===/";

/// Texts that early versions stored have bare slashes in their strings, where "\/" means the same.
std::string WithoutSeparators(std::string_view json) { return ReplaceAll(json, "===/", "===\\/"); }

} // namespace

std::optional<CloudEntry> CloudEntry::Parse(std::string_view value) {
    std::vector<std::string> parts = Split(value, MOBILE_CLOUD_DATA_SEPARATOR);
    if (parts.size() != 1 + SAVE_DATA_SLOT_AMOUNT) return std::nullopt;
    CloudEntry entry;
    entry.global = std::move(parts.front());
    // Part 1 is slot 0, so the order must match the one Text writes.
    std::move(parts.begin() + 1, parts.end(), entry.slots.begin());
    return entry;
}

std::string CloudEntry::Text() const {
    std::vector<std::string> parts{WithoutSeparators(global)};
    // An empty slot still adds its part.
    for (const std::string& slot : slots) parts.push_back(WithoutSeparators(slot));
    return Join(parts, MOBILE_CLOUD_DATA_SEPARATOR);
}

} // namespace quellora
