/*
 * Builds small YAML recipes into models and checks what can be measured on them: signed volume,
 * bounds, triangle counts and drawn pixels. Build supplies each recipe together with a palette of
 * two colours, so no content files are read. Some tests go on through EncodeGlb and ParseGlb,
 * which holds the baker's writer against the engine's reader; there `quellora::ModelNode` is the
 * engine's type, while the plain name means the baker's.
 */
#include "bake/models/glb_writer.h"
#include "bake/models/model_builder.h"
#include "bake/models/model_picture.h"
#include "bake/yaml/yaml_reader.h"
#include "engine/geometry/model_data.h"
#include "support/engine_test.h"

#include <gmock/gmock.h>

namespace quellora::bake {
namespace {

using testing::HasSubstr;
using testing::ThrowsMessage;

Model Build(const std::string& recipe) {
    RecipeBook book([&](const std::string& path) {
        // Every path other than the palette's yields the recipe under test, whatever file the book
        // asks for.
        return ReadYaml(path == "palette.config.yaml" ? "{red: '#FF0000', blue: '#0000FF'}" : recipe, path);
    });
    return BuildModel(book.Recipes("thing").back(), book);
}

/// Right only for a closed surface whose triangles all face outwards.
float Volume(const Triangles& triangles) {
    // Adds the signed volumes of the tetrahedra between the origin and each triangle. Faces turned
    // towards the origin count negative, so the sum holds wherever the shape stands, and a flipped
    // triangle makes it wrong.
    float volume = 0;
    for (const auto& [a, b, c] : triangles) volume += glm::dot(a.position, glm::cross(b.position, c.position)) / 6;
    return volume;
}

TEST(ModelRecipe, ShapesAreClosedAndFaceOutwards) {
    // The expected volumes are worked out by hand. The box tapered to 0 is a pyramid, 2*2*3/3 = 4;
    // the span holds 1*2*1 = 2 and mirroring over two axes makes four of it, 8; the wall is 12
    // less holes of 2 and 1; the capsule is a cylinder 2 high plus a ball, 2π + 4π/3; the tube
    // runs 3 long, as (1, 2, 2) has length 3.
    const std::pair<std::string, float> cases[] = {
        {"box 1 2 3 bevel .02", 6},
        {"box 2 3 2 taper 0", 4},
        {"box 2 2 2 bore .5 1 .2", 8 - kPi / 4},
        {"span 1 1 1 0 3 2 mirror xz", 8},
        {"wall 4 3 1 hole 1 0 2 2 hole 2.5 1 3.5 2 grid .5", 9},
        {"cyl 1 2 sides 64 bevel .02", 2 * kPi},
        {"cyl 1 3 0 sides 64", kPi},
        {"ball 1 2 1 sides 64", 8 * kPi / 3},
        {"capsule 1 4 sides 64", 10 * kPi / 3},
        {"prism 2 0 0 0 2 1 2 1 1 2 1 2 0", 6},
        {"tube .5 0 0 0 1 2 2 sides 64", 3 * kPi / 4},
    };
    for (const auto& [line, volume] : cases) {
        // Moving and turning the group leaves the volume alone, so the same figures also test the
        // transform.
        const Model model = Build("shapes: [{group at 3 2 1 rot 10 20 30: [" + line + "]}]");
        // One percent leaves room for the small bevels and for round shapes made of 64 flat sides.
        EXPECT_NEAR(Volume(model.nodes[0].surfaces.at(0).triangles), volume, volume * 0.01f) << line;
    }
}

TEST(ModelRecipe, PartsTakeParametersAndCopiesCount) {
    // With tall at 2 the posts are 2, 2.5 and 3 high and stand at x 1, 3 and 5, so the bounds end
    // at 5.1 and 3. The box of 50 must be left out, as 2 is not greater than 2; it would burst the
    // bounds.
    const Model model = Build(R"(
parts:
  post h=1: [box .2 $h .2 on 0 0 0]
models:
  fence tall=2: [use post h=$tall+$i/2 at 1 0 0 repeat 3 2 0 0, box 50 if $tall>2]
)");
    EXPECT_TRUE(Near(model.Bounds().low, {0.9f, 0, -0.1f}));
    EXPECT_TRUE(Near(model.Bounds().high, {5.1f, 3, 0.1f}));
}

TEST(ModelRecipe, MirroredNodesSwapSidesAndAreNotReflectedThemselves) {
    const Model model = Build("shapes: [{node Left_Door at -1 0 2 mirror x: [box 1 at .5 0 0]}]");
    ASSERT_EQ(model.nodes.size(), 3u);
    EXPECT_EQ(model.nodes[2].name, "Right Door");
    // The copy stands at (1, 0, 2), and its own x axis still points to +x, giving 2. A reflected
    // node would give 0.
    EXPECT_TRUE(Near(model.nodes[2].toModel * Vec4(1, 0, 0, 1), {2, 0, 2}));
    // The box inside is mirrored instead: it reaches from 0 to 1, where an unmirrored one would
    // reach 2.
    EXPECT_NEAR(model.Bounds().high.x, 1, 1e-4f);
}

TEST(ModelRecipe, SlotsComeFirstAndTheDistanceFormIsCheaper) {
    const Model model = Build("{far: 9, shapes: [box 1 bevel .1 red solid, box 1 blue slot Paint near, box 3 hidden]}");
    const ModelNode& root = model.nodes[0];
    ASSERT_EQ(root.surfaces.size(), 2u);
    // The slot leads although its box is listed second, and the hidden box yields no surface.
    EXPECT_EQ(root.surfaces[0].material.Name(), "Paint");
    EXPECT_TRUE(Near(root.surfaces[0].material.colour, {0, 0, 1}));
    // Twelve triangles are one plain box: the far form drops the red box's bevel and leaves out
    // the box marked `near`.
    EXPECT_EQ(model.TriangleCount(&ModelNode::distantSurfaces), 12u);
    // 1 for the solid box and 27 for the hidden one; the bevel does not reduce the collision
    // shape.
    EXPECT_NEAR(Volume(root.collision), 28, 1e-3f);
}

TEST(ModelRecipe, TheRoughFormKeepsNodesBonesAndSlotsAndLeavesOutSmallThings) {
    const std::string bytes = EncodeGlb(Build(R"({far: 4, rough: 9, shapes: [
        node Hips at 0 1 0, node Head at 0 .6 0,
        lathe .2 0 .25 .3 .26 .5 .25 .7 .2 1 sides 16 red bone Hips+Head slot Top,
        cyl .1 .5 at 0 .5 0 sides 12 blue bone Hips,
        ball .02 at 0 1.2 .2 blue glow bone Head]})"));
    const ModelData model = ParseGlb({reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()});
    const quellora::ModelNode& root = model.nodes[0];
    ASSERT_TRUE(root.mesh && root.farMesh && root.roughMesh);
    EXPECT_EQ(root.farDistance, 4);
    EXPECT_EQ(root.roughDistance, 9);
    EXPECT_LT(root.roughMesh->TriangleCount(), root.farMesh->TriangleCount());
    ASSERT_EQ(root.skin, 0);
    EXPECT_EQ(model.skins[0].joints.size(), 2u);

