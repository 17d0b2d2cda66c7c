#include "engine/base/services.h"

#include <vector>

namespace quellora {
namespace {

std::vector<std::function<void()>>& Releases() {
    static std::vector<std::function<void()>> releases;
    return releases;
}

} // namespace

void detail::OnServicesEnd(std::function<void()> release) { Releases().push_back(std::move(release)); }

void EndServices() {
    // A destructor may bring a service back, which then ends in its turn.
    while (!Releases().empty()) {
        const std::function<void()> release = std::move(Releases().back());
        Releases().pop_back();
        release();
    }
}

} // namespace quellora
