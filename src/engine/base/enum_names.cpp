#include "engine/base/enum_names.h"

#include <algorithm>

namespace quellora {

// The signature ends "[Values = <(Tide)-1, Tide::Low, Tide::High, (Tide)2>]". Only named values end in an identifier
// that follows "::" outside all brackets.
std::vector<EnumEntry> detail::ParseEnumSignature(std::string_view signature, int firstValue) {
    constexpr std::string_view kOpening = "Values = <";
    signature.remove_prefix(signature.find(kOpening) + kOpening.size());

    std::vector<EnumEntry> entries;
    int value = firstValue;
    int depth = 0;
    std::size_t nameStart = 0;
    for (std::size_t at = 0; at < signature.size() && depth >= 0; ++at) {
        const char letter = signature[at];
        if (letter == '<' || letter == '(') ++depth;
        if (letter == '>' || letter == ')') --depth;
        if (letter == ')') nameStart = 0;
        if (letter == ':' && depth == 0) nameStart = at + 1;
        if (depth < 0 || (letter == ',' && depth == 0)) {
            if (nameStart != 0) entries.push_back({value, signature.substr(nameStart, at - nameStart)});
            nameStart = 0;
            ++value;
        }
    }
    return entries;
}

} // namespace quellora