    // The same slots in the same places, less the glowing dot; every corner still hangs on the bones.
    const auto slots = [&](const Mesh& mesh) {
        std::vector<std::string> names;
        // Two lookups: a submesh's slot points into the node's own list, and that entry points
        // into the model's materials.
        for (const SubMesh& part : mesh.subMeshes) names.push_back(model.materials[root.materials[part.slot]].name);
        return names;
    };
    EXPECT_EQ(slots(*root.mesh), (std::vector<std::string>{"Top", "plain", "glow"}));
    EXPECT_EQ(slots(*root.roughMesh), (std::vector<std::string>{"Top", "plain"}));
    EXPECT_EQ(root.roughMesh->subMeshes[0].slot, root.mesh->subMeshes[0].slot);
    ASSERT_EQ(root.roughMesh->weights.size(), root.roughMesh->positions.size());
    for (const Vec4& weights : root.roughMesh->weights) EXPECT_NEAR(glm::dot(weights, Vec4(1)), 1, 1e-4f);

    // A rough form that would be no cheaper than the far one is not kept.
    const std::string boxes = EncodeGlb(Build("{far: 4, rough: 9, shapes: [box 1, box .5 at 0 1 0]}"));
    const ModelData boxModel = ParseGlb({reinterpret_cast<const std::uint8_t*>(boxes.data()), boxes.size()});
    // Plain boxes offer nothing more to simplify, so only the far form remains and the rough
    // distance reads 0.
    EXPECT_TRUE(boxModel.nodes[0].farMesh && !boxModel.nodes[0].roughMesh);
    EXPECT_EQ(boxModel.nodes[0].roughDistance, 0);

