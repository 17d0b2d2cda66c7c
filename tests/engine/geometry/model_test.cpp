/*
 * Builds a small GLB model in memory, writes it to a temporary folder that is mounted as content,
 * and checks what the engine makes of it. ModelFileTest sets up and removes that folder around
 * each test, so that "model: hut" can be spawned by name. The tests follow the model through
 * import, distance forms, material overrides and skinning, reading results from the components or
 * from a DrawQueue. The damage tests skip the folder and give altered bytes straight to
 * ParseGlb().
 */
#include "engine/base/content.h"
#include "engine/geometry/model_data.h"
#include "engine/render/camera.h"
#include "engine/render/frame/draw_queue.h"
#include "engine/render/skinned_mesh_renderer.h"
#include "support/engine_test.h"

#include <cstring>
#include <fstream>
#include <sys/resource.h>
#include <unistd.h>

namespace quellora {
namespace {

/// One triangle facing +z, used as a door with its collision, far and rough forms, and as a flag on a bone.
constexpr std::string_view kScene = R"({"asset":{"version":"2.0"},"scenes":[{"nodes":[0]}],
"nodes":[{"name":"Hut","children":[1,4,5]},
  {"name":"Door","mesh":0,"translation":[1,2,3],"rotation":[0,0.70710678,0,0.70710678],"children":[2,3,6],
   "extras":{"farDistance":20,"roughDistance":50}},
  {"name":"Collision","mesh":1},{"name":"Far","mesh":1},{"name":"Pole"},{"name":"Flag","mesh":2,"skin":0},
  {"name":"Rough","mesh":3}],
"skins":[{"joints":[4]}],
"materials":[{"name":"plain"},{"name":"Paint","pbrMetallicRoughness":{"baseColorFactor":[0.2140,0,1,1]}}],
"meshes":[{"primitives":[{"attributes":{"POSITION":0},"material":0},{"attributes":{"POSITION":0},"material":1}]},
  {"primitives":[{"attributes":{"POSITION":0},"material":1}]},
  {"primitives":[{"attributes":{"POSITION":0,"JOINTS_0":1},"targets":[{"POSITION":0}]}],
   "extras":{"targetNames":["Grow"]}},
  {"primitives":[{"attributes":{"POSITION":0},"material":0}]}],
"accessors":[{"bufferView":0,"componentType":5126,"count":3,"type":"VEC3"},
  {"bufferView":0,"componentType":5121,"count":3,"type":"VEC4"}],
"bufferViews":[{"buffer":0,"byteLength":36}],"buffers":[{"byteLength":36}]})";

// Packs the description and one triangle into a GLB: the header and the head of the JSON chunk (20
// bytes), the JSON, the head of the binary chunk (8 bytes), then nine floats (36 bytes). Hence the
// total of 28 + jsonSize + 36.
std::vector<uint8_t> MakeGlb(std::string json) {
    // The joint indices are read from the same buffer: three corners of four bytes cover the first
    // three floats, which are all zero, so each corner follows joint 0.
    const std::array<float, 9> corners = {0, 0, 0, 1, 0, 0, 0, 1, 0};
    // Chunks are aligned to 4 bytes. A text of 1001 bytes grows to 1004, and spaces at the end
    // mean nothing to JSON. This has to come before jsonSize is taken.
    json.resize((json.size() + 3) / 4 * 4, ' ');
    std::vector<uint8_t> bytes;
    const auto append = [&bytes](const auto& items) {
        for (const std::byte byte : std::as_bytes(std::span(items))) bytes.push_back(static_cast<uint8_t>(byte));
    };
    const auto jsonSize = static_cast<uint32_t>(json.size());
    append(std::array<uint32_t, 5>{0x46546C67, 2, 28 + jsonSize + 36, jsonSize, 0x4E4F534A});
    append(json);
    append(std::array<uint32_t, 2>{36, 0x004E4942});
    append(corners);
    return bytes;
}

class ModelFileTest : public EngineTest {
protected:
    ModelFileTest() {
        std::filesystem::create_directories(folder);
        const std::vector<uint8_t> bytes = MakeGlb(std::string(kScene));
        std::ofstream(folder / "hut.glb", std::ios::binary) << std::string(bytes.begin(), bytes.end());
        Content().Mount(folder);
    }
    ~ModelFileTest() override { std::filesystem::remove_all(folder); }

    // The process id keeps test processes that run at the same time out of each other's folder.
    std::filesystem::path folder = std::filesystem::temp_directory_path() / fmt::format("quellora-models-{}", getpid());
};

