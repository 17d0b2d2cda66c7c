#pragma once

#include "engine/base/math.h"

#include <memory>
#include <optional>
#include <vector>

namespace quellora {

class NavAgent;

/// Moves the enabled agents each frame, and steers them round each other.
class Crowd {
public:
    Crowd();
    ~Crowd();

    void Add(NavAgent& agent) { agents.push_back(&agent); }
    void Remove(NavAgent& agent) { std::erase(agents, &agent); }

    /// The velocity nearest to the wish that keeps clear of the others; none when nobody is near.
    std::optional<Vec3> Dodge(const NavAgent& agent, Vec3 wish);

private:
    struct Sampler;

    void Update();

    std::vector<NavAgent*> agents;
    std::unique_ptr<Sampler> sampler;
};

} // namespace quellora
