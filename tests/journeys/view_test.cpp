// The view pressed against the town's things as a player presses it: nothing drawn may come nearer than the near plane,
// where the picture would show it cut open, inside and outside at once.
#include "engine/animation/animator.h"
#include "engine/input/input.h"
#include "engine/navigation/nav_queries.h"
#include "engine/physics/queries.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/camera.h"
#include "engine/render/lod_group.h"
#include "engine/render/material.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/skinned_mesh_renderer.h"
#include "game/core/data_manager.h"
#include "game/items/doors/door_script.h"
#include "game/player/controller/player_movement.h"
#include "game/player/hands/pickup_place_script.h"
#include "game/player/player_script.h"
#include "game/ui/screens/game_ui_screens_manager.h"
#include "support/environment.h"
#include "support/game_test.h"
#include "support/late_game.h"
#include "support/near_plane.h"

#include <iostream>
#include <set>
#include <sstream>

namespace quellora {
namespace {

struct Obstacle {
    const char* what;
    /// A point on what is pressed against, at about the height that it is looked at.
    Vec3 point;
};

/// Where a sweep of the town found the view cut open, and from where.
struct SweptPlace {
    const char* what;
    Vec3 stand;
    Vec3 point;
};

class JourneyView : public GameTest {
protected:
    void StartFinishedGame() {
        LateSave::Read("finished").Launch(game);
        game.LoadScene("Main Scene");
        player.WaitUntil([] { return Camera::Main() != nullptr; }, "the player's view", 30);
        player.Wait(1);
    }

    /// The thug by his shelter would stop the player with his demand.
    static void LeaveThePlayerAlone() { Find("Thug Spawner").SetActive(false); }

    /// The widest view that the settings give, sprinting, on a phone's long screen.
    void WidenTheView() { PlayerScript::Existing()->SetMainCamFov(95); }

    /// A finished game, left alone and out of the fights, in the widest view on a phone's long screen.
    void StartAFinishedGameInTheWidestView() {
        game.options.size = {2400, 1080};
        StartFinishedGame();
        LeaveThePlayerAlone();
        WidenTheView();
        Find("Fight Chain").SetActive(false);
    }

    /// The town, left alone, in the widest view on a window of this size.
    void StartInTheWidestView(decltype(game.options.size) window) {
        game.options.size = window;
        StartInMainScene();
        LeaveThePlayerAlone();
        WidenTheView();
    }

    /// From the nearest place to stand, a step away, the player walks into it and presses on: jumping, turning,
    /// running, sideways both ways, leaning both ways, and crouched. Answers the first move in which the near plane
    /// cut something, and what.
    std::string PressAgainst(Vec3 point) {
        const Vec3 ground(point.x, 0, point.z);
        const std::optional<Vec3> stand = SampleNavMesh(ground, 2);
        if (!stand) return "nowhere to stand";
        Vec3 way = Flat(ground - *stand);
        way = glm::length(way) < 0.05f ? kForward : glm::normalize(way);
        return PressFrom(SampleNavMesh(*stand - way * 0.8f, 1).value_or(*stand), point);
    }

    /// The same from a given place to stand. With `staying`, as the sweep presses, a move that would begin
    /// farther than `kStrayed` from the point begins from the place to stand again: what the player walked into let
    /// the body by (a board that only keeps the view out, on a post thinner than the body) or the body slid off it
    /// round a corner, walked on for the rest of the press, and a cut found tens of metres away was told as found
    /// at what was pressed.
    std::string PressFrom(Vec3 stand, Vec3 point, bool staying = false) {
        const Vec3 look(point.x, std::clamp(point.y, stand.y + 1.0f, stand.y + 2.0f), point.z);
        player.Teleport(stand);
        player.Wait(0.3f);
        player.LookAt(look);
        tracked = false;
        const auto stay = [&](bool walking) {
            if (!staying || glm::length(Flat(Find("Player").Position() - point)) <= kStrayed) return;
            if (walking) player.Up(Key::W);
            player.Teleport(stand);
            player.LookAt(look);
            tracked = false;
            if (walking) player.Down(Key::W);
            ++strayed;
        };

        std::string cut;
        player.Down(Key::W);
        Play(cut, "walking into it", 50);
        stay(true);
        Holding(cut, Key::Space, "jumping", 50);
        stay(true);
        Play(cut, "turning against it", 60, 12);
        stay(true);
        Holding(cut, Key::LeftShift, "running into it", 40);
        stay(true);
        Holding(cut, Key::A, "sideways to the left", 40);
        stay(true);
        Holding(cut, Key::D, "sideways to the right", 40);
        stay(true);
        Holding(cut, Key::Space, "jumping again", 50);
        player.Up(Key::W);
        stay(false);
        Holding(cut, Key::Z, "leaning left", 40);
        stay(false);
        Holding(cut, Key::X, "leaning right", 40);
        player.Press(Key::LeftCtrl);
        stay(false);
        player.Down(Key::W);
        Play(cut, "crouched", 50);
        stay(true);
        Play(cut, "turning crouched", 60, 12);
        player.Up(Key::W);
        player.Press(Key::LeftCtrl);
        player.Wait(0.5f);
        return cut;
    }

    void PressAgainstEach(std::initializer_list<Obstacle> obstacles) {
        for (const auto& [what, point] : obstacles) EXPECT_EQ(PressAgainst(point), "") << "pressed against " << what;
    }

    /// Presses from each place as the sweep does: the eye never steps 0.2 m in a frame while the body stands.
    void ExpectNoLeapFromEach(std::initializer_list<SweptPlace> places) {
        for (const auto& [what, stand, point] : places) {
            leap = 0, leapMove.clear();
            PressFrom(SampleNavMesh(stand, 1).value_or(stand), point, true);
            EXPECT_LT(leap, 0.2f) << "pressed against " << what << " (" << leapMove << ")";
        }
    }

    /// The same from the place to stand that the sweep below found the cut from.
    void PressFromEach(std::initializer_list<SweptPlace> places) {
        for (const auto& [what, stand, point] : places) {
            EXPECT_EQ(PressFrom(SampleNavMesh(stand, 1).value_or(stand), point, true), "")
                << "pressed against " << what;
        }
    }

    /// The first drawn part that the near plane of `camera` cuts, or nothing.
    static std::string FirstCut(const Camera& camera) {
        const std::vector<std::string> parts = WhatTheNearPlaneCuts(camera);
        return parts.empty() ? "" : parts.front();
    }

    /// Plays the frames of one move, turning the view by `turn` pixels a frame one way and then back, until the near
    /// plane of the player's view cuts something; `cut` then names the move and the part. Nothing more is played once
    /// something was cut.
    void Play(std::string& cut, const char* move, int frames, float turn = 0) {
        for (int frame = 0; frame < frames && cut.empty(); ++frame) {
            if (turn != 0) {
                const float pixels = frame < frames / 4 || frame >= frames * 3 / 4 ? turn : -turn;
                Service<Input>().Push(MouseMoveEvent{{640, 360}, {pixels, 0}});
            }
            player.Frames(1);
            const Vec3 eye = Camera::Main()->Position(), body = Find("Player").Position();
            if (tracked && glm::distance(body, lastBody) < 0.02f) {
                const float step = glm::distance(eye, lastEye);
                if (step > leap) leap = step, leapMove = move;
            }
            if (frameLog) {
                std::cout << "  " << move << " " << frame << " body " << body.x << ", " << body.y << ", " << body.z
                          << " eye " << eye.x << ", " << eye.y << ", " << eye.z << std::endl;
            }
            lowest = std::min(lowest, eye.y - Find("Player").Get<PlayerMovement>()->GetPlayerBottomPosition().y);
            lastEye = eye, lastBody = body, tracked = true;
            if (eachFrame) eachFrame(body);
            std::string part = FirstCut(*Camera::Main());
            if (part.empty() && inHand) part = FirstCut(*inHand);
            if (!part.empty()) {
                cut = move + (": " + part);
                cutFrom = {Find("Player").Position(), Camera::Main()->Position()};
                if (!pictures.empty()) std::cout << "picture " << pictured + 1 << ": " << cut << std::endl;
                if (!pictures.empty()) player.Screenshot(pictures + "/" + std::to_string(++pictured) + ".png");
            }
        }
    }

    /// Also looked through, where the item in hand is drawn.
    const Camera* inHand = nullptr;

    /// The farthest that the eye moved in a frame in which the body moved less than 2 cm, and where both were in the
    /// frame before, unless the player was put somewhere since.
    float leap = 0;
    /// The move of that step.
    std::string leapMove;
    /// The lowest that the eye came above the soles.
    float lowest = 10;
    /// Called with the body's place in each frame of a move.
    std::function<void(Vec3)> eachFrame;
    /// Prints the body and the eye in each frame (`QUELLORA_VIEW_FRAMES=1`).
    bool frameLog = EnvironmentNumber("QUELLORA_VIEW_FRAMES", 0) != 0;
    bool tracked = false;
    Vec3 lastEye{0}, lastBody{0};
    /// A folder for a picture of each cut, as it is found.
    std::string pictures = std::getenv("QUELLORA_VIEW_PICTURES") ? std::getenv("QUELLORA_VIEW_PICTURES") : "";
    int pictured = 0;
    /// Where the player and the eye stood at the latest cut.
    std::pair<Vec3, Vec3> cutFrom;
    /// How far from the point pressed the body may be at the start of a move of the sweep: the slide along a wall
    /// that the moves sideways make, and a little more.
    static constexpr float kStrayed = 3;
    /// Moves that the sweep began from the place to stand again.
    int strayed = 0;

