/*
 * Pins down when hooks, routines, tweens and frame phases run relative to one another, and what
 * becomes of entities that are destroyed, reparented or left behind by a scene load. Several tests
 * spawn entities from short text, advance the loop by hand and compare the words that HookProbe
 * put into the shared ProbeLog. Take() empties that log, so an expectation covers what happened
 * since the previous Take(), and moving one shifts words between them. Frame lengths matter as
 * well: 0.041 s brings two physics steps, 0.001 s none.
 */
#include "engine/scene/probe.h"

namespace quellora {
namespace {

REGISTER_COMPONENT(HookProbe);

// Logs like its base; being a type of its own lets execution_order.config rank it apart from
// HookProbe.
class EarlyProbe final : public HookProbe {};
REGISTER_COMPONENT(EarlyProbe);

using Lifecycle = EngineTest;

TEST_F(Lifecycle, AFrameRunsInItsOrder) {
    auto* probe = Spawn("{name: a, HookProbe: {}}")->Get<HookProbe>();
    EXPECT_EQ(ProbeLog::Take(), "a.create a.enable");
    // Registered in the reverse of their running order, so the log shows that the phase decides
    // and not the order of Add.
    for (auto [phase, name] : {std::pair{Phase::Draw, "draw"},
                               {Phase::Animation, "animation"},
                               {Phase::Physics, "physics"},
                               {Phase::Input, "input"}}) {
        Loop().Add(phase, [name = name] { ProbeLog::Note(name); });
    }
    probe->StartRoutine([probe]() -> Routine {
        co_await NextFrame();
        ProbeLog::Note("routine");
        co_await EndOfFrame();
        ProbeLog::Note("end");
        probe->GetEntity()->Destroy();
    });
    probe->After(0, [] { ProbeLog::Note("tween"); });
    Loop().Step(0.041f);
    EXPECT_EQ(ProbeLog::Take(), "a.start input a.fixed physics a.fixed physics a.update tween routine animation a.late "
                                "draw end a.disable a.destroy");
}

TEST_F(Lifecycle, CopiesAndRoutinesBeginInsideTheCallAndAnAsynchronousCopyOnALaterFrame) {
    Entity* original = Spawn("{name: a, HookProbe: {}}");
    Entity* keeper = Entity::Create("b");
    ProbeLog::Take();
    auto* probe = keeper->Add<HookProbe>();
    // Create and enable run inside Instantiate, before SetName, so the copy logs them as "a" and
    // its later hooks as "copy".
    Instantiate(original)->SetName("copy");
    probe->StartRoutine([]() -> Routine {
        ProbeLog::Note("routine");
        co_await NextFrame();
        ProbeLog::Note("resumed");
    });
    // The copy arrives when this frame's updates are over, so it logs start and late but no
    // update.
    InstantiateAsync(keeper, original, {}, {}, [](Entity* copy) { ProbeLog::Note(copy ? "later" : "none"); });
    EXPECT_EQ(ProbeLog::Take(), "b.create b.enable a.create a.enable routine");
    Loop().Step(0.001f);
    EXPECT_EQ(ProbeLog::Take(), "a.start b.start copy.start a.update b.update copy.update resumed "
                                "a.create a.enable later a.start a.late b.late copy.late a.late");
}

TEST_F(Lifecycle, NoPhysicsStepsAtTimeScaleZero) {
    Spawn("{name: a, HookProbe: {}}");
    Time().SetScale(0);
    Loop().Step(0.1f);
    EXPECT_EQ(ProbeLog::Take(), "a.create a.enable a.start a.update a.late");
}

TEST_F(Lifecycle, HooksWaitForActivityAndEnabling) {
    // Creation waits for the entity to be active, enabling also for the component to be enabled.
    // Activating the root therefore logs a.create alone.
    Entity* root = Spawn("{active: false, children: [{name: a, HookProbe: {enabled: false}}]}");
    Entity* never = Spawn("{name: never, active: false, HookProbe: {}}");
    // Its probe never had its create, so destroying it logs no destroy either.
    never->Destroy();
    Step();
    EXPECT_EQ(ProbeLog::Take(), "");
    root->SetActive(true);
    Step();
    EXPECT_EQ(ProbeLog::Take(), "a.create");
    // Enabled and deactivated again before the next Step, so the probe never gets its start.
    root->GetInChildren<HookProbe>()->SetEnabled(true);
    root->SetActive(false);
    Step();
    EXPECT_EQ(ProbeLog::Take(), "a.enable a.disable");
    EXPECT_TRUE(root->Child(0)->IsActiveSelf());
}

TEST_F(Lifecycle, ADestroyedEntityLastsUntilTheFrameEnds) {
    Entity* root = Spawn("{children: [{name: a, children: [{name: b}]}]}");
    const Ref<Entity> child = root->Child(0);
    // A plain reference, good just until the Step below frees the entity; child is a Ref and can
    // still be asked afterwards.
    const Entity& held = *child->Child(0);
    EXPECT_FALSE(held.IsDestroyed());
    child->Destroy();
    EXPECT_TRUE(child);
    EXPECT_TRUE(child->IsDestroyed());
    EXPECT_TRUE(held.IsDestroyed()) << "with what it holds";
    EXPECT_FALSE(root->IsDestroyed());
    EXPECT_EQ(root->ChildCount(), 1);
    Step();
    // Offers the freed slot for reuse: the stale Ref must read as empty and not find the newcomer.
    Entity::Create("takes the freed slot");
    EXPECT_FALSE(child);
    EXPECT_EQ(root->ChildCount(), 0);
    EXPECT_THROW(child->Name(), std::logic_error);
    EXPECT_FALSE(root->IsDestroyed());
    root->Destroy();
    EXPECT_TRUE(root->IsDestroyed()) << "nor does the next one go unseen";
}

TEST_F(Lifecycle, ASceneLoadsOnALaterFrameInItsOrder) {
    AddContent("execution_order.config", "EarlyProbe: -1");
    AddContent("yard.scene", "{name: Yard, entities: [{name: a, HookProbe: {}}, {name: b, EarlyProbe: {}}]}");
    const Ref<Entity> old = Entity::Create("old");
    Entity* keeper = Entity::Create("keeper");
    // The listener and the load both belong to keeper, so it has to outlive the Single load that
    // removes old.
    keeper->KeepAcrossScenes();
    Scenes().sceneLoaded.Add(keeper, [] { ProbeLog::Note("loaded"); });
    Scenes().LoadAsync("Yard", LoadMode::Single, keeper,
                       [](float progress) { ProbeLog::Note(fmt::format("{}", progress)); });
    EXPECT_TRUE(old);
    Step();
    EXPECT_EQ(ProbeLog::Take(), "b.create a.create b.enable a.enable loaded 1");
    Loop().Step(0.001f);
    EXPECT_EQ(ProbeLog::Take(), "b.start a.start b.update a.update b.late a.late");
    EXPECT_FALSE(old);
}

TEST_F(Lifecycle, ReparentingKeepsTheWorldPose) {
    Entity* table = Spawn("{position: [1, 0, 0], rotation: [0, 90, 0], scale: 2}");
    Entity* cup = Spawn("{position: [3, 1, 0]}");
    cup->SetParent(table);
    // The offset (2, 1, 0) halved by the scale is (1, 0.5, 0), and undoing the 90 degree turn
    // about y gives (0, 0.5, 1). With the rotation reset below, the cup is at (1, 0, 0) + 2 * (0,
    // 0.5, 1) = (1, 1, 2).
    EXPECT_TRUE(Near(cup->LocalPosition(), {0, 0.5f, 1}));
    EXPECT_TRUE(Near(cup->WorldScale(), Vec3(1)));
    table->SetEuler({});
    EXPECT_TRUE(Near(cup->Position(), {1, 1, 2}));
}

TEST_F(Lifecycle, ListenersSurviveWhatHappensDuringADispatch) {
    Entity* owner = Entity::Create("owner");
    Entity* doomed = Entity::Create("doomed");
    Event<int> event;
    ListenerId removed{};
    event.Add(doomed, [&](int) {
        doomed->Destroy();
        event.Remove(removed);
        event.Add(owner, [] { ProbeLog::Note("late"); });
        // Dereferencing an empty Ref throws, yet the dispatch goes on to the listener that logs 1.
        // The one just removed is skipped, and the one just added is first heard at the second
        // Invoke.
        ProbeLog::Note(Ref<Entity>()->Name());
    });
    removed = event.Add(owner, [] { ProbeLog::Note("removed"); });
    event.Add(owner, [](int value) { ProbeLog::Note(std::to_string(value)); });
    ExpectError("doomed");
    event.Invoke(1);
    Step();
    event.Invoke(2);
    EXPECT_EQ(ProbeLog::Take(), "1 2 late");
}

} // namespace
} // namespace quellora
