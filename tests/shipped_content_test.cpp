#include "engine/base/asset.h"
#include "engine/base/content.h"
#include "engine/render/camera.h"
#include "engine/render/frame/occlusion_buffer.h"
#include "engine/scene/templates.h"
#include "game/phone/lootbox/case_config.h"
#include "game/ui/localization/language_library_manager.h"
#include "support/engine_test.h"
#include "support/sound_names.h"
#include "support/text_ids.h"

namespace quellora {
namespace {

using ShippedContent = EngineTest;

void Check(Object& object) {
    object.CheckContent();
    CheckSoundFields(object);
}

void CheckComponents(const Entity& root) {
    for (Component* component : root.GetAllInChildren<Component>(true)) Check(*component);
}

void CollectNamedTemplates(const Data& data, std::set<std::string>& used) {
    if (data.Key() == "use") used.insert(data.Text());
    for (const Data& item : data) CollectNamedTemplates(item, used);
}

// Every mistake is logged as an error with its file and line, which fails the test.
TEST_F(ShippedContent, LoadsStrictly) {
    for (Asset* asset : AllAssets<Asset>()) Check(*asset);

    std::set<std::string> used;
    for (const std::string& path : Content().List(".doc")) {
        CollectNamedTemplates(Content().Document(path.substr(0, path.rfind('.'))), used);
    }
    // A template that others use may lean on its surroundings, and is checked where it stands.
    for (const std::string& id : Content().ListDocuments("")) {
        if (!used.contains(id)) CheckComponents(*FindTemplate(id));
    }

    for (const std::string& name : Scenes().AllNames()) {
        const Scene scene(name, -1, false);
        Scenes().Build(name, scene.Holder());
        CheckComponents(*scene.Holder());
    }
    for (const std::string& id : Content().ListDocuments("place")) {
        const auto scenes = FromData<std::vector<std::string>>(Content().Document(id + ".place")["scene"]);
        EXPECT_FALSE(scenes.empty()) << id << " names no scene";
        for (const std::string& scene : scenes) EXPECT_TRUE(Scenes().Exists(scene)) << id << " adds to " << scene;
    }
}

// What an occluder promises to hide is left out of the picture, so its shape must not be a fence one sees through.
TEST_F(ShippedContent, ANeighboursYardShowsOverItsFence) {
    int houses = 0;
    for (const Data& group : Content().Document("town/buildings/buildings.place")["entities"]) {
        for (const Data& building : group["children"]) {
            const Data* used = building.Find("use");
            if (!used || used->Text() != "town/buildings/neighbour_house") continue;
            ++houses;
            // Its fence is 2.4 m in front of its wall; the eye stands in the street, 12 m in front of the wall.
            Entity* house = BuildEntity(building);
            Entity* eye = Spawn("Camera: {}");
            const Vec3 place = house->TransformPoint({0, 1.65f, 12});
            eye->SetPose(place, LookRotation(house->TransformPoint({0, 1, 0}) - place));
            OcclusionBuffer occlusion;
            occlusion.Draw(eye->Get<Camera>()->MakeView(16.0f / 9));
            for (const float side : {-3.0f, 3.0f}) {
                const Bounds bush = Bounds::Around(house->TransformPoint({side, 0.45f, 1.3f}), Vec3(0.6f));
                EXPECT_FALSE(occlusion.Hides(bush)) << building["position"].At(0).Text() << " " << side;
            }
            EXPECT_TRUE(occlusion.Hides(Bounds::Around(house->TransformPoint({0, 1.5f, -3}), Vec3(1))))
                << "what is within its walls";
            house->SetActive(false);
            eye->SetActive(false);
        }
    }
    EXPECT_GT(houses, 20);
}

TEST_F(ShippedContent, WiresAndCodePlayOnlySoundsThatExist) {
    for (const std::string& path : Content().List(".doc"))
        CheckSoundWires(Content().Document(path.substr(0, path.rfind('.'))));
    for (const auto& file : std::filesystem::recursive_directory_iterator(SourceFolder() / "src")) {
        if (file.is_regular_file()) CheckSoundCalls(file.path());
    }
}

TEST_F(ShippedContent, CodeShowsOnlyTextsThatExist) {
    int checked = 0;
    for (const auto& file : std::filesystem::recursive_directory_iterator(SourceFolder() / "src/game")) {
        if (file.is_regular_file()) checked += CheckTextIds(file.path());
    }
    EXPECT_GT(checked, 100) << "the search no longer finds the calls";
}

// The stall puts the count before a box's name ("10 " and the name), so the label must not count them again and must
// read as many boxes in every language.
TEST_F(ShippedContent, TheOpenTenLabelCountsTheBoxesOnce) {
    const std::vector<Gachora::CaseConfig*> cases = AllAssets<Gachora::CaseConfig>();
    ASSERT_FALSE(cases.empty());
    for (int value = 0; value <= static_cast<int>(Language::Vietnamese); ++value) {
        const auto language = static_cast<Language>(value);
        for (const Gachora::CaseConfig* box : cases) {
            std::string label = LanguageLibraryManager::GetText("lootbox-spin-10", language);
            const std::string name = "10 " + LanguageLibraryManager::GetText(box->caseNameID, language);
            ASSERT_NE(label.find("{itemName}"), std::string::npos) << EnumName(language);
            label.replace(label.find("{itemName}"), 10, name);
            EXPECT_EQ(label.find("10"), label.rfind("10")) << EnumName(language) << ": " << label;
        }
    }
}

} // namespace
} // namespace quellora