TEST_F(ModelFileTest, IsMirroredIntoEngineSpaceWithoutTurningInsideOut) {
    const Entity* door = Spawn("model: hut")->FindChild("Door");
    // The file has x = 1: import flips the x axis.
    EXPECT_TRUE(Near(door->Position(), {-1, 2, 3}));
    EXPECT_TRUE(Near(door->Forward(), {-1, 0, 0}));
    const MeshPtr mesh = door->Get<MeshSource>()->SharedMesh();
    EXPECT_TRUE(Near(mesh->bounds.min, {-1, 0, 0}));
    // The file holds no normals, so this one follows from the order of the corners. Mirroring
    // alone would reverse it, so the order must be turned round as well.
    EXPECT_TRUE(Near(mesh->normals[0], kForward));
    EXPECT_EQ(mesh->SlotOfTriangle(1), 1);
    // The file's 0.2140 is linear, which is 0.5 in sRGB.
    EXPECT_NEAR(door->Get<MeshRenderer>()->GetSurface(1).color.r, 0.5f, 1e-3f);
}

TEST_F(ModelFileTest, CollisionAndDistanceFormsBelongToTheirNode) {
    const Entity* door = Spawn("model: hut")->FindChild("Door");
    // Collision, Far and Rough are children of the door in the file, but they are taken in as its
    // forms and leave no entities.
    EXPECT_EQ(door->ChildCount(), 0);
    EXPECT_EQ(door->Get<MeshSource>()->CollisionMesh()->TriangleCount(), 1);

    // The full form draws both slots, the far one only the second, the rough one only the first.
    struct Case {
        float reach;
        float distance;
        size_t draws;
        int lastSlot;
    };
    // Reach scales the distances of 20 and 50 from the file, so at 0.5 the forms change at 10 and
    // 25. The door stands near z = 3: with the eye at 15 it is about 12 m away, still past 10.
    const Case cases[] = {{1, 10, 2, 1},   {1, 40, 1, 1},    {1, 60, 1, 0},
                          {0.5f, 8, 2, 1}, {0.5f, 15, 1, 1}, {0.5f, 30, 1, 0}};
    View view;
    // A box this wide holds the door from every eye position used, so the number of draws depends
    // on the form alone.
    view.SetMatrix(glm::orthoLH_NO(-99.0f, 99.0f, -99.0f, 99.0f, -99.0f, 99.0f));
    for (const auto& [reach, distance, draws, lastSlot] : cases) {
        view.eye = Vec3(0, 0, distance);
        DrawQueue queue(view, 1);
        queue.detailReach = reach;
        queue.Add(*door->Get<MeshRenderer>());
        ASSERT_EQ(queue.meshes.size(), draws) << distance << " m at " << reach;
        EXPECT_EQ(queue.meshes.back().surface, &door->Get<MeshRenderer>()->GetSurface(lastSlot))
            << distance << " m at " << reach;
    }
}

TEST_F(ModelFileTest, OverridesTouchOneObjectOutlastItsMaterialAndGoWithCopies) {
    AddContent("ghost.asset", "{type: Material, unlit: true}");
    Entity* hut = Spawn("{model: hut, override: {Door: {MeshRenderer: {slots: {Paint: {color: '#FF0000'}}}}}}");
    auto* door = hut->GetInChildren<MeshRenderer>();
    EXPECT_EQ(door->GetSurface(*door->FindSlot("Paint")).color, (Color{1, 0, 0}));

    door->SetColor("_BaseColor", {0, 1, 0}, 1);
    // The colour set before this must outlast the new material in all slots, while the material's
    // unlit setting must come through.
    door->SetMaterial(LoadAsset<Material>("ghost"), MeshRenderer::kAllSlots);
    // The door has two slots, so 7 names none, and the colour checked below stays green.
    door->SetColor("_BaseColor", {0, 0, 0}, 7);
    const Surface& copied = Instantiate(hut)->GetInChildren<MeshRenderer>()->GetSurface(1);
    EXPECT_EQ(copied.color, (Color{0, 1, 0}));
    EXPECT_TRUE(copied.unlit);
    // A fresh hut still shows the file's colour, so nothing above was written into the shared
    // material.
    EXPECT_NEAR(Spawn("model: hut")->GetInChildren<MeshRenderer>()->GetSurface(1).color.r, 0.5f, 1e-3f);
}

