#pragma once

#include <string>
#include <vector>

namespace quellora {

/// Takes the game's design events. On the desktop they go to "analytics.log" in the data folder and nowhere else.
class Analytics {
public:
    /// May be called again. Events before it are dropped.
    void Initialize() { isInitialized = !fail; }
    void NewDesignEvent(const std::string& id);

    /// Those of this run.
    const std::vector<std::string>& DesignEvents() const { return designEvents; }

    bool fail = false;

private:
    bool isInitialized = false;
    std::vector<std::string> designEvents;
};

} // namespace quellora
