/*
 * Walks the agents in short strides and works out how one of them gets round others. Each update
 * brings the mesh and the agents up to date, sorts agents and obstacles into a grid of cells, and
 * then lets the agents walk, during which they can call back for a dodge or a way past. Those two
 * read the grid while it exists and otherwise go through the full lists. The grid holds list
 * indices and raw pointers, so it is dropped after the walking and whenever an agent comes or
 * goes.
 */
#include "engine/navigation/crowd.h"

#include "engine/navigation/nav_agent.h"
#include "engine/navigation/nav_mesh.h"
#include "engine/navigation/nav_obstacle.h"
#include "engine/scene/frame_loop.h"

#include <recastnavigation/DetourObstacleAvoidance.h>

#include <algorithm>

namespace quellora {
namespace {

constexpr float kLongestStride = 0.05f; // seconds
constexpr float kNoticeDistance = 3.0f;
constexpr int kMostNeighbours = 8;
/// Room for whatever moves while the frame's agents walk.
constexpr float kSurveySlack = 0.5f;

// Both halves are cast to 32 bits first, so that a negative z does not spill its sign into x's
// half: (-1, 2) gives 0xFFFFFFFF00000002.
uint64_t CellKey(int x, int z) { return uint64_t{static_cast<uint32_t>(x)} << 32 | static_cast<uint32_t>(z); }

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

/// In square cells, so that each agent looks only at those that might be near.
struct Crowd::Neighbourhood {
    float cellSize = 1.0f;
    /// Indices of the agents.
    Cells agentCells;
    // Only those that do not carve. The obstacle cells hold indices into this list, not into the
    // mesh's own.
    std::vector<const NavObstacle*> obstacles;
    Cells obstacleCells;
};

Crowd::Crowd() : sampler(std::make_unique<Sampler>()) {
    // Room for eight circles. Detour ignores those added after that, so the order in which
    // neighbours are offered decides which ones count.
    sampler->query.init(kMostNeighbours, 1);
    Loop().Add(Phase::Navigation, [this] { Update(); });
}

Crowd::~Crowd() = default;

void Crowd::Add(NavAgent& agent) {
    agents.push_back(&agent);
    near.reset();
}

void Crowd::Remove(NavAgent& agent) {
    std::erase(agents, &agent);
    // The survey's cells hold indices into the agents, which the erasure has shifted. Until the
    // next survey, Dodge and PassBy look through the full lists.
    near.reset();
}

void Crowd::Update() {
    if (agents.empty()) return;
    // The mesh is refreshed first because CatchUp compares its version, and the survey comes after
    // CatchUp because that may move an agent.
    Service<NavMesh>().Refresh();
    for (NavAgent* agent : agents) agent->CatchUp();
    Survey(Time().Delta());
    // A frame of 0.12 seconds gives 3 strides of 0.04. A frame of no length gives none, so nothing
    // is divided by zero.
    const int strides = CeilToInt(Time().Delta() / kLongestStride);
    for (int stride = 0; stride < strides; ++stride) {
        // All agents take one stride before any takes the next, so they advance together and see
        // each other's latest positions.
        for (NavAgent* agent : agents) agent->Walk(Time().Delta() / static_cast<float>(strides));
    }
    near.reset();
}

void Crowd::Survey(float seconds) {
    near = std::make_unique<Neighbourhood>();
    Neighbourhood& survey = *near;
    // With a fastest agent of 4 metres a second and a frame of 0.05 seconds, a cell is 3 + 0.4 +
    // 0.5 = 3.9 wide.
    float fastest = 0.0f;
    for (const NavAgent* agent : agents) fastest = std::max(fastest, agent->speed);
    // Anything that others notice may since have moved as far as the fastest agent walks, or with it.
    survey.cellSize = kNoticeDistance + 2 * fastest * seconds + kSurveySlack;
    const auto cellOf = [&](Vec3 position) {
        return CellKey(FloorToInt(position.x / survey.cellSize), FloorToInt(position.z / survey.cellSize));
    };
    for (uint32_t i = 0; i < agents.size(); ++i) survey.agentCells[cellOf(agents[i]->Position())].push_back(i);
    for (const NavObstacle* obstacle : Service<NavMesh>().Obstacles()) {
        if (obstacle->Carves()) continue;
        survey.obstacleCells[cellOf(obstacle->WorldCenter())].push_back(static_cast<uint32_t>(survey.obstacles.size()));
        survey.obstacles.push_back(obstacle);
    }
}

// Looks one cell size to each side, which covers everything within that distance. It also finds
// things further off, so the callers still check the distance.
void Crowd::Gather(const Cells& cells, Vec3 around, std::vector<uint32_t>& found) const {
    found.clear();
    const float size = near->cellSize;
    const int left = FloorToInt((around.x - size) / size), right = FloorToInt((around.x + size) / size);
    const int back = FloorToInt((around.z - size) / size), front = FloorToInt((around.z + size) / size);
    for (int x = left; x <= right; ++x) {
        for (int z = back; z <= front; ++z) {
            if (const auto cell = cells.find(CellKey(x, z)); cell != cells.end()) {
                found.insert(found.end(), cell->second.begin(), cell->second.end());
            }
        }
    }
    // The cells come in grid order. Sorting matters because Dodge has room for only eight and
    // PassBy keeps the first of two equally near, so both choose as they would from the full
    // lists.
    std::ranges::sort(found);
}

std::optional<Vec3> Crowd::Dodge(const NavAgent& agent, Vec3 wish) {
    dtObstacleAvoidanceQuery& query = sampler->query;
    query.reset();
    const Vec3 here = agent.Position();
    const auto notice = [&](Vec3 position, float radius, Vec3 velocity) {
        const Vec3 offset = position - here;
        if (std::abs(offset.y) > 1.5f || glm::length(Flat(offset)) > kNoticeDistance) return;
        // What lies behind the wished direction is no hindrance.
        if (glm::dot(Flat(offset), wish) < 0.0f) return;
        query.addCircle(&position.x, radius, &velocity.x, &velocity.x);
    };
    const auto noticeAgent = [&](const NavAgent* other) {
        if (other == &agent || !other->avoidsOthers) return;
        // An agent on its way with a higher number is left to do the avoiding: 50 ignores a
        // walking 60, while 60 notices 50. Equals notice each other, and one without a path is
        // noticed whatever its number.
        const bool givesWay = other->avoidancePriority > agent.avoidancePriority && other->HasPath();
        if (!givesWay) notice(other->Position(), other->radius, other->Velocity());
    };
    if (near) {
        thread_local std::vector<uint32_t> found;
        Gather(near->agentCells, here, found);
        for (const uint32_t i : found) noticeAgent(agents[i]);
        Gather(near->obstacleCells, here, found);
        for (const uint32_t i : found) notice(near->obstacles[i]->WorldCenter(), near->obstacles[i]->Radius(), {});
    } else {
        for (const NavAgent* other : agents) noticeAgent(other);
        for (const NavObstacle* obstacle : Service<NavMesh>().Obstacles()) {
            if (!obstacle->Carves()) notice(obstacle->WorldCenter(), obstacle->Radius(), {});
        }
    }
    // Distinct from a dodge that equals the wish: the agent counts itself as held up only when
    // there is a dodge.
    if (query.getObstacleCircleCount() == 0) return std::nullopt;

    const Vec3 current = agent.Velocity();
    Vec3 chosen;
    query.sampleVelocityAdaptive(&here.x, agent.radius, agent.speed, &current.x, &wish.x, &chosen.x, &kSampling);
    return chosen;
}

Vec3 Crowd::PassBy(const NavAgent& agent, Vec3 wish, float& side) const {
    const Vec3 here = agent.Position();
    const Vec3 ahead = Flat(wish);
    if (glm::length(ahead) < 1e-4f) return wish;
    const Vec3 heading = Normalized(ahead);
    const NavObstacle* nearest = nullptr;
    float nearestDistance = kNoticeDistance;
    const auto consider = [&](const NavObstacle* obstacle) {
        const Vec3 offset = obstacle->WorldCenter() - here;
        if (std::abs(offset.y) > 1.5f) return;
        const Vec3 flat = Flat(offset);
        const float along = glm::dot(flat, heading), distance = glm::length(flat);
        const float aside = glm::length(flat - along * heading);
        // In the way means ahead, nearer than the best so far, and closer to the line of the
        // heading than both radii together: with radii of 0.5 and 0.4, less than 0.9 aside.
        if (along <= 0.0f || distance >= nearestDistance || aside >= obstacle->Radius() + agent.radius) return;
        nearest = obstacle;
        nearestDistance = distance;
    };
    if (near) {
        thread_local std::vector<uint32_t> found;
        Gather(near->obstacleCells, here, found);
        for (const uint32_t i : found) consider(near->obstacles[i]);
    } else {
        for (const NavObstacle* obstacle : Service<NavMesh>().Obstacles()) {
            if (!obstacle->Carves()) consider(obstacle);
        }
    }
    if (!nearest) return wish;

    const Vec3 toward = Flat(nearest->WorldCenter() - here);
    const float reach = nearest->Radius() + agent.radius;
    const Vec3 centre = Normalized(toward);
    const Vec3 across{-centre.z, 0, centre.x};
    // The side that the wish leans to, or the left when it points straight at the middle.
    if (side == 0.0f) side = glm::dot(heading, across) < 0.0f ? -1.0f : 1.0f;
    // Overlapping already, the way past runs along the obstacle's edge; else along the line that just touches it.
    const float distance = glm::length(toward);
    // With a reach of 0.9 and a distance of 1.5 the sine is 0.6 and the cosine 0.8, a turn of
    // about 37 degrees from the centre line. The distance is not zero, since the obstacle had to
    // lie ahead.
    const float sine = std::min(reach / distance, 1.0f), cosine = std::sqrt(1.0f - sine * sine);
    const Vec3 past = cosine * centre + side * sine * across;
    // The turned direction has length 1, so the pace over the ground stays that of the wish.
    return past * glm::length(ahead) + Vec3(0, wish.y, 0);
}

} // namespace quellora
