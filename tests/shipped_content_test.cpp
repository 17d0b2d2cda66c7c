#include "engine/base/asset.h"
#include "engine/base/content.h"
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

} // namespace
} // namespace quellora
