#pragma once

#include "engine/base/codec.h"

namespace quellora {

/// Whether every bit of `wanted` is set in `flags`.
template <class E>
constexpr bool HasFlags(E flags, E wanted) {
    return (static_cast<int>(flags) & static_cast<int>(wanted)) == static_cast<int>(wanted);
}

/// For an enum whose values combine. Content writes one name or a list of them.
template <class E>
struct FlagsCodec {
    static void Read(E& value, const Data& data, ReadContext& context) {
        int flags = 0;
        for (const Data* item : detail::ListItems(data, context)) {
            int flag = 0;
            detail::ReadEnum(flag, EnumEntries<E>(), *item, context);
            flags |= flag;
        }
        value = static_cast<E>(flags);
    }
    static Data Write(const E& value) { return static_cast<int>(value); }
};

} // namespace quellora
