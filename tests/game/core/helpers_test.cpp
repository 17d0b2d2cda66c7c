/*
 * Exercises four independent helpers: a state machine, a pool of list entries, a pool of named
 * objects and the exported run log. Each test builds its own data and observes the helper from
 * outside, through a trace string, the entity tree, object identity or the log file's text. Most
 * of them repeat a call or make it out of turn, since that is where a helper could create or hand
 * out something twice.
 */
#include "engine/base/strings.h"
#include "engine/platform/data_folder.h"
#include "game/core/log_export_manager.h"
#include "game/core/object_pool_manager.h"
#include "game/core/pooled_component.h"
#include "game/core/simple_fsm.h"
#include "support/engine_test.h"

namespace quellora {
namespace {

using CoreHelpers = EngineTest;

// Carries no data; it marks the entries to be counted, and registration lets Spawn create it from
// text.
struct ListEntry final : Component {};
REGISTER_COMPONENT(ListEntry);

TEST_F(CoreHelpers, AStateIsLeftOnlyForAnother) {
    enum class Mood { Calm, Cross, Unlisted };
    std::string trace;
    const auto note = [&](const char* step) { return [&trace, step] { trace += step; }; };
    simpleFSM<Mood> machine;
    // The steps of a state are enter, update and leave, in that order. Later ones may be left out,
    // as Cross does, and Update then does nothing for them.
    machine.Initialize({{Mood::Calm, {note("+calm"), note("."), note("-calm")}}, {Mood::Cross, {note("+cross")}}});

    machine.ChangeState(Mood::Calm);
    Step();
    machine.Update();
    EXPECT_FLOAT_EQ(machine.StateElapseTime, kFrame);
    // Changing to the current state runs its enter step again and resets the elapsed time, but
    // skips the leave step. This accounts for the second "+calm" in the trace.
    machine.ChangeState(Mood::Calm);
    EXPECT_EQ(machine.StateElapseTime, 0);
    machine.ChangeState(Mood::Cross);
    machine.Update();
    EXPECT_EQ(trace, "+calm.+calm-calm+cross");
    EXPECT_ANY_THROW(machine.ChangeState(Mood::Unlisted));
}

TEST_F(CoreHelpers, AListCreatesOnlyTheEntriesThatItLacks) {
    const ListEntry* original = Spawn("ListEntry: {}")->Get<ListEntry>();
    Entity* list = Spawn("name: List");
    PooledComponent<ListEntry> pool;
    const auto show = [](int, ListEntry& entry) { entry.SetActive(true); };

    pool.InitializePooledMono(5, original, list, show);
    // A shorter list keeps the surplus entries out of view, and an index past the end gives null.
    // Asking for six afterwards reuses the five that exist and creates one, for six children in
    // all.
    pool.InitializePooledMono(3, original, list, show);
    EXPECT_EQ(list->GetAllInChildren<ListEntry>().size(), 3u);
    EXPECT_EQ(pool[3], nullptr);
    pool.InitializePooledMono(6, original, list, show);
    EXPECT_EQ(list->ChildCount(), 6);

    std::string order;
    pool.ReturnItemMonoAll([&](int index, ListEntry&) { order += std::to_string(index); });
    // Entries are returned from last to first, so a callback must not expect ascending indices.
    EXPECT_EQ(order, "543210");
    EXPECT_EQ(pool.Count(), 0);
}

TEST_F(CoreHelpers, APoolHandsOutEachIdleObjectOnceUnlessItRotates) {
    ObjectPoolManager& pools = *ObjectPoolManager::Instance();
    Entity* original = Spawn("name: Walker");
    pools.RegisterPool(original);
    EXPECT_EQ(pools.SpawnFromPool("Runner"), nullptr);

    Entity* first = pools.SpawnFromPool("Walker", {.localPos = {1, 2, 3}});
    EXPECT_TRUE(first->IsActive());
    EXPECT_TRUE(Near(first->Position(), {1, 2, 3}));
    pools.BackToPool(first);
    // Returning an object twice must list it as idle once. Otherwise the next two requests would
    // both receive it.
    pools.BackToPool(first);
    EXPECT_EQ(pools.SpawnFromPool("Walker"), first);
    EXPECT_NE(pools.SpawnFromPool("Walker"), first);

    pools.BackToPool(first);
    // An idle object can be destroyed behind the pool's back, and the pool must then supply a live
    // one.
    first->Destroy();
    EXPECT_FALSE(pools.SpawnFromPool("Walker")->IsDestroyed());

    // With rotation on and a size of 2, the third request gets the first object again although
    // nobody returned it.
    pools.RegisterPool("Ring", original, 2, true);
    Entity* one = pools.SpawnFromPool("Ring");
    EXPECT_NE(pools.SpawnFromPool("Ring"), one);
    EXPECT_EQ(pools.SpawnFromPool("Ring"), one);
}

TEST_F(CoreHelpers, TheRunLogKeepsFiveRunsAndWritesErrorsAtOnce) {
    const DataFolder& folder = Service<DataFolder>();
    const auto runs = [&] { return Split(*folder.Read("QV_LogExport.json"), LogExportManager::START_LINE_LOG); };
    for (int run = 1; run <= 5; ++run)
        folder.Append("QV_LogExport.json", fmt::format("{}{}", LogExportManager::START_LINE_LOG, run));

    LogExportManager::InitialSetup();
    // Split yields an empty piece before the first marker, so six pieces are five runs. Starting
    // the sixth run dropped the oldest, which puts "2" first.
    ASSERT_EQ(runs().size(), 6u);
    EXPECT_EQ(runs()[1], "2");

    Step();
    LogInfo("calm");
    // Ordinary messages are held back and reach the file within about three seconds; an error is
    // written during the call.
    EXPECT_FALSE(runs().back().ends_with("calm\n"));
    RunFor(3.1f);
    EXPECT_TRUE(runs().back().ends_with("] (Log) calm\n"));
    ExpectError("alarm");
    LogError("alarm");
    EXPECT_TRUE(runs().back().ends_with("] (Error) alarm\n"));
}

} // namespace
} // namespace quellora
