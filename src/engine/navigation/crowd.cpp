#include "engine/navigation/crowd.h"

#include "engine/navigation/nav_agent.h"
#include "engine/navigation/nav_mesh.h"
#include "engine/navigation/nav_obstacle.h"
#include "engine/scene/frame_loop.h"

#include <recastnavigation/DetourObstacleAvoidance.h>

namespace quellora {
namespace {

constexpr float kLongestStride = 0.05f; // seconds
constexpr float kNoticeDistance = 3.0f;
constexpr int kMostNeighbours = 8;

constexpr dtObstacleAvoidanceParams kSampling{.velBias = 0.5f,
                                              .weightDesVel = 2.0f,
                                              .weightCurVel = 0.75f,
                                              .weightSide = 0.75f,
                                              .weightToi = 2.5f,
                                              .horizTime = 2.5f,
                                              .gridSize = 33,
                                              .adaptiveDivs = 7,
                                              .adaptiveRings = 2,
                                              .adaptiveDepth = 3};

} // namespace

struct Crowd::Sampler {
    dtObstacleAvoidanceQuery query;
};

Crowd::Crowd() : sampler(std::make_unique<Sampler>()) {
    sampler->query.init(kMostNeighbours, 1);
    Loop().Add(Phase::Navigation, [this] { Update(); });
}

Crowd::~Crowd() = default;

void Crowd::Update() {
    if (agents.empty()) return;
    Service<NavMesh>().Refresh();
    for (NavAgent* agent : agents) agent->CatchUp();
    const int strides = CeilToInt(Time().Delta() / kLongestStride);
    for (int stride = 0; stride < strides; ++stride) {
        for (NavAgent* agent : agents) agent->Walk(Time().Delta() / static_cast<float>(strides));
    }
}

std::optional<Vec3> Crowd::Dodge(const NavAgent& agent, Vec3 wish) {
    dtObstacleAvoidanceQuery& query = sampler->query;
    query.reset();
    const Vec3 here = agent.Position();
    const auto notice = [&](Vec3 position, float radius, Vec3 velocity) {
        const Vec3 offset = position - here;
        if (std::abs(offset.y) > 1.5f || glm::length(Flat(offset)) > kNoticeDistance) return;
        if (glm::dot(Flat(offset), wish) < 0.0f) return;
        query.addCircle(&position.x, radius, &velocity.x, &velocity.x);
    };
    for (const NavAgent* other : agents) {
        if (other == &agent || !other->avoidsOthers) continue;
        const bool givesWay = other->avoidancePriority > agent.avoidancePriority && other->HasPath();
        if (!givesWay) notice(other->Position(), other->radius, other->Velocity());
    }
    for (const NavObstacle* obstacle : Service<NavMesh>().Obstacles()) {
        if (!obstacle->Carves()) notice(obstacle->WorldCenter(), obstacle->Radius(), {});
    }
    if (query.getObstacleCircleCount() == 0) return std::nullopt;

    const Vec3 current = agent.Velocity();
    Vec3 chosen;
    query.sampleVelocityAdaptive(&here.x, agent.radius, agent.speed, &current.x, &wish.x, &chosen.x, &kSampling);
    return chosen;
}

} // namespace quellora
