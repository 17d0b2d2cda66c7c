#pragma once

#include <functional>
#include <string>
#include <vector>

namespace quellora {

/// Opens web addresses in the player's browser.
class Links {
public:
    /// False, and nothing opens, unless the address is http or https and the browser could be started.
    bool Open(const std::string& url);

    const std::vector<std::string>& Opened() const { return opened; }

    /// Hands an address to the system. The application sets it; without one an address is only noted.
    std::function<bool(const std::string&)> browser;

private:
    std::vector<std::string> opened;
};

/// Starts the desktop's browser directly, with no shell between.
bool OpenInSystemBrowser(const std::string& url);

} // namespace quellora
