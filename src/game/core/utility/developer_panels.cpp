#include "engine/platform/memory_counters.h"
#include "engine/ui/label.h"
#include "game/core/singleton.h"

namespace quellora {

/// The developers' cheat panel, which this build takes out of any scene that holds it.
class CheatsUiScript final : public Component {
public:
    void Describe(Fields& fields) override {
        fields.Value("cheatsPanel", cheatsPanel);
        // Its buttons may stay wired.
        for (const char* button : {"OnClickOpenClose", "OnClickAddMoney", "OnClickAddPlayerXp", "OnClickAddLaundryXp",
                                   "OnClickAddLaundryRankChallenges", "OnClickAddDailyChallenges", "OnClickReporterBtn",
                                   "OnClickFastenWasherDryer", "OnClickUnlockAllStaff", "OnClickAdDebugger"}) {
            fields.Operation(button, [] {});
        }
    }

private:
    void OnCreate() override {
        entity->Destroy();
        if (cheatsPanel) cheatsPanel->SetActive(false);
    }

    Ref<Entity> cheatsPanel;
};

/// Lists the memory in use over the picture. To see it, place `Managers/MemoryStatsScript` in a scene.
class MemoryStatsScript final : public Singleton<MemoryStatsScript> {
public:
    void Describe(Fields& fields) override {
        Singleton::Describe(fields);
        fields.Required("statsText", statsText);
    }

private:
    void OnUpdate() override {
        const MemoryCounters memory = MemoryCounters::Read();
        // There is no collector or profiler, and what graphics and sound take is known only as part of the totals.
        constexpr std::size_t kNotCounted = 0;
        const std::pair<std::string_view, std::size_t> counters[] = {
            {"Total Used Memory", memory.heapUsed}, {"Total Reserved Memory", memory.heapReserved},
            {"GC Used Memory", kNotCounted},        {"GC Reserved Memory", kNotCounted},
            {"Gfx Used Memory", kNotCounted},       {"Gfx Reserved Memory", kNotCounted},
            {"Audio Used Memory", kNotCounted},     {"Audio Reserved Memory", kNotCounted},
            {"Profiler Used Memory", kNotCounted},  {"Profiler Reserved Memory", kNotCounted},
            {"System Used Memory", memory.resident}};
        std::string text;
        for (const auto& [name, bytes] : counters) {
            text += fmt::format("{}: {} MB\n", name, bytes / (1024 * 1024));
            if (name.ends_with("Reserved Memory")) text += '\n';
        }
        statsText->SetText(std::move(text));
    }

    Ref<Label> statsText;
};

REGISTER_COMPONENT(CheatsUiScript);
REGISTER_COMPONENT(MemoryStatsScript);

} // namespace quellora
