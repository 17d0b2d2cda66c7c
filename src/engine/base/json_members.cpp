/*
 * Finds the member and converts it according to its kind, a string by its leading digits.
 */
#include "engine/base/json_members.h"

#include <string>

namespace quellora {

std::int64_t WholeNumberOf(const Data& record, std::string_view name) {
    const Data* member = record.Find(name);
    if (!member) return 0;
    if (member->IsString()) {
        // stoll throws when no digits lead the text and when the value exceeds 64 bits; "42abc"
        // gives 42.
        try {
            return std::stoll(member->Text());
        } catch (...) {
            return 0;
        }
    }
    return member->AsInt64(static_cast<std::int64_t>(member->AsDouble()));
}

} // namespace quellora
