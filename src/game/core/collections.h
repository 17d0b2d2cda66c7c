#pragma once

#include "engine/base/random.h"

#include <algorithm>
#include <vector>

namespace quellora {

template <class List, class Value>
bool Contains(const List& list, const Value& value) {
    return std::find(list.begin(), list.end(), value) != list.end();
}

/// Appends the value unless it is there already, and answers whether it did.
template <class T, class Value>
bool AddOnce(std::vector<T>& list, const Value& value) {
    if (Contains(list, value)) return false;
    list.emplace_back(value);
    return true;
}

/// The first record whose member equals the key, or null: `FindBy(chests, &ChestSaveData::ChestID, id)`.
template <class List, class Member, class Key>
auto* FindBy(List& list, Member member, const Key& key) {
    const auto found =
        std::find_if(list.begin(), list.end(), [&](const auto& record) { return record.*member == key; });
    return found == list.end() ? nullptr : &*found;
}

/// A draw from x to y, both included.
inline float RandomRange(Vec2 range) { return Random().Range(range.x, range.y); }

} // namespace quellora
