#pragma once

#include <map>

namespace quellora {

/// A map of maps: `table[key1][key2]` creates what is missing.
template <class K1, class K2, class V>
class MultiKeyDictionary : public std::map<K1, std::map<K2, V>> {
public:
    /// Creates nothing.
    bool ContainsKey(const K1& key1, const K2& key2) const {
        const auto inner = this->find(key1);
        return inner != this->end() && inner->second.contains(key2);
    }
};

} // namespace quellora
