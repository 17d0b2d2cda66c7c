#include "game/story/quests/story_text_colors.h"

#include "game/save/offline_data_manager.h"

namespace quellora {
namespace {

std::string ColorTag(Color color) {
    const auto byte = [](float channel) { return std::lround(std::clamp(channel, 0.0f, 1.0f) * 255); };
    return fmt::format("<#{:02X}{:02X}{:02X}>", byte(color.r), byte(color.g), byte(color.b));
}

} // namespace

void StoryTextColors::Describe(Fields& fields) {
    fields.Value("item", item);
    fields.Value("npc", npc);
    fields.Value("normal", normal);
    fields.Value("important", important);
    fields.Value("place", place);
    fields.Value("lp", lp);
    fields.Value("crystal", crystal);
}

std::vector<SubstituteText> StoryTextColors::Substitutes() const {
    return {{"{{playerName}}", OfflineDataManager::Instance()->slot.playerName},
            {"{WARNA_ITEM}", ColorTag(item)},
            {"{WARNA_NPC}", ColorTag(npc)},
            {"{WARNA_ORIGINAL}", ColorTag(normal)},
            {"{WARNA_IMPORTANT}", ColorTag(important)},
            {"{WARNA_PLACE}", ColorTag(place)},
            {"{WARNA_LP}", ColorTag(lp)},
            {"{WARNA_CRYSTAL}", ColorTag(crystal)}};
}

} // namespace quellora
