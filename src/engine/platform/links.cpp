/*
 * Checks an address, hands it to the browser callback if one is set, and records it if nothing
 * refused it.
 */
#include "engine/platform/links.h"

#include <SDL.h>

#include <algorithm>

#include "engine/base/log.h"

namespace quellora {
namespace {

// The scheme must be in lower case. Taking bytes as unsigned keeps UTF-8 from counting as control
// characters.
bool IsWebAddress(const std::string& url) {
    if (!url.starts_with("http://") && !url.starts_with("https://")) return false;
    return std::none_of(url.begin(), url.end(), [](unsigned char c) { return c <= ' '; });
}

} // namespace

bool Links::Open(const std::string& url) {
    if (!IsWebAddress(url) || (browser && !browser(url))) {
        LogWarning("A link could not be opened");
        return false;
    }
    opened.push_back(url);
    return true;
}

bool OpenInSystemBrowser(const std::string& url) { return SDL_OpenURL(url.c_str()) == 0; }

} // namespace quellora