    /// Plays one move with `key` held down through it.
    void Holding(std::string& cut, Key key, const char* move, int frames, float turn = 0) {
        player.Down(key);
        Play(cut, move, frames, turn);
        player.Up(key);
    }

    /// Beside the trunk and under each crown of the lower ring, all round, of every tree of that kind.
    static std::vector<Vec3> UnderTrees(std::string_view kind) {
        std::vector<Vec3> points;
        for (const Entity* tree : Find("Trees").Children()) {
            if (tree->Name() != kind) continue;
            points.push_back(tree->TransformPoint({0, 0, 0.3f}));
            for (int turn = 0; turn < 8; ++turn) {
                const float angle = glm::radians(45.0f * turn);
                points.push_back(tree->TransformPoint(Vec3(std::sin(angle), 0, std::cos(angle)) * 1.3f));
            }
        }
        for (Vec3& point : points) point.y = 1.6f;
        return points;
    }

    /// Whether a player could have walked there: on the floor of the town, joined to the road before the shop, and
    /// with room for the body. The walkable floor goes on past the town's limits, and the ways round solids that
    /// only the player meets (the hills at the town's edge, machines standing close to a wall) are not cut from it;
    /// a player put there is pushed out by the shortest way, which may be through the wall behind.
    static bool PlayerCanStand(Vec3 stand) {
        const NavPath way = CalculatePath(kRoadBeforeTheShop, stand);
        if (way.status != NavPathStatus::Complete) return false;
        const LayerMask solid = LayerMask::Of(0, 1, 2, 8, 12, 17, 19);
        return OverlapCapsule(stand + Vec3(0, 0.35f, 0), stand + Vec3(0, 1.5f, 0), 0.29f, solid, Triggers::Ignore)
            .empty();
    }
    static constexpr Vec3 kRoadBeforeTheShop{0, 0, -3};

    struct Press {
        Vec3 stand;
        Vec3 point;
        std::string what;
    };

    /// Every place on the walkable floor of the area from which the player can press the view against something:
    /// each side of each drawn thing within reach of the head, and each solid that a step in one of eight ways from a
    /// point of a 1 m grid meets. One for each metre and way.
    static std::vector<Press> PlacesToPress(Vec2 from, Vec2 to) {
        std::vector<Press> presses;
        std::set<std::tuple<int, int, int>> taken;
        const auto inside = [&](Vec3 point) {
            return point.x >= from.x && point.x <= to.x && point.z >= from.y && point.z <= to.y;
        };
        const auto add = [&](Vec3 stand, Vec3 point, std::string what) {
            const Vec3 way = Flat(point - stand);
            if (glm::length(way) < 0.05f || !inside(stand)) return;
            const int octant = static_cast<int>(std::lround(std::atan2(way.x, way.z) / glm::radians(45.0f))) & 7;
            const auto key =
                std::tuple(static_cast<int>(std::floor(stand.x)), static_cast<int>(std::floor(stand.z)), octant);
            if (taken.contains(key) || !PlayerCanStand(stand)) return;
            taken.insert(key);
            presses.push_back({stand, point, std::move(what)});
        };
        const Camera& camera = *Camera::Main();
        for (const MeshRenderer* renderer : FindComponents<MeshRenderer>()) {
            const Entity& drawn = *renderer->GetEntity();
            if (!renderer->IsEnabled() || !camera.layers.Has(drawn.Layer())) continue;
            if (dynamic_cast<const SkinnedMeshRenderer*>(renderer)) continue;
            const Bounds bounds = renderer->WorldBounds();
            if (bounds.max.y < 0.1f || bounds.min.y > 2.8f) continue;
            const float height = std::clamp(bounds.Center().y, 0.3f, 2.0f);
            for (int side = 0; side < 4; ++side) {
                const Vec3 out = side == 0   ? Vec3(1, 0, 0)
                                 : side == 1 ? Vec3(-1, 0, 0)
                                 : side == 2 ? kForward
                                             : -kForward;
                const Vec3 along(out.z, 0, out.x);
                const Vec3 middle = bounds.Center() + out * glm::dot(bounds.Extents(), glm::abs(out));
                const float length = glm::dot(bounds.Size(), glm::abs(along));
                const int count = std::max(1, static_cast<int>(std::ceil(length / 2)));
                for (int index = 0; index < count; ++index) {
                    Vec3 point = middle + along * ((index + 0.5f) / count - 0.5f) * length;
                    point.y = height;
                    const std::optional<Vec3> stand = SampleNavMesh(Vec3(point.x, 0, point.z) + out * 0.7f, 0.6f);
                    if (!stand || glm::dot(Flat(*stand - point), out) <= 0) continue;
                    add(*stand, point, drawn.Path());
                }
            }
        }
        const LayerMask solid = LayerMask::Of(0, 1, 2, 8, 12, 17, 18, 19);
        for (float x = from.x; x <= to.x; x += 1) {
            for (float z = from.y; z <= to.y; z += 1) {
                const std::optional<Vec3> stand = SampleNavMesh(Vec3(x, 0, z), 0.5f);
                if (!stand) continue;
                for (int octant = 0; octant < 8; ++octant) {
                    const float angle = glm::radians(45.0f * octant);
                    const Vec3 way(std::sin(angle), 0, std::cos(angle));
                    for (const float up : {0.4f, 1.1f, 1.7f}) {
                        const auto hit = Raycast(*stand + Vec3(0, up, 0), way, 0.9f, solid, Triggers::Ignore);
                        if (!hit) continue;
                        add(*stand, hit->point, hit->GetEntity()->Path());
                        break;
                    }
                }
            }
        }
        return presses;
    }

    /// Presses the view against everything of the area (from its lowest x and z to its highest), and answers every
    /// cut, each with where it was. `staying` as for `PressFrom`.
    std::vector<std::string> Sweep(Vec2 from, Vec2 to, bool staying = false) {
        const std::vector<Press> presses = PlacesToPress(from, to);
        std::cout << presses.size() << " places to press from" << std::endl;
        // An area that nothing stands in any more would pass, having pressed at nothing.
        std::ostringstream area;
        area << from.x << ", " << from.y << " to " << to.x << ", " << to.y;
        EXPECT_FALSE(presses.empty()) << "no place to press from in " << area.str();
        const int only = EnvironmentNumber("QUELLORA_SWEEP_ONLY", -1);
        std::vector<std::string> cuts;
        for (int index = 0; index < static_cast<int>(presses.size()); ++index) {
            if (only >= 0 && index != only) continue;
            const Press& press = presses[index];
            leap = 0, leapMove.clear();
            const std::string cut = PressFrom(press.stand, press.point, staying);
            if (leap >= 0.2f) {
                std::cout << "leap #" << index << " from " << press.stand.x << ", " << press.stand.z << " at "
                          << press.what << " (" << press.point.x << ", " << press.point.y << ", " << press.point.z
                          << "): " << leap << " m " << leapMove << std::endl;
            }
            if (cut.empty()) continue;
            std::ostringstream line;
            line << "#" << index << (pictures.empty() ? "" : " (picture " + std::to_string(pictured) + ")") << " from "
                 << press.stand.x << ", " << press.stand.z << " at " << press.what << " (" << press.point.x << ", "
                 << press.point.y << ", " << press.point.z << "): " << cut << " [body " << cutFrom.first.x << ", "
                 << cutFrom.first.y << ", " << cutFrom.first.z << ", eye " << cutFrom.second.x << ", "
                 << cutFrom.second.y << ", " << cutFrom.second.z << "]";
            cuts.push_back(line.str());
            std::cout << cuts.back() << std::endl;
        }
        if (staying) std::cout << strayed << " moves begun again from their place to stand" << std::endl;
        return cuts;
    }

    /// Where two boxes that keep only the view out meet or nearly meet within the area, at a height that the head
    /// reaches: a point half a metre or more from each other.
    static std::vector<Vec3> WhereViewBoxesMeet(Vec2 from, Vec2 to) {
        std::vector<Bounds> boxes;
        for (const BoxCollider* box : FindComponents<BoxCollider>()) {
            if (box->GetEntity()->Layer() == 18 && box->IsEnabled()) boxes.push_back(box->WorldBounds());
        }
        std::vector<Vec3> points;
        for (size_t i = 0; i < boxes.size(); ++i) {
            for (size_t j = i + 1; j < boxes.size(); ++j) {
                const Vec3 low = glm::max(boxes[i].min, boxes[j].min) - 0.05f;
                const Vec3 high = glm::min(boxes[i].max, boxes[j].max) + 0.05f;
                if (glm::any(glm::greaterThan(low, high)) || high.y < 0.2f || low.y > 2.4f) continue;
                Vec3 middle = (low + high) / 2.0f;
                if (middle.x < from.x || middle.x > to.x || middle.z < from.y || middle.z > to.y) continue;
                middle.y = std::clamp(middle.y, 0.6f, 1.8f);
                if (std::none_of(points.begin(), points.end(),
                                 [&](Vec3 point) { return glm::distance(point, middle) < 0.5f; }))
                    points.push_back(middle);
            }
        }
        return points;
    }

    struct Leap {
        std::string where;
        float leap;
        float lowest;
    };

