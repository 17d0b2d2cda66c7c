#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace quellora {

/// The reasons for which something is held in one state. Different ids stack; one release undoes all equal ones.
class SourceList {
public:
    void Set(bool isHeld, std::string_view sourceID) {
        std::erase(sources, sourceID);
        if (isHeld) sources.emplace_back(sourceID);
    }
    bool IsEmpty() const { return sources.empty(); }
    const std::vector<std::string>& Sources() const { return sources; }

private:
    std::vector<std::string> sources;
};

} // namespace quellora
