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
    /// The wish turned just far enough to pass the nearest obstacle that stands in its way, by the side that the wish
    /// already leans to: walking on through the others, an agent goes past what does not walk (the player, a crate)
    /// instead of carrying it along ahead of it. `side` (1 the left, -1 the right) is chosen where it is 0, and kept.
    Vec3 PassBy(const NavAgent& agent, Vec3 wish, float& side) const;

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
