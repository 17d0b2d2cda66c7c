/*
 * Checks how long three kinds of single-instance component live as scenes come and go. Lasting
 * survives scene changes, Limited depends on a list of scenes, and Local ends with its scene. The
 * fixture registers three small scenes, and Load switches to one or adds it and then lets frames
 * pass. Ref handles are kept across loads because they turn false once their target is destroyed,
 * while HasInstance asks without creating anything.
 */
#include "game/core/dont_destroy.h"
#include "game/core/scene_instance.h"
#include "game/core/singleton_scene_specific.h"
#include "support/engine_test.h"

namespace quellora {
namespace {

struct Lasting final : Singleton<Lasting> {
    // Records that this particular copy was initialized, which a rejected duplicate must not be.
    void InitializeAwake() override { isAwake = true; }
    bool isAwake = false;
};
struct Limited final : SingletonSceneSpecific<Limited> {};
struct Local final : SceneInstance<Local> {};

REGISTER_COMPONENT(Lasting);
REGISTER_COMPONENT(Limited);
REGISTER_COMPONENT(Local);

class Managers : public EngineTest {
protected:
    Managers() {
        for (const char* name : {"Yard", "Shed", "Roof"})
            AddContent(fmt::format("{}.scene", name), fmt::format("name: {}", name));
    }
    void Load(const char* scene, LoadMode mode = LoadMode::Single) {
        Scenes().Load(scene, mode);
        // The extra frames let the load and the removals that follow from it complete before
        // anything is checked.
        Step(2);
    }
};

TEST_F(Managers, APersistentOneOutlivesScenesAndTurnsAwayCopies) {
    EXPECT_FALSE(Lasting::HasInstance());
    const Ref<Lasting> first = Lasting::Instance();
    EXPECT_EQ(first->GetEntity()->Parent(), DontDestroy::Instance()->GetEntity());

    // The first one stays in charge: the copy is never initialized and is gone after the scene
    // change.
    const Ref<Lasting> copy = Spawn("Lasting: {}")->Get<Lasting>();
    EXPECT_FALSE(copy->isAwake);
    Load("Yard");
    EXPECT_FALSE(copy);
    EXPECT_EQ(Lasting::Instance(), first.Get());

    first->GetEntity()->Destroy();
    Step();
    EXPECT_EQ(Lasting::Instance(), nullptr) << "nothing is created while the game shuts down";
}

TEST_F(Managers, AWhiteListedOneLivesOnlyWithItsScenes) {
    AddContent("Managers/Limited", "Limited: {scenePermission: WhiteList, sceneSelection: [Yard, Shed]}");
    // The scene the test starts in isn't on the list, so an instance is created on request but
    // lasts no longer than the next step.
    const Ref<Limited> passing = Limited::Instance();
    ASSERT_TRUE(passing);
    Step();
    EXPECT_FALSE(Limited::HasInstance());

    Load("Yard");
    const Ref<Limited> lasting = Limited::Instance();
    // An unlisted scene added beside a listed one doesn't end the instance, nor does moving
    // between listed scenes. It goes when Roof is loaded alone.
    Load("Roof", LoadMode::Additive);
    Load("Shed");
    EXPECT_TRUE(lasting);
    Load("Roof");
    EXPECT_FALSE(lasting);
}

TEST_F(Managers, ABlackListedOneGoesWhenAListedSceneIsAdded) {
    // Without a scenePermission the selection names the scenes to avoid. Adding Roof is enough to
    // remove both objects, while Shed leaves them alone. SceneSpecificObject applies the same rule
    // to a plain entity.
    Spawn("Limited: {sceneSelection: Roof}");
    const Ref<Entity> plain = Spawn("SceneSpecificObject: {sceneSelection: Roof}");
    Load("Shed", LoadMode::Additive);
    EXPECT_TRUE(Limited::HasInstance() && plain);
    Load("Roof", LoadMode::Additive);
    EXPECT_FALSE(Limited::HasInstance() || plain);
}

TEST_F(Managers, ASceneOneIsFoundEvenWhenInactiveAndEndsWithItsScene) {
    const Entity* hidden = Spawn("{active: false, Local: {}}");
    // HasInstance reports one that has already been found; Instance searches, and includes
    // inactive entities.
    EXPECT_FALSE(Local::HasInstance());
    EXPECT_EQ(Local::Instance(), hidden->Get<Local>());
    Load("Yard");
    EXPECT_FALSE(Local::HasInstance());
}

} // namespace
} // namespace quellora