    // The first recipe has no far distance at all, the second an equal one; both are refused while
    // building.
    for (const std::string recipe : {"{rough: 9, shapes: [box 1]}", "{far: 9, rough: 9, shapes: [box 1]}"}) {
        EXPECT_THAT([&] { Build(recipe); }, ThrowsMessage<std::runtime_error>(HasSubstr("'rough' must lie beyond")))
            << recipe;
    }
}

TEST(ModelRecipe, OnlyWhatIsNearTheGroundIsDarkened) {
    const Model model = Build("{shade: .3, shapes: [box 1 2 1 on 0 0 0 skip bottom]}");
    for (const Triangle& triangle : model.nodes[0].surfaces[0].triangles) {
        // The box stands on the ground and is 2 high, so the border lies halfway up. Comparing the
        // two conditions tests both ways: low corners must be dark and high ones must not.
        for (const Corner& corner : triangle) EXPECT_EQ(corner.colour.r < 0.95f, corner.position.y < 1);
    }
}

TEST(ModelRecipe, ThePictureShowsTheFrontWithXToTheLeft) {
    // The wide box behind the other two would cover both if the picture were taken from the back.
    const Model model = Build("shapes: [box 1 at .5 0 0 red, box 1 at -.5 0 0 blue, box 2 1 1 at 0 0 -2]");
    const Bitmap picture = DrawModel(model, {0, 0}, 64, nullptr);
    EXPECT_GT(picture.At(16, 32).r, picture.At(16, 32).b + 100);
    EXPECT_GT(picture.At(48, 32).b, picture.At(48, 32).r + 100);
    EXPECT_EQ(picture.At(32, 2).a, 0);
}

TEST(ModelRecipe, TheEngineReadsBackWhatWasWritten) {
    const std::string bytes =
        EncodeGlb(Build("{far: 9, shapes: [{node Door at 1 2 3 ry 90: [panel 1 1 at 4 0 0 solid]}]}"));
    const ModelData model = ParseGlb({reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()});
    const auto* door = model.FindNode("Door");
    ASSERT_TRUE(door && door->mesh && door->farMesh && door->collisionMesh);
    const auto corner = [&](int i) {
        return Vec3(model.NodeToRoot(*door) * Vec4(door->mesh->positions[door->mesh->indices[i]], 1));
    };
    // The door's quarter turn takes (4, 0, 0) to (0, 0, -4), and its position brings that to (1,
    // 2, -1). That is the panel's centre; a corner lies about 0.71 away, hence the tolerance of
    // 0.75.
    EXPECT_TRUE(Near(corner(0), {1, 2, -1}, 0.75f));
    // The panel's +z face now looks along +x, which shows that the order of the corners survived
    // writing and reading.
    EXPECT_TRUE(Near(glm::cross(corner(1) - corner(0), corner(2) - corner(0)), {1, 0, 0}));
}

TEST(ModelRecipe, AShineAddsItsLightAndGlassLaysItsTintOver) {
    const std::string bytes = EncodeGlb(Build("shapes: [panel 1 1 red glass .2, panel .1 .5 at 0 0 .01 red shine .3]"));
    const ModelData model = ParseGlb({reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()});
    const auto named = [&](std::string_view name) {
        return *std::ranges::find(model.materials, name, &quellora::ModelMaterial::name);
    };
    EXPECT_TRUE(named("glass").transparent && !named("glass").additive);
    EXPECT_TRUE(named("shine").transparent && named("shine").additive);
}

TEST(ModelRecipe, MistakesNameTheirLine) {
    // Each entry lands on the third line of the recipe, the line the message must name. `use loop`
    // makes the model use itself, and `use loop speed=2` passes a parameter it does not declare.
    for (const std::string line : {"blob 1", "box 1 2", "box 1 at 0 0", "box 1 mauve", "box $size", "box 1/0",
                                   "use missing", "use loop", "use loop speed=2", "box 1 red blue"}) {
        EXPECT_THAT([&] { Build("models:\n  loop:\n    - " + line); },
                    ThrowsMessage<std::runtime_error>(HasSubstr("thing.model.yaml:3: ")))
            << line;
    }
}

} // namespace
} // namespace quellora::bake
