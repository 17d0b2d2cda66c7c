#pragma once

#include "engine/base/math.h"

#include <memory>
#include <optional>
#include <unordered_map>
#include <vector>

namespace quellora {

class NavAgent;
class NavObstacle;

/// Moves the enabled agents each frame, and steers them round each other.
class Crowd {
public:
    Crowd();
    ~Crowd();

    void Add(NavAgent& agent);
    void Remove(NavAgent& agent);

    /// The velocity nearest to the wish that keeps clear of the others; none when nobody is near.
    std::optional<Vec3> Dodge(const NavAgent& agent, Vec3 wish);

private:
    struct Sampler;
    /// Where each agent and each obstacle that does not cut the floor stood as the frame's walking began.
    struct Neighbourhood;
    using Cells = std::unordered_map<uint64_t, std::vector<uint32_t>>;

    void Update();
    void Survey(float seconds);
    /// In the order of the list that they index, as a look at every one would find them.
    void Gather(const Cells& cells, Vec3 around, std::vector<uint32_t>& found) const;

    std::vector<NavAgent*> agents;
    std::unique_ptr<Sampler> sampler;
    std::unique_ptr<Neighbourhood> near;
};

} // namespace quellora