TEST_F(ModelFileTest, ASkinMorphsAndThenFollowsTheBonesOfItsOwnCopy) {
    // The first hut stays in place with its pole unmoved. A copy whose skin still followed those
    // bones would fail the bounds below.
    const Entity* hut = Instantiate(Spawn("{model: hut, position: [50, 0, 0]}"));
    auto* flag = hut->GetInChildren<SkinnedMeshRenderer>();
    hut->FindChild("Pole")->SetLocalPose({0, 10, 0}, FromEuler({0, 0, 180}));
    // The mirrored corners (0,0), (-1,0) and (0,1) turn by 180 degrees to (0,0), (1,0) and (0,-1),
    // then move by 50 and 10.
    EXPECT_TRUE(Near(flag->WorldBounds().max, {51, 10, 0}));
    flag->SetMorphWeight("Grow", 0.5f);
    // The morph target repeats the positions, so half of it takes the corner from y = 1 to 1.5.
    // Turned over below the pole, that is 10 - 1.5.
    EXPECT_TRUE(Near(flag->BakeMesh().positions[2], {0, 8.5f, 0}));

    // The pose that is drawn is made anew in each frame, and keeps nothing of a morph that is undone.
    const View view = Spawn("{position: [50, 5, -20], Camera: {}}")->Get<Camera>()->MakeView(1);
    const auto drawnCorner = [&](uint64_t frame) {
        DrawQueue queue(view, frame);
        queue.Add(*flag);
        return queue.meshes.at(0).mesh->positions[2];
    };
    EXPECT_TRUE(Near(drawnCorner(1), {0, 8.5f, 0}));
    flag->SetMorphWeight("Grow", 0);
    EXPECT_TRUE(Near(drawnCorner(2), flag->BakeMesh().positions[2]));
    EXPECT_FALSE(Near(drawnCorner(3), {0, 8.5f, 0}));
}

TEST_F(ModelFileTest, DamagedAndMissingFilesAreRefused) {
    // In order: more items than the buffer holds, a node that is its own descendant, a material
    // and a joint that do not exist, and joint indices read from the bytes of the float 1, which
    // name joints that the skin lacks.
    const std::pair<std::string_view, std::string_view> damages[] = {
        {R"(5126,"count":3)", R"(5126,"count":3000)"},
        {R"("children":[2,3,6])", R"("children":[0])"},
        {R"("material":0)", R"("material":9)"},
        {R"("joints":[4])", R"("joints":[44])"},
        {R"(0,"componentType":5121)", R"(0,"byteOffset":12,"componentType":5121)"},
    };
    for (const auto& [sound, damaged] : damages) {
        std::string json(kScene);
        json.replace(json.find(sound), sound.size(), damaged);
        EXPECT_THROW(ParseGlb(MakeGlb(json)), std::runtime_error) << damaged;
    }
    // Cut short, or claiming to be shorter than its own header.
    const std::vector<uint8_t> whole = MakeGlb(std::string(kScene));
    // The sizes end the file at nothing, after its header, one byte before the JSON begins, inside
    // the JSON, half way, and one float short.
    for (const size_t kept : {size_t{0}, size_t{12}, size_t{19}, size_t{24}, whole.size() / 2, whole.size() - 4}) {
        EXPECT_THROW(ParseGlb(std::span(whole).first(kept)), std::runtime_error) << kept;
    }
    std::vector<uint8_t> shortened = whole;
    const std::array<uint32_t, 2> lengths = {12, 0xFFFF}; // Of the file, and of its description.
    // Bytes 8 to 15 hold both lengths. The first now covers the header alone, the second claims
    // more than the file has.
    std::memcpy(shortened.data() + 8, lengths.data(), sizeof lengths);
    EXPECT_THROW(ParseGlb(shortened), std::runtime_error);
    ExpectError("no model \"palace\"");
    EXPECT_EQ(Spawn("model: palace")->Get<MeshRenderer>(), nullptr);
}

TEST_F(ModelFileTest, ADamagedCountIsFoundOutBeforeMemoryIsTakenForIt) {
    std::string json(kScene);
    const std::string_view sound = R"(5126,"count":3)";
    json.replace(json.find(sound), sound.size(), R"(5126,"count":60000000)");
    // In KiB.
    const auto peak = [] {
        rusage usage{};
        getrusage(RUSAGE_SELF, &usage);
        return usage.ru_maxrss;
    };
    const long before = peak();
    EXPECT_THROW(ParseGlb(MakeGlb(json)), std::runtime_error);
    // Sixty million corners of 12 bytes would take 720 MB, far over the 64 MiB allowed here.
    EXPECT_LT(peak() - before, 64 << 10);
}

} // namespace
} // namespace quellora
