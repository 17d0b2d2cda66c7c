/*
 * Checks how a machine's tier decides whether it breaks, and how hits add up until it is mended.
 */
#include "game/laundry/machines/obstacles/machine_malfunction_system.h"
#include "support/engine_test.h"

namespace quellora {
namespace {

class MachineMalfunction : public EngineTest {
protected:
    MachineMalfunctionSystem& system = *Spawn(R"(
        MachineMalfunctionSystem:
          malfunctionChances: [{tier: 1, chances: 100}, {tier: 1, chances: 0}, {tier: 2, chances: 0}]
          interactCountRequired: 5)")
                                            ->Get<MachineMalfunctionSystem>();
};

TEST_F(MachineMalfunction, RollsByTheFirstEntryOfItsTierAndIsMendedByEnoughHits) {
    for (const auto& [tier, breaks] : {std::pair{1, true}, {2, false}, {3, false}}) {
        // Chances of 100 and 0 leave nothing to luck. Tier 1 is listed with both, so constant
        // breaking proves that the first entry counts; tier 3 is not listed and never breaks.
        for (int roll = 0; roll < 20; ++roll) EXPECT_EQ(system.RollChanches(tier), breaks) << tier;
    }

    int mended = 0;
    system.onMalfunctionFix.Add(&system, [&] { ++mended; });
    system.Init();
    // Hits add up to 2, 4 and 6, and the third is the first to reach the required 5.
    for (const int expected : {0, 0, 1}) {
        system.OnInteracted(2);
        EXPECT_EQ(mended, expected);
    }
    system.Init();
    system.OnInteracted(4);
    EXPECT_EQ(mended, 1) << "a new repair starts from nothing";
}

} // namespace
} // namespace quellora