    /// Presses at the point as the sweep does from the four diagonals, 0.6, 1.2 and 1.8 m away, where the player can
    /// stand; for each press, the largest step of the eye while the body stood and the lowest that the eye came.
    std::vector<Leap> PressFromTheDiagonals(Vec3 point) {
        std::vector<Leap> presses;
        for (const float away : {0.6f, 1.2f, 1.8f}) {
            for (const Vec2& way : {Vec2(1, 1), Vec2(1, -1), Vec2(-1, 1), Vec2(-1, -1)}) {
                const Vec3 from = Vec3(point.x, 0, point.z) + Vec3(way.x, 0, way.y) * (away / std::sqrt(2.0f));
                const std::optional<Vec3> stand = SampleNavMesh(from, 0.3f);
                if (!stand || !PlayerCanStand(*stand) || glm::distance(Flat(*stand), Flat(from)) > 0.25f) continue;
                leap = 0, lowest = 10, leapMove.clear();
                PressFrom(*stand, point, true);
                std::ostringstream where;
                where << "at " << point.x << ", " << point.y << ", " << point.z << " from " << stand->x << ", "
                      << stand->z << " (" << leapMove << ")";
                presses.push_back({where.str(), leap, lowest});
            }
        }
        return presses;
    }

    /// In the pool, the player swims at the point's wall, dives, rises and turns there.
    std::string SwimAgainst(Vec3 point) {
        const Vec3 middle = Find("Pool Water").Position();
        const Vec3 way = glm::normalize(Flat(point - middle));
        player.Teleport(Vec3(point.x, -1.2f, point.z) - way * 1.2f);
        player.WaitUntil([] { return Find("Player").Get<PlayerMovement>()->Swimming(); }, "swimming");
        player.LookAt(point);
        std::string cut;
        player.Down(Key::W);
        Play(cut, "swimming into it", 80);
        Holding(cut, Key::LeftCtrl, "diving along it", 80);
        Play(cut, "turning under water", 60, 12);
        Holding(cut, Key::Space, "rising along it", 100);
        Play(cut, "turning at the surface", 60, 12);
        Holding(cut, Key::A, "along it to the left", 40);
        Holding(cut, Key::D, "along it to the right", 40);
        Holding(cut, Key::Space, "jumping out at it", 50);
        player.Up(Key::W);
        Play(cut, "floating", 80);
        return cut;
    }
};

constexpr std::initializer_list<Obstacle> kTown = {
    {"a pier of the town's wall", {-25.78f, 1.5f, 4.3f}},
    {"the mural on the town's wall", {-23, 1.5f, 4.25f}},
    {"the end of the town's wall", {-31, 1.5f, 4.3f}},
    {"the price board over the bakso stall", {-28.5f, 1.79f, 3.75f}},
    {"the price board of the shoe corner", {-21.7f, 1.79f, 3.86f}},
    {"the poster by the bakso stall", {-30.55f, 1.2f, 2.8f}},
    {"a potted palm by the shop's door", {-3.2f, 1.0f, -0.7f}},
    {"the potted palm in the house", {-2.2f, 1.0f, -42.7f}},
    {"the potted palm by the report desk", {-0.95f, 0.9f, 12}},
    {"the advert stand", {4.89f, 1.71f, -1.17f}},
    {"the shelf of soap over the machines", {-1.0f, 1.6f, 8.7f}},
    {"a post of the thugs' shelter", {40.7f, 1.62f, -29.3f}},
    {"the notice board and the poster beside it", {7.3f, 2.2f, -16.3f}},
    {"the swing", {9.01f, 2.27f, -29.16f}},
    {"the shower by the pool", {25.04f, 1.06f, -21.06f}},
    {"the head of the shower by the pool", {25.0f, 2.22f, -21.4f}},
    {"the can for sale on the tool stand", {-13.8f, 0.9f, -15.5f}},
    {"the potted palm by the tool stand", {-13.4f, 0.9f, -15.5f}},
    {"the bench by the hospital", {-42.5f, 0.5f, -0.6f}},
    {"a lamp on the laundry's front", {4, 1.5f, -0.05f}},
    {"a lamp on the laundry's wing", {-9, 1.5f, -0.05f}},
    {"the potted palm by the laundry's front", {-2.5f, 1.5f, -0.05f}},
    {"the handle of the toilet's door", {-1.5f, 1.08f, 9.42f}},
    {"the toilet's door by its hinge", {-1.5f, 1.0f, 10.3f}},
    {"the barber's pole", {-14.85f, 1.8f, -15.84f}},
    {"the foot of the barber's front", {-9.21f, 0.5f, -15.9f}},
    {"the foot of the hospital's front", {-43.79f, 0.5f, -0.1f}},
    {"the other foot of the hospital's front", {-34.21f, 0.5f, -0.1f}},
    {"the rails of the barrier at the west end of the road", {-47.5f, 1.05f, 14.2f}},
    {"the post of the barrier at the west end", {-45.1f, 1.0f, 14.2f}},
    {"the weight of the barrier at the east end", {50.2f, 1.05f, 14.2f}},
    {"the flag pole by the road", {4.05f, 1.9f, -4.4f}},
    {"the washing at one end of its line", {0.45f, 1.0f, -26}},
    {"the washing at the other end", {4.55f, 1.0f, -26}},
    {"under the parasol by the park", {10.6f, 1.24f, -18.2f}},
    {"the flag pole of a neighbour's house", {-35.66f, 1.9f, -34.95f}},
    {"the tool stand under the awnings by the barber's", {-14.5f, 1.2f, -15.6f}},
    {"a strut of the hospital's awning", {-43.8f, 2.5f, -0.7f}},
    {"the lamp by a neighbour's door", {-39.55f, 2.1f, -40.4f}},
    {"the lamp by the door of a neighbour's house facing the other way", {-15.05f, 2.1f, -31.75f}},
    {"the lamp by the home's door", {-4.95f, 2.1f, -41.7f}},
    {"the sill under a neighbour's side window", {-33.52f, 0.95f, -43.3f}},
};

TEST_F(JourneyView, PressingAgainstTheTownsThingsNeverShowsThemCutOpen) {
    StartInMainScene();
    LeaveThePlayerAlone();
    PressAgainstEach(kTown);
    // Where a sweep of the town in this view found it cut open.
    PressFromEach({
        {"the eaves of the home's porch, jumping on the path before it", {-1, 0, -39}, {-1.15f, 1.75f, -39.15f}},
    });
}

TEST_F(JourneyView, NorWithTheWidestViewOnALongScreen) {
    StartInTheWidestView({2400, 1080});
    PressAgainstEach(kTown);
}

/// So wide a view reaches beyond the body at the eye, where a wall that the body touches already is.
TEST_F(JourneyView, NorInTheWidestViewOfAWindowFourTimesAsWideAsItIsHigh) {
    StartInTheWidestView({3840, 960});
    PressAgainstEach(kTown);
}

/// Their lowest crowns and branches hang about a jump above the head.
TEST_F(JourneyView, NorUnderTheTreesWithLowCrowns) {
    StartInMainScene();
    LeaveThePlayerAlone();
    for (const char* kind : {"Blossom", "Flame Tree"}) {
        for (const Vec3& point : UnderTrees(kind)) {
            EXPECT_EQ(PressAgainst(point), "") << "under a " << kind << " at " << point.x << ", " << point.z;
        }
    }
}

/// A banana stands where the town ends at a grove, whose hills and the trees over them can be walked up to.
TEST_F(JourneyView, NorInTheBananasLeavesNorInTheGrovesAtTheTownsEdge) {
    StartInMainScene();
    LeaveThePlayerAlone();
    PressAgainstEach({
        {"the banana beside the vending machines, from its foot", {-20.31f, 1.6f, 4.94f}},
        {"the banana's leaves from the town", {-0.89f, 1.6f, -49.7f}},
        {"the banana's leaves from the hill behind it", {-1.11f, 1.6f, -52.3f}},
        {"the hill behind the banana", {2, 1.0f, -49.6f}},
        {"the hills of the grove at the south-west corner", {-51, 1.0f, -50.6f}},
        {"the hills of the grove at the south-east corner", {51, 1.0f, -50.6f}},
        {"the hills of the grove behind the last gardens", {-16, 1.0f, -56.4f}},
    });
}

/// A neighbour's house, all round, of each colour and each way that the houses face: the porch's posts and roof, the
/// door, the shutters and the windows' frames stand out of the walls, and a cream house's washing line hangs before its
/// side; a mint house's water tank stands on legs beside it. The points are the house's own: its front faces along its
/// z, its door at the middle of the front.
struct NeighbourHouse {
    const char* what;
    /// Where the house stands.
    Vec3 where;
    /// What only houses of its colour have.
    std::vector<Obstacle> own;
    /// At the town's edge the fence before the porch is as near as the player comes: he presses the posts from there.
    bool onlyItsPorch = false;
};

void PrintTo(const NeighbourHouse& house, std::ostream* out) { *out << house.what; }

constexpr std::initializer_list<Obstacle> kRoundAHouse = {
    // The porch first.
    {"a porch post", {1.6f, 1.5f, 1.4f}},
    {"the other porch post", {-1.6f, 1.5f, 1.4f}},
    {"the door, under the porch's roof", {0.3f, 1.5f, 0.05f}},
    {"round the front's corner to the side's window", {2.95f, 1.7f, 0.05f}},
    {"the shutters of the other front window", {-2.95f, 1.7f, 0.05f}},
    {"a side, by its front", {4.4f, 1.5f, -0.35f}},
    {"the other side, by its front", {-4.4f, 1.5f, -0.95f}},
    {"the other side, further back", {-4.4f, 1.5f, -2.15f}},
    {"a side's window", {4.45f, 1.7f, -2.7f}},
    {"a window at the back", {2.2f, 1.7f, -5.45f}},
    {"the back, by its corner", {-4.0f, 1.5f, -5.45f}},
};

class JourneyViewOfANeighboursHouse
    : public JourneyView,
      public ::testing::WithParamInterface<std::tuple<NeighbourHouse, std::optional<glm::ivec2>>> {};

TEST_P(JourneyViewOfANeighboursHouse, NorRoundIt) {
    const auto& [house, window] = GetParam();
    if (window) {
        StartInTheWidestView(*window);
    } else {
        StartInMainScene();
        LeaveThePlayerAlone();
    }
    const Entity* found = nullptr;
    for (const Entity* each : Find("Houses").Children()) {
        if (each->Name() == "Neighbour House" && glm::length(each->Position() - house.where) < 0.01f) found = each;
    }
    ASSERT_NE(found, nullptr) << "no neighbour's house at " << house.where.x << ", " << house.where.z;
    std::vector<Obstacle> points(kRoundAHouse);
    points.insert(points.end(), house.own.begin(), house.own.end());
    for (size_t i = 0; i < (house.onlyItsPorch ? 2 : points.size()); ++i) {
        EXPECT_EQ(PressAgainst(found->TransformPoint(points[i].point)), "") << "pressed against " << points[i].what;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Houses, JourneyViewOfANeighboursHouse,
    ::testing::Combine(
        ::testing::Values(
            NeighbourHouse{"the cream house beside the banana, turned half round", {-26.5f, 0, -31.55f}, {}},
            NeighbourHouse{"the rose house beside the banana, turned half round", {-14.1f, 0, -31.55f}, {}},
            NeighbourHouse{"a mint house turned half round",
                           {-38.9f, 0, -31.55f},
                           {{"a leg of the water tank", {-4.7f, 1.5f, -2.6f}},
                            {"the water tank's stand from behind", {-5.1f, 1.5f, -3.6f}}}},
            NeighbourHouse{"a rose house turned a quarter one way", {-52.6f, 0, 24.5f}, {}, true},
            NeighbourHouse{"a yellow house turned a quarter one way", {-52.6f, 0, -21.5f}, {}, true},
            NeighbourHouse{"a cream house turned a quarter the other way", {52.6f, 0, -21.5f}, {}, true},
            NeighbourHouse{"a sky-blue house not turned", {-17.5f, 0, -40.6f}, {}},
            NeighbourHouse{"a yellow house not turned", {-29, 0, -40.6f}, {{"its flag pole", {2.4f, 1.9f, 2}}}}),
        ::testing::Values(std::nullopt, glm::ivec2(2400, 1080), glm::ivec2(3840, 960))));

/// Pressed against the code sign by the guard post, the player goes on past it to the backs of the shop-houses, whose
/// doors and the boxes of whose air conditioners stand out from the walls.
TEST_F(JourneyView, NorPastTheCodeSignByTheGuardPostInTheWidestView) {
    StartInTheWidestView({2400, 1080});
    PressAgainstEach({
        {"the code sign by the guard post", {-4.45f, 1.15f, -30.8f}},
        {"the code sign by the guard post from its side", {-4.55f, 1.15f, -30.85f}},
    });
}

/// Their fronts stand open, with a potted palm just inside.
TEST_F(JourneyView, NorCrouchedLookingUpAndDownIntoTheHospitalAndTheBankInTheWidestView) {
    StartInTheWidestView({2400, 1080});
    for (const char* name : {"Shop-houses/Hospital Building", "Shop-houses/Bank Building"}) {
        const Entity& building = Find(name);
        for (float along = -4.9f; along < 5; along += 0.7f) {
            player.Teleport(building.TransformPoint({along, 0, 1.2f}));
            player.Wait(0.3f);
            player.LookAt(building.TransformPoint({along, 1, 0}));
            std::string cut;
            player.Press(Key::LeftCtrl);
            player.Down(Key::W);
            Play(cut, "crouched", 50);
            for (const float pixels : {-30.0f, 30.0f}) {
                for (int frame = 0; frame < 40 && cut.empty(); ++frame) {
                    Service<Input>().Push(MouseMoveEvent{{640, 360}, {0, pixels}});
                    Play(cut, "looking up and down crouched", 1);
                }
            }
            Play(cut, "turning crouched", 60, 12);
            player.Up(Key::W);
            player.Press(Key::LeftCtrl);
            player.Wait(0.5f);
            EXPECT_EQ(cut, "") << "into the " << building.Name() << " at " << along << " along its front";
        }
    }
}

TEST_F(JourneyView, NorInTheBackGarden) {
    StartInMainScene();
    game.LoadScene("Back Garden");
    player.WaitUntil([] { return Camera::Main() != nullptr; }, "the player's view", 30);
    player.Wait(1);
    PressAgainstEach({
        {"the lamp by the door", {1.05f, 2.1f, 0.2f}},
        {"the banana's leaves", {4.6f, 1.6f, 8.8f}},
        {"the washing at one end of its line", {4.08f, 1.0f, 3.12f}},
        {"the washing at the other end", {2.72f, 1.0f, 6.88f}},
    });
}

TEST_F(JourneyView, NorSwimmingAlongThePoolsWalls) {
    StartInMainScene();
    LeaveThePlayerAlone();
    const Vec3 middle = Find("Pool Water").Position();
    for (const Vec3& wall :
         {Vec3(4.5f, 0, 0), Vec3(-4.5f, 0, 1.5f), Vec3(0, 0, 3.5f), Vec3(1, 0, -3.5f), Vec3(4.5f, 0, 3.5f)}) {
        const Vec3 point = Vec3(middle.x, -0.2f, middle.z) + wall;
        EXPECT_EQ(SwimAgainst(point), "") << "swimming at " << wall.x << ", " << wall.z;
    }
}

/// The ring drifts about the pool on the water.
TEST_F(JourneyView, NorAtTheSwimRing) {
    StartInMainScene();
    LeaveThePlayerAlone();
    for (int time = 0; time < 3; ++time) {
        const Vec3 ring = Find("Pool Drift/Swim Ring").Position();
        EXPECT_EQ(SwimAgainst(ring), "") << "swimming at the ring at " << ring.x << ", " << ring.z;
    }
}

TEST_F(JourneyView, NorThroughThePhotoCameraAtItsLimits) {
    StartInMainScene();
    LeaveThePlayerAlone();
    const Camera& camera = *Find("Photo Camera").Get<Camera>();
    const auto frames = [&](const char* move, int count) -> std::string {
        for (int frame = 0; frame < count; ++frame) {
            player.Frames(1);
            if (const std::string part = FirstCut(camera); !part.empty()) return move + (": " + part);
        }
        return "";
    };
    for (const auto& [what, point] : std::initializer_list<Obstacle>{
             {"the shop's door", {0, 1.2f, 2.3f}},
             {"the parasol by the park", {10.6f, 1.6f, -18.2f}},
             {"the notice board", {7.3f, 2.2f, -16.3f}},
             {"a blossom tree", {18, 1.6f, -18.2f}},
             {"the barber's pole", {-14.85f, 1.8f, -15.84f}},
         }) {
        const std::optional<Vec3> stand = SampleNavMesh(Vec3(point.x, 0, point.z) + Vec3(0, 0, 3), 3);
        ASSERT_TRUE(stand) << what;
        player.Teleport(*stand);
        player.Wait(0.3f);
        player.LookAt(point);
        GameUIScreensManager::Existing()->OpenPhotoMode();
        player.Wait(0.5f);
        std::string cut;
        for (const auto& [key, move] :
             std::initializer_list<std::pair<Key, const char*>>{{Key::W, "walking into it"},
                                                                {Key::A, "along it to the left"},
                                                                {Key::D, "along it to the right"},
                                                                {Key::S, "backing away to the end of its leash"},
                                                                {Key::W, "walking into it from there"}}) {
            player.Down(key);
            if (cut.empty()) cut = frames(move, key == Key::S ? 250 : 150);
            player.Up(key);
        }
        player.Press(MouseButton::Right);
        player.Down(Key::W);
        if (cut.empty()) cut = frames("crouched into it", 100);
        for (const float pixels : {-40.0f, 40.0f}) {
            for (int frame = 0; frame < 40 && cut.empty(); ++frame) {
                Service<Input>().Push(MouseMoveEvent{{640, 360}, {0, pixels}});
                cut = frames("looking up and down against it", 1);
            }
        }
        player.Up(Key::W);
        player.Press(Key::Escape);
        player.Wait(0.5f);
        EXPECT_EQ(cut, "") << "the photo camera at " << what;
    }
}

TEST_F(JourneyView, NorAgainstTheMachinesAndTheBusinessesOfAFinishedGame) {
    game.options.size = {2400, 1080};
    StartFinishedGame();
    WidenTheView();
    for (const char* machine : {"Placed Items/Washer", "Placed Items/Dryer", "Placed Items/Coin Washer"}) {
        Find(machine).Get<Animator>()->SetBool("isDoorOpen", true);
    }
    player.Wait(1);
    // The middle of the round door, as it stands open.
    const auto door = [](const char* machine) {
        return Find(std::string(machine) + "/Body/Door").TransformPoint({-0.3f, 0, 0});
    };
    PressAgainstEach({
        {"a washer's open door", door("Placed Items/Washer")},
        {"a dryer's open door", door("Placed Items/Dryer")},
        {"a coin washer's open door", door("Placed Items/Coin Washer")},
        {"the power washer's stand", {20.01f, 1.32f, 5.48f}},
    });
}

/// The bank's back and sides, which the walks along the shop-houses' fronts never come near.
class JourneyViewOfTheBank : public JourneyView, public ::testing::WithParamInterface<std::optional<glm::ivec2>> {};

TEST_P(JourneyViewOfTheBank, NorAgainstItsBackAndItsSides) {
    if (GetParam()) {
        StartInTheWidestView(*GetParam());
    } else {
        StartInMainScene();
        LeaveThePlayerAlone();
    }
    const Entity& bank = Find("Shop-houses/Bank Building");
    for (const float along : {-4.6f, -3.2f, -1.2f, 0.2f, 1.4f, 3.0f, 4.6f}) {
        EXPECT_EQ(PressAgainst(bank.TransformPoint({along, 1.5f, -7.05f})), "") << "its back, " << along << " along";
    }
    for (const float side : {-5.05f, 5.05f}) {
        for (const float depth : {-0.3f, -1.5f, -3.5f, -5.5f, -6.9f}) {
            EXPECT_EQ(PressAgainst(bank.TransformPoint({side, 1.5f, depth})), "")
                << "its side at " << side << ", " << depth << " deep";
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Views, JourneyViewOfTheBank,
                         ::testing::Values(std::nullopt, glm::ivec2(2400, 1080), glm::ivec2(3840, 960)));

/// Pressed, run, jumped and crouched into the walls round the town and its yards, the player's body stays on its own
/// side of the wall and above the ground.
TEST_F(JourneyView, PressingIntoTheWallsKeepsThePlayerInsideAndAboveTheGround) {
    StartInMainScene();
    LeaveThePlayerAlone();
    const std::initializer_list<SweptPlace> walls = {
        {"the east yard's back wall", {30, 0, 9.7f}, {30, 1.5f, 10.35f}},
        {"the short wall between the forecourt and the east yard", {25, 0, 5.7f}, {25, 1.5f, 6.35f}},
        {"the east yard's wall at its west end", {17, 0, 8.5f}, {16.5f, 1.5f, 8.5f}},
        {"the town's edge at the end of the east lane", {47.5f, 0, 13.4f}, {47.5f, 1.5f, 14.2f}},
        {"the town's east edge", {49.4f, 0, 5}, {50.2f, 1.5f, 5}},
        {"the west yard's back wall", {-30, 0, 8.2f}, {-30, 1.5f, 8.85f}},
        {"the west yard's side wall from the lane", {-46, 0, 12}, {-45.15f, 1.5f, 12}},
        {"the town's edge at the end of the west lane", {-47.5f, 0, 13.4f}, {-47.5f, 1.5f, 14.2f}},
        {"the town's west edge", {-49.4f, 0, 5}, {-50.2f, 1.5f, 5}},
        {"the hills at the town's south edge", {0, 0, -50.5f}, {0, 1.5f, -54.2f}},
        {"the town's south edge between the hills", {-33, 0, -53.4f}, {-33, 1.5f, -54.2f}},
        {"the garden wall of the homes", {-30, 0, -25.2f}, {-30, 1.5f, -25.85f}},
    };
    for (const auto& [what, stand, point] : walls) {
        const Vec3 from = SampleNavMesh(stand, 1).value_or(stand);
        const Vec3 way = glm::normalize(Flat(point - from));
        PressFrom(from, point);
        const Vec3 body = Find("Player").Get<Rigidbody>()->BodyPosition();
        EXPECT_GT(body.y, from.y - 0.2f) << "below the ground after pressing into " << what;
        EXPECT_LT(glm::dot(Flat(body - point), way), 0) << "through " << what;
        EXPECT_TRUE(std::abs(body.x) < 50.2f && body.z < 14.2f && body.z > -54.2f) << "out of the town at " << what;
    }
}

/// The paint shop's and the general shop's counters left 0.9 m at each end, through which the player walked round to
/// the keeper's side and leant into the keeper, whose figure reaches past his body. Pressed at each end, walking,
/// running, jumping, along it and crouched, the player stays before the counter.
TEST_F(JourneyView, TheShopsCountersKeepThePlayerOnTheCustomersSide) {
    StartInTheWidestView({2400, 1080});
    Find("Fight Chain").SetActive(false);
    for (const char* shop : {"Shop-houses/Paint Building", "Shop-houses/General Building"}) {
        const Entity& building = Find(shop);
        for (const float end : {-2.25f, 2.25f}) {
            const Vec3 from = SampleNavMesh(building.TransformPoint({end, 0, -0.6f}), 1).value();
            const Vec3 behind = building.TransformPoint({end, 1, -2.6f});
            PressFrom(from, behind);
            EXPECT_GT(building.InverseTransformPoint(Find("Player").Position()).z, -1.6f)
                << "behind the counter of " << shop << " at its end " << end;
        }
    }
}

/// Over the counter, leaning beside the paint shop's keeper, the eye came into his figure: the view keeps out of a
/// person's body, and his figure reached 0.08 m past it, the other keepers' 0.05 m. Each keeper's body is as wide as
/// his figure as it moves.
TEST_F(JourneyView, EachKeepersBodyIsAsWideAsHisFigure) {
    StartInMainScene();
    LeaveThePlayerAlone();
    for (const char* name : {"Paint Shop Keeper", "General Shop Keeper", "Bank Teller"}) {
        Entity& keeper = *Find(name).FindDescendant("Keeper");
        keeper.SetActive(true);
        player.Wait(2);
        const float body = keeper.Get<CapsuleCollider>()->Radius();
        float reach = 0;
        for (const SkinnedMeshRenderer* figure : keeper.GetAllInChildren<SkinnedMeshRenderer>()) {
            const Mat4 toWorld = figure->GetEntity()->WorldMatrix();
            for (const Vec3& corner : figure->BakeMesh().positions)
                reach = std::max(reach, glm::length(Flat(Vec3(toWorld * Vec4(corner, 1)) - keeper.Position())));
        }
        EXPECT_GT(reach, 0.2f) << name << " has no figure";
        EXPECT_LE(reach, body + 0.01f) << name << "'s figure reaches past his body";
    }
}

/// Where the sweep once stood the player, it could not have walked: past the town's limits, inside the hills at its
/// edge, behind the washers along the big room's back wall.
TEST_F(JourneyView, TheSweepStandsOnlyWhereAPlayerCanWalk) {
    StartFinishedGame();
    LeaveThePlayerAlone();
    EXPECT_FALSE(PlayerCanStand(SampleNavMesh({45.5f, 0, 16}, 1).value())) << "on the lane past the town's limits";
    EXPECT_FALSE(PlayerCanStand(SampleNavMesh({0, 0, -53.4f}, 1).value())) << "inside the hills";
    EXPECT_FALSE(PlayerCanStand(SampleNavMesh({7.2f, 0, 8.625f}, 1).value())) << "behind the washers";
    EXPECT_TRUE(PlayerCanStand(SampleNavMesh({7.2f, 0, 6.5f}, 1).value())) << "before the washers";
    EXPECT_TRUE(PlayerCanStand(SampleNavMesh({47.5f, 0, 13.4f}, 1).value())) << "at the end of the lane";
}

/// The bank's code sign stops the body only at its thin post, so a press at its board walked past it and on for the
/// rest of the press, 26 m into the park, where the sweep told a cut of the bramble there as found at the sign.
TEST_F(JourneyView, TheSweepPressesAtWhatItPresses) {
    StartInTheWidestView({2400, 1080});
    Find("Fight Chain").SetActive(false);
    const Vec3 board(36.11f, 1.15f, -1.39f);
    const Vec3 stand = SampleNavMesh({36.5f, 0, -1}, 1).value();
    strayed = 0;
    PressFrom(stand, board, true);
    EXPECT_GT(strayed, 0) << "the press walked on past the sign";
    EXPECT_LT(glm::length(Flat(Find("Player").Position() - board)), 2 * kStrayed);
}

/// Pressed into the washers along the big room's back wall and into the gaps between them, the player's body stays
/// in the room, or slides along the wall and leaves it through the office's doorway.
TEST_F(JourneyView, PressingIntoTheWashersKeepsThePlayerInTheRoom) {
    StartFinishedGame();
    LeaveThePlayerAlone();
    for (const float x : {-3.5f, -2.0f, -0.3f, 5.0f, 6.3f, 7.2f}) {
        const Vec3 from = SampleNavMesh({x, 0, 7.4f}, 1).value();
        // Within the wall's thickness the body's middle may only stand in the doorway, 1.8 to 3 along it.
        std::optional<Vec3> inTheWall;
        eachFrame = [&](Vec3 body) {
            const bool inDoorway = body.x > 1.8f && body.x < 3.0f;
            if (!inTheWall && body.z > 8.9f - 0.25f && body.z < 9.1f + 0.3f && !inDoorway) inTheWall = body;
        };
        PressFrom(from, {x, 0.56f, 8.44f});
        eachFrame = nullptr;
        const Vec3 body = Find("Player").Get<Rigidbody>()->BodyPosition();
        EXPECT_FALSE(inTheWall) << "pressed into the back wall by the washer at " << x << ", to " << inTheWall->x
                                << ", " << inTheWall->z;
        EXPECT_GT(body.y, from.y + 0.3f) << "below the floor at " << x;
    }
}

/// On top of what a player climbs onto, the eye stands as high as the awnings, the eaves, the crowns and the ceilings.
/// From each, the player presses on four ways round, jumping, looking up and leaning.
TEST_F(JourneyView, NorFromWhatAPlayerCanStandOn) {
    StartInTheWidestView({2400, 1080});
    Find("Fight Chain").SetActive(false);
    const LayerMask solid = LayerMask::Of(0, 1, 2, 8, 12, 17, 19);
    for (const auto& [what, at] : std::initializer_list<std::pair<const char*, Vec2>>{
             {"the pot of a palm by the laundry's front", {-3.2f, -0.7f}},
             {"the pot of the other palm by the laundry's front", {3.2f, -0.7f}},
             {"the pot of the palm by the tool stand", {-15, -15.7f}},
             {"the pot of the palm in the house", {-2.2f, -42.7f}},
             {"the drum before the garage", {39, -19.3f}},
             {"the tyres in the garage's front, under its rolled-up shutter", {38.9f, -16.6f}},
             {"the tyres at the front's edge", {38.75f, -16.3f}},
             {"the cart by the pool", {26, -15.3f}},
             {"a seat of the swing", {9, -30.05f}},
             {"the park's fence by its gateway", {12.2f, -16.3f}},
             {"the park's fence by the other side of its gateway", {15.8f, -16.3f}},
             {"the home's garden fence by the blossom", {-4.4f, -38.2f}},
             {"the home's garden fence on the other side", {-8.5f, -38.2f}},
             {"the bed", {-9.5f, -46.8f}},
             {"the night stand", {-8.52f, -47.65f}},
             {"the sofa", {-5.5f, -45.9f}},
             {"the sideboard", {-1.9f, -45.2f}},
             {"the kitchen's counter", {-3.4f, -47.3f}},
         }) {
        const auto top = Raycast(Vec3(at.x, 2.9f, at.y), -kUp, 3, solid, Triggers::Ignore);
        ASSERT_TRUE(top && top->point.y > 0.2f) << "nothing to stand on at " << what;
        for (int way = 0; way < 4; ++way) {
            const float angle = glm::radians(90.0f * way);
            const Vec3 ahead = top->point + Vec3(std::sin(angle), 1.2f, std::cos(angle));
            EXPECT_EQ(PressFrom(top->point + Vec3(0, 0.02f, 0), ahead), "")
                << "on " << what << ", towards " << ahead.x << ", " << ahead.z;
        }
    }
}

/// Jumping from the cart by the pool towards the flame tree, the eye rose 3 m into the tree's crown: on the way up it
/// met the cart's roof first, which is no crown, and looked no further.
TEST_F(JourneyView, NorInTheCrownOverTheCartByThePool) {
    StartInTheWidestView({2400, 1080});
    Find("Fight Chain").SetActive(false);
    const LayerMask solid = LayerMask::Of(0, 1, 2, 8, 12, 17, 19);
    const auto top = Raycast(Vec3(26, 2.9f, -15.3f), -kUp, 3, solid, Triggers::Ignore);
    ASSERT_TRUE(top && top->point.y > 1) << "nothing to stand on at the cart";
    for (const Vec2& way : {Vec2(1, 1), Vec2(1, -1), Vec2(-1, 1), Vec2(-1, -1)}) {
        const Vec3 ahead = top->point + Vec3(way.x * 0.71f, 1.2f, way.y * 0.71f);
        EXPECT_EQ(PressFrom(top->point + Vec3(0, 0.02f, 0), ahead), "") << "towards " << ahead.x << ", " << ahead.z;
    }
}

/// What a sweep of the whole town in the widest view found: places to stand and press from, and small areas swept
/// whole, where the cut came only after the presses before it.
TEST_F(JourneyView, NorWhereASweepOfTheTownFoundItCutOpen) {
    StartInTheWidestView({2400, 1080});
    Find("Fight Chain").SetActive(false);
    PressFromEach({
        {"the window beside the shop's counter, from inside", {3.625f, 0, 3}, {3.8675f, 1.85f, 2.3f}},
        {"the window beside the shop's door, from its pot palm", {-0.55f, 0, 0.65f}, {-1.09f, 0.45f, 0.11f}},
        {"the milestone board on the wall", {1.46f, 0, 8.71f}, {2.15f, 2, 8.87f}},
        {"the side of a neighbour's porch", {-46.99f, 0, -40.66f}, {-46.29f, 2, -40.66f}},
        {"the water tank beside a neighbour's house", {-32.41f, 0, -29.73f}, {-33.11f, 2, -29.73f}},
        {"a lamp on the gateway by the barber's, jumping onto its pillar's base", {-9, 0, -15.5f}, {-9, 0.45f, -16}},
        {"the notice board's post where the park's fence meets it", {7, 0, -15.875f}, {7.285f, 0.45f, -16.16f}},
        {"the bramble in the park, from inside it", {17, 0, -19.5f}, {17, 0.5f, -20.2f}},
        {"the handlebars of the red scooter on the forecourt, crouched",
         {18.475f, 0, -5.175f},
         {18.7739f, 0.45f, -4.87614f}},
        {"the banana by a neighbour's side, jumping", {-9, 0, -31}, {-9.62f, 0.45f, -30.38f}},
        {"the cash machine in the bank's doorway, turning crouched", {43.4583f, 0, -2.105f}, {43.4583f, 2, -1.405f}},
        {"the cash machine from the doorway's middle, turning crouched", {43.4f, 0, -0.05f}, {43.4f, 0.45f, 0.7f}},
        {"the cash machine from the doorway's middle, crouched", {43.4f, 0, -0.05f}, {43.7f, 0.45f, 0.25f}},
        {"the bush by the home's door, from the cat's bed", {-7.89f, 0, -40.9624f}, {-7.19f, 0.3f, -40.9624f}},
        {"the bush by the home's door, from the garden", {-1.96334f, 0, -41.052f}, {-2.66334f, 0.344946f, -41.052f}},
        {"the bush by the home's door, from the porch", {-4.83931f, 0, -41.052f}, {-4.13931f, 0.344946f, -41.052f}},
        {"the bush by the home's garden fence", {-3.17761f, 0, -34.4204f}, {-3.17761f, 0.374319f, -33.7204f}},
        {"the bush by the garden wall", {-4.43931f, 0, -26.152f}, {-3.73931f, 0.344946f, -26.152f}},
        {"a bush in a neighbour's garden", {-31.2796f, 0, -33.3776f}, {-31.9796f, 0.374319f, -33.3776f}},
        {"a bush in another neighbour's garden", {-18.9633f, 0, -33.352f}, {-19.6633f, 0.344946f, -33.352f}},
        {"that bush from its other side", {-21.8393f, 0, -33.352f}, {-21.1393f, 0.344946f, -33.352f}},
        {"the treadmill's board in the gym, crouched on its belt", {-44.4429f, 0, -13.895f}, {-44.4429f, 2, -14.595f}},
        {"the blossom over the bins by the park, from on top of them", {18, 0, -15}, {18, 0.45f, -15.45f}},
        {"the warning on its post under the wasp tree, crouched",
         {30.2331f, 0, -26.4547f},
         {29.5331f, 1.21226f, -26.4547f}},
        {"the rim of the parasol by the banyan, jumping", {11.6012f, 0, -16.75f}, {11.6012f, 2, -17.1191f}},
        {"the awning's strut over the palm left of the shop's door, jumping from its pot",
         {-3.5f, 0, -2},
         {-3.5f, 0.445f, -1.575f}},
        {"the strut over the palm right of the door", {3.5f, 0, -2}, {3.5f, 0.45f, -1.575f}},
    });
    for (const auto& [what, from, to] : std::initializer_list<std::tuple<const char*, Vec2, Vec2>>{
             {"the shop's left wall, its window and its doorways, from the pot palm in the corner",
              {-3.6f, 0.6f},
              {-3.4f, 4}},
             {"the cart on the pavement by the pool", {23, -14.5f}, {28, -13}},
             {"the lamp under the warung's roof", {1.2f, -15}, {1.6f, -14.5f}},
             {"the flags in the general shop's front, from inside", {-19.6f, -18.4f}, {-19.3f, -18.1f}},
             {"the flags in the general shop's front, from the pole before it", {-20.2f, -12.1f}, {-19.9f, -11.9f}},
             {"the bat and the can for sale on the tool stand", {-14.4f, -15.5f}, {-13.1f, -14.7f}},
             {"the gap between the notice board and the missing person's poster", {7.8f, -15}, {8.1f, -14.7f}},
             {"the mailboxes before the bank", {43.3f, 8.2f}, {43.6f, 8.5f}},
             {"the tyres on the garage's back wall, from its drum", {39.9f, -19.7f}, {40.1f, -19.55f}},
             {"the washing in a neighbour's garden", {-21.6f, -33.35f}, {-21.4f, -33.15f}},
             {"the flags under the warung's roof, from the pole before it", {2.5f, -13}, {4.5f, -11.5f}},
         }) {
        SCOPED_TRACE(std::string("swept round ") + what);
        EXPECT_EQ(Sweep(from, to, true), std::vector<std::string>{});
    }
}

/// The same in the rooms that a finished game has opened.
TEST_F(JourneyView, NorWhereASweepOfAFinishedGamesRoomsFoundItCutOpen) {
    StartAFinishedGameInTheWidestView();
    PressFromEach({
        {"the potted plant on the home's side table, crouched", {-3.4f, 0, -43.475f}, {-3.4f, 0.3f, -42.775f}},
        {"the home's door, swung open into the player by its hinge", {-6.5f, 0, -42.5f}, {-6.89f, 0.45f, -42.11f}},
        {"the bedroom's wall, before the next two as in the sweep", {-7.5f, 0, -44.5f}, {-7.11f, 0.45f, -44.89f}},
        {"the home's front wall from inside, under the porch's roof", {-7.5f, 0, -43.5f}, {-7.11f, 0.45f, -43.11f}},
        {"the home's back window's sill, crouched by the kitchen", {-6.5f, 0, -47.5f}, {-6.2f, 0.45f, -47.8f}},
        {"the towel on its rail in the toilet, leaning by it", {-2.5f, 0, 11.7f}, {-1.65f, 0.45f, 11.7f}},
        {"the front of a shelf in the mini shop, turning crouched", {21.5f, 0, 4.7f}, {22.07f, 0.45f, 5.27f}},
    });
    for (const auto& [what, from, to] : std::initializer_list<std::tuple<const char*, Vec2, Vec2>>{
             {"the shelf of boxes in the stock room", {12.1f, 5.4f}, {12.3f, 5.6f}},
             {"the pipe along the back wall of the small room on the left", {-8.6f, 7.1f}, {-8.4f, 7.3f}},
         }) {
        SCOPED_TRACE(std::string("swept round ") + what);
        EXPECT_EQ(Sweep(from, to), std::vector<std::string>{});
    }
}

/// Whatever the player carries, neither it in the hand nor the ghost of where it would go is drawn in the eye. Crouched
/// at the shop's counter the ghost of a stool, a basket or a picture stood in the eye, and the screen filled with its
/// colour; so did a washer's ghost at the feet of a crouched player looking down.
TEST_F(JourneyView, NothingCarriedComesIntoTheEye) {
    game.options.size = {2400, 1080};
    StartFinishedGame();
    LeaveThePlayerAlone();
    Find("Fight Chain").SetActive(false);
    inHand = Find("Held Item Camera").Get<Camera>();
    PickupPlaceScript& hand = *PickupPlaceScript::Existing();
    for (const bool widest : {false, true}) {
        if (widest) WidenTheView();
        for (const auto& [id, properties] : std::initializer_list<std::pair<const char*, const char*>>{
                 {"plastic-stool", ""},
                 {"washer-1", ""},
                 {"basket-cloth-small", "0|12|1|3|5|false"},
                 {"box-detergent", ""},
                 {"painting-boats", ""},
             }) {
            SCOPED_TRACE(std::string(id) + (widest ? ", in the widest view" : ""));
            hand.PutInHand(DataManager::Instance()->GetBuildItemData(id), properties);
            player.Wait(0.5f);
            ASSERT_EQ(hand.GetCurrHeldItemData(), DataManager::Instance()->GetBuildItemData(id));
            PressFromEach({
                {"the counter's end by the wall, crouched", {1.24393f, 0, 4.50052f}, {1.24393f, 0.5f, 3.80052f}},
                {"the counter's other end, crouched", {2.55607f, 0, 4.50052f}, {2.55607f, 0.5f, 3.80052f}},
                {"the counter's front, crouched", {1.24393f, 0, 1.89948f}, {1.24393f, 0.5f, 2.59948f}},
                {"the counter's top along it, crouched", {2.29762f, 0, 3.84292f}, {2.59054f, 0.45f, 3.55f}},
                {"the counter's corner by the till, crouched", {3.3f, 0, 3.8f}, {2.85f, 0.45f, 3.35f}},
            });
            // Crouched, the eye is lower than a machine is high, and a machine's ghost at the feet stood round it.
            {
                const Vec3 stand(1.5f, 0, 5.5f);
                player.Teleport(SampleNavMesh(stand, 1).value_or(stand));
                player.Wait(0.3f);
                player.Press(Key::LeftCtrl);
                player.LookAt(stand + Vec3(0, 0, -0.2f));
                tracked = false;
                std::string cut;
                Play(cut, "crouched, looking down", 30);
                Play(cut, "crouched, turning while looking down", 60, 12);
                player.Press(Key::LeftCtrl);
                player.Wait(0.5f);
                EXPECT_EQ(cut, "") << "looking down at the feet, crouched";
            }
            hand.DestroyCurrHeldItem();
            player.Wait(0.3f);
        }
    }
}

/// Pressed where boxes that keep only the view out meet, the eye leapt out of the bottom of a neighbour's wall down to
/// the feet, and through the window beside the shop's door into the shop, from one frame to the next while the body
/// stood; crouched by the bushes before the home's porch, whose boxes reached past their leaves, it dropped 0.3 m;
/// under a neighbour's washing, which the eye goes down under, it rose 0.8 m in a frame as the feet came into the bush
/// below. Walking into the pot of the palm inside the shop by the window left of the door, the eye was held out of the
/// fronds by their side, a third of a metre off the body, as the way up out of their top grazed the window's box, and
/// it leapt to their top when the body's rise on the pot's rim brought its axis out of them; jumping before the soap
/// shelf on the back wall, it rose 0.3 m in a frame as the shelf's top came to be looked over. Leaning moves the eye
/// some 11 cm a frame by itself.
TEST_F(JourneyView, TheViewNeverLeapsWhileTheBodyStands) {
    StartInTheWidestView({2400, 1080});
    Find("Fight Chain").SetActive(false);
    ExpectNoLeapFromEach({
        {"the side of a neighbour's house by its sill", {-21.2165f, 0, -29.6985f}, {-22.065f, 0.95f, -28.85f}},
        {"the shop's door and the window beside it", {0.8485f, 0, -0.8485f}, {0, 1.2f, 0}},
        {"the bush by the home's door, crouched before the window beside it", {-4, 0, -41}, {-4, 1.15f, -41.82f}},
        {"that bush from the garden, turning crouched", {-2, 0, -41}, {-2.515f, 0.45f, -41.515f}},
        {"the bush on the porch's other side, crouched", {-10, 0, -41}, {-10, 0.45f, -41.9f}},
        {"the washing hung over a bush before a neighbour's house, turning against it",
         {-21.5443f, 0, -32.6332f},
         {-21.12f, 0.875f, -33.0575f}},
        {"the window left of the shop's door, crouched before it",
         {-3.77616f, 0, -0.625f},
         {-3.3519f, 0.716f, 0.0102f}},
        {"the palm inside the shop by the window left of the door, walking into its pot",
         {-2.50337f, 0, 0.858728f},
         {-3.3519f, 0.716f, 0.0102f}},
        {"the soap shelf on the back wall by the pipe, jumping before it",
         {1.82426f, 0, 8.41824f},
         {1.4f, 1.325f, 8.8425f}},
    });
}

/// In a finished game, crouched amid the fronds of the potted palm right of the shop's door, with the shop's banner
/// beside them: the nearest way out of the fronds went from their top to their side, half a metre away, and back, from
/// one frame to the next, as the near plane's reach changed with the eye's going down. Stepping crouched off the pot of
/// the palm left of the door, the side of the fronds that the eye was on came into the banner beside them as the
/// reach grew, and the eye leapt 0.66 m to their top.
TEST_F(JourneyView, NorAmidThePalmsOfAFinishedGame) {
    StartAFinishedGameInTheWidestView();
    ExpectNoLeapFromEach({
        {"the fronds of the palm right of the door, crouched", {3.8981f, 0, -0.6942f}, {3.695f, 1.8f, -0.1962f}},
        {"the window left of the door from inside, crouched", {-3.92903f, 0, 1}, {-3.0805f, 1.195f, -0.001f}},
        {"the fronds of the palm left of the door beside the banner, turning crouched",
         {-3.92903f, 0, -0.849528f},
         {-3.0805f, 1.195f, -0.001f}},
    });
}

/// Pressed where the boxes that keep the view out of the shop's front, its door's leaves, windows and lamps, and the
/// fronds of the palms before it meet: stepping off a palm's pot among its fronds, the body sank a little into the
/// floor, and the eye dropped to the feet for a frame, taking the fronds for a board overhead.
TEST_F(JourneyView, NorDoesItDropToTheFeetWhereTheBoxesBeforeTheShopMeet) {
    StartInTheWidestView({2400, 1080});
    Find("Fight Chain").SetActive(false);
    const std::vector<Vec3> points = WhereViewBoxesMeet({-6, -3}, {6, 1});
    EXPECT_GE(points.size(), 4u);
    for (const Vec3& point : points) {
        for (const Leap& press : PressFromTheDiagonals(point)) EXPECT_GE(press.lowest, 0.6f) << press.where;
    }
}

/// Leaning where the fronds of the palm before the shop meet the window beside the door, the eye came to the middle of
/// the window's box and left it by its inner side, 0.6 m through it, from one frame to the next.
TEST_F(JourneyView, NorWherePressedFromEachSideWhereTwoBoxesMeet) {
    StartInTheWidestView({2400, 1080});
    Find("Fight Chain").SetActive(false);
    for (const auto& [what, point] : std::initializer_list<Obstacle>{
             {"the palm's fronds and the window right of the shop's door", {3.0225f, 1.255f, -0.0025f}},
         }) {
        for (const Leap& press : PressFromTheDiagonals(point))
            EXPECT_LT(press.leap, 0.2f) << what << " " << press.where;
    }
}

/// A box that keeps only the view out stands where its thing is drawn: one that reaches past it holds the eye off empty
/// air, and where it meets another box the eye is passed from one to the other. The fronds of the potted palms reached
/// 0.13 to 0.16 m past their tips, the bushes' boxes 0.15 to 0.21 m past their leaves, the watering can's on the tool
/// stand 0.41 m before its spout, and the soap shelf's 0.1 m over the bottles on it.
TEST_F(JourneyView, EachBoxThatKeepsOnlyTheViewOutStandsWhereItsThingIsDrawn) {
    StartFinishedGame();
    int checked = 0;
    for (const BoxCollider* box : FindComponents<BoxCollider>()) {
        const Entity& sight = *box->GetEntity();
        if (sight.Layer() != 18 || !sight.Parent()) continue;
        // What the thing draws: its own mesh and those of what stands on it.
        Vec3 low(1e9f), high(-1e9f);
        for (const MeshRenderer* renderer : sight.Parent()->GetAllInChildren<MeshRenderer>()) {
            if (renderer->GetEntity()->Layer() == 18) continue;
            low = glm::min(low, renderer->WorldBounds().min), high = glm::max(high, renderer->WorldBounds().max);
        }
        if (low.x > high.x) continue;
        // Below the ground it keeps nothing out.
        low.y = std::min(low.y, 0.0f);
        const Bounds bounds = box->WorldBounds();
        const Vec3 past = glm::max(bounds.max - high, low - bounds.min);
        EXPECT_LE(std::max({past.x, past.y, past.z}), 0.06f)
            << sight.Path() << " reaches past what is drawn by " << past.x << ", " << past.y << ", " << past.z;
        ++checked;
    }
    EXPECT_GT(checked, 40);
}

/// In a finished game the shop's door opens before the player, its leaves along the doorway's sides. Leaning along a
/// leaf from before the doorway, the eye was held short of the lean by the leaf that it had been stepped out of and
/// then let go past its end, 0.25 m in a frame. Inside, the window beside the door keeps the eye out as before.
TEST_F(JourneyView, NorLeaningAlongTheLeavesOfTheOpenShopDoor) {
    StartAFinishedGameInTheWidestView();
    Find("Shop Door").Get<DoorScript>()->OpenDoor();
    player.Wait(1.5f);
    std::vector<Vec3> leaves;
    for (const BoxCollider* box : FindComponents<BoxCollider>()) {
        const std::string path = box->GetEntity()->Path();
        if (path.find("Shop Door") != std::string::npos && path.find("Leaf") != std::string::npos)
            leaves.push_back(box->WorldBounds().Center());
    }
    ASSERT_EQ(leaves.size(), 2u);
    std::sort(leaves.begin(), leaves.end(), [](Vec3 a, Vec3 b) { return a.x < b.x; });
    for (const auto& [what, leaf, stand] : std::initializer_list<std::tuple<const char*, int, Vec3>>{
             {"the left leaf, leaning along it from before the doorway", 0, {-2.295f, 0, -1.756f}},
             {"the right leaf, from inside by the window", 1, {-0.2505f, 0, 0.7896f}},
         }) {
        leap = 0;
        PressFrom(SampleNavMesh(stand, 0.3f).value_or(stand), leaves[leaf], true);
        EXPECT_LT(leap, 0.2f) << what << " (" << leapMove << ")";
    }
}

/// Measures the steps of the eye where boxes that keep only the view out meet in an area (`QUELLORA_LEAPS`: lowest x,
/// lowest z, highest x, highest z), one line for each press; with `QUELLORA_LEAPS_FINISHED=1` in the finished game,
/// whose shop stands open.
TEST_F(JourneyView, DISABLED_Leaps) {
    const char* area = std::getenv("QUELLORA_LEAPS");
    ASSERT_TRUE(area) << "QUELLORA_LEAPS gives the area: lowest x, lowest z, highest x, highest z";
    Vec2 from, to;
    ASSERT_EQ(std::sscanf(area, "%f %f %f %f", &from.x, &from.y, &to.x, &to.y), 4) << area;
    if (EnvironmentNumber("QUELLORA_LEAPS_FINISHED", 0) == 1) {
        game.options.size = {2400, 1080};
        StartFinishedGame();
        LeaveThePlayerAlone();
        WidenTheView();
    } else {
        StartInTheWidestView({2400, 1080});
    }
    Find("Fight Chain").SetActive(false);
    for (const Vec3& point : WhereViewBoxesMeet(from, to)) {
        for (const Leap& press : PressFromTheDiagonals(point))
            std::cout << "press " << press.where << " leap " << press.leap << " lowest " << press.lowest << std::endl;
    }
}

/// Sweeps one area of the town, each cut printed as it is found; `tools/view_sweep/run` runs it over the whole town.
/// What a ray first meets among the drawn things, and whether that is see-through; nothing when it meets nothing.
struct Seen {
    float distance = 1e9f;
    bool isSeeThrough = false;
    std::string what;
};

Seen FirstDrawn(Vec3 from, Vec3 way, const View& view) {
    Seen seen;
    for (const MeshRenderer* renderer : FindComponents<MeshRenderer>()) {
        if (!renderer->IsEnabled() || !Camera::Main()->layers.Has(renderer->GetEntity()->Layer())) continue;
        if (renderer->lodGroup && !renderer->lodGroup->Shows(*renderer, view)) continue;
        const MeshPtr mesh = renderer->SharedMesh();
        if (!mesh) continue;
        const Mat4 toWorld = renderer->GetEntity()->WorldMatrix();
        const auto place = [&](uint32_t index) { return Vec3(toWorld * Vec4(mesh->positions[index], 1)); };
        for (int triangle = 0; triangle < mesh->TriangleCount(); ++triangle) {
            const Vec3 a = place(mesh->indices[triangle * 3]);
            const Vec3 ab = place(mesh->indices[triangle * 3 + 1]) - a;
            const Vec3 ac = place(mesh->indices[triangle * 3 + 2]) - a;
            const Vec3 across = glm::cross(way, ac);
            const float det = glm::dot(ab, across);
            if (std::abs(det) < 1e-9f) continue;
            const Vec3 toFrom = from - a;
            const float u = glm::dot(toFrom, across) / det;
            const Vec3 up = glm::cross(toFrom, ab);
            const float v = glm::dot(way, up) / det;
            const float t = glm::dot(ac, up) / det;
            if (u < 0 || v < 0 || u + v > 1 || t <= 0 || t >= seen.distance) continue;
            const Material* material = renderer->GetMaterial(mesh->SlotOfTriangle(triangle));
            seen = {t, material && material->IsBlended(), renderer->GetEntity()->Path()};
        }
    }
    return seen;
}

// Up close from inside, a window with nothing but clear glass across a player's eyes was taken for a way out.
TEST_F(JourneyView, EachOfTheShopsWindowsShowsItsGlassAndFrameAtAPlayersEyesFromInside) {
    StartInMainScene();
    struct Window {
        const char* what;
        float middle;
        float width;
    };
    // The front's windows, in the town's coordinates, where the wall's plane is z = 0 and inside lies beyond it.
    for (const Window& window : {Window{"left of the door", -2.75f, 1.7f}, Window{"right of the door", 2.75f, 1.7f},
                                 Window{"the big hall's left", 6.1f, 2.2f}, Window{"the big hall's right", 8.9f, 2.2f},
                                 Window{"the coin room's", -6.5f, 3.0f}}) {
        player.Teleport(Vec3(window.middle, 0, 0.7f));
        player.LookAt(Vec3(window.middle, 1.6f, 0));
        player.Wait(0.2f);
        const View view = Camera::Main()->MakeView(Camera::Main()->Aspect());
        int frame = 0;
        for (const float height : {1.5f, 1.6f, 1.7f}) {
            for (int step = 0; step <= 8; ++step) {
                const float x = window.middle + window.width * (step / 8.0f - 0.5f) * 0.9f;
                const Seen seen = FirstDrawn(Vec3(x, height, 0.6f), Vec3(0, 0, -1), view);
                EXPECT_LT(seen.distance, 0.8f) << "nothing drawn in the window " << window.what << " at " << x << ", "
                                               << height << " (" << seen.what << " at " << seen.distance << ")";
                frame += seen.distance < 0.8f && !seen.isSeeThrough;
            }
        }
        EXPECT_GT(frame, 0) << "only clear glass across the eyes in the window " << window.what;
    }
}

TEST_F(JourneyView, DISABLED_Sweep) {
    const char* area = std::getenv("QUELLORA_SWEEP");
    ASSERT_TRUE(area) << "QUELLORA_SWEEP gives the area: lowest x, lowest z, highest x, highest z";
    Vec2 from, to;
    ASSERT_EQ(std::sscanf(area, "%f %f %f %f", &from.x, &from.y, &to.x, &to.y), 4) << area;
    if (EnvironmentNumber("QUELLORA_SWEEP_FINISHED", 0)) {
        game.options.size = {2400, 1080};
        StartFinishedGame();
        LeaveThePlayerAlone();
        if (EnvironmentNumber("QUELLORA_SWEEP_WIDE", 0)) WidenTheView();
    } else if (EnvironmentNumber("QUELLORA_SWEEP_WIDE", 0)) {
        StartInTheWidestView({2400, 1080});
    } else {
        StartInMainScene();
        LeaveThePlayerAlone();
    }
    // A boss fight starts on its mark.
    Find("Fight Chain").SetActive(false);
    EXPECT_EQ(Sweep(from, to, true), std::vector<std::string>{});
}

} // namespace
} // namespace quellora
