/*
 * Checks five small, unrelated scene helpers: a cheat panel, a memory overlay, level-of-detail
 * thresholds, crafting slots and a two-key table. Most tests spawn a scene from text, run the
 * frames it needs and inspect the resulting entities or component values. The crafting and table
 * tests call their objects directly and need no frame.
 */
#include "engine/render/lod_group.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "game/core/multi_key_dictionary.h"
#include "game/items/item_data.h"
#include "game/ui/widgets/ui_witch_crafting_canvas.h"
#include "support/engine_test.h"

namespace quellora {
namespace {

using SceneUtilities = EngineTest;

TEST_F(SceneUtilities, TheCheatPanelNeverShows) {
    Entity* root = Spawn("children: [{name: Panel}, {name: Cheats, CheatsUiScript: {cheatsPanel: Panel}}]");
    Step();
    // The entity with the script removes itself, so the one remaining child is the panel, switched
    // off.
    ASSERT_EQ(root->ChildCount(), 1);
    EXPECT_FALSE(root->Child(0)->IsActive());
}

TEST_F(SceneUtilities, TheMemoryOverlayListsMeasuredMegabytes) {
    const Label* label = Spawn("use: Managers/MemoryStatsScript")->GetInChildren<Label>();
    Step(2);
    EXPECT_TRUE(label->Text().starts_with("Total Used Memory: "));
    // There is one line break for each of the sixteen lines. The last line must show a measured
    // value rather than 0.
    EXPECT_EQ(std::ranges::count(label->Text(), '\n'), 16);
    EXPECT_FALSE(label->Text().ends_with("System Used Memory: 0 MB\n"));
}

TEST_F(SceneUtilities, APedestrianTakesBothOfItsThresholdsFromTheScene) {
    Spawn(R"(LODGroupManager:
  pedistrianCullLODGroup: {lODGroupCullPC: 1, lODGroupCullMobile: 5}
  pedistrianLevel1LODGroup: {lODGroupCullMobile: 20})");
    auto* group = Spawn("{LodGroup: {}, LODGroupSetting: {LODType: Pedestrian}}")->Get<LodGroup>();
    group->levels.resize(2);
    Step();
    // The mobile numbers are percentages of the screen height: 20 becomes 0.2 for the first level
    // and 5 becomes 0.05 for the last. The PC value of 1 would have given 0.01.
    EXPECT_FLOAT_EQ(group->levels[0].screenHeight, 0.2f);
    EXPECT_FLOAT_EQ(group->levels[1].screenHeight, 0.05f);
}

TEST_F(SceneUtilities, IngredientsFillTheFirstFreeSlot) {
    Entity* row = Spawn(R"(
AnimationOpenClose: {}
UIWitchCraftingCanvas: {anim: ., slots: [A, B]}
children:
  - {name: A, Image: {}, UIWitchCraftingSlot: {icon: .}}
  - {name: B, Image: {}, UIWitchCraftingSlot: {icon: .}})");
    auto& canvas = *row->Get<UIWitchCraftingCanvas>();
    BuildItem* cactus = LoadAsset<BuildItem>("items/furniture/table_top#cactus");
    BuildItem* vase = LoadAsset<BuildItem>("items/furniture/table_top#vase");
    // Cactus takes A and the first vase takes B; the second vase finds no free slot and is
    // ignored. Removing the cactus makes the icon of A transparent, and the vase stays in B
    // instead of moving up.
    for (BuildItem* item : {cactus, vase, vase}) canvas.AddItem(item);
    canvas.RemoveItem(cactus);
    EXPECT_EQ(row->Child(0)->Get<Image>()->GetColor().a, 0);
    EXPECT_EQ(row->Child(1)->Get<UIWitchCraftingSlot>()->Item(), vase);
}

TEST_F(SceneUtilities, AskingForAPairOfKeysCreatesNothing) {
    MultiKeyDictionary<int, char, float> table;
    table[1]['a'] = 2;
    EXPECT_TRUE(table.ContainsKey(1, 'a'));
    // Indexing with [] creates entries, so a lookup built on it would add key 2 and raise the size
    // to 2.
    EXPECT_FALSE(table.ContainsKey(1, 'b') || table.ContainsKey(2, 'a'));
    EXPECT_EQ(table.size(), 1u);
}

} // namespace
} // namespace quellora
