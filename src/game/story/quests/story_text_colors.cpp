/*
 * Turns the seven colours of a display into rich-text tags and pairs them with the tokens found in
 * story texts. The pairs are built anew on every call, so a changed colour or player name shows in
 * the next list.
 */
#include "game/story/quests/story_text_colors.h"

#include "game/save/offline_data_manager.h"

namespace quellora {

std::string StoryTextColors::Tag(Color color) {
    // Clamping keeps each channel to two hex digits: 1.2 would otherwise give 306, which prints as
    // 132. A channel of 0.5 gives 127.5, rounds to 128 and prints as 80.
    const auto byte = [](float channel) { return std::lround(std::clamp(channel, 0.0f, 1.0f) * 255); };
    return fmt::format("<#{:02X}{:02X}{:02X}>", byte(color.r), byte(color.g), byte(color.b));
}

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
            {"{WARNA_ITEM}", Tag(item)},
            {"{WARNA_NPC}", Tag(npc)},
            {"{WARNA_ORIGINAL}", Tag(normal)},
            {"{WARNA_IMPORTANT}", Tag(important)},
            {"{WARNA_PLACE}", Tag(place)},
            {"{WARNA_LP}", Tag(lp)},
            {"{WARNA_CRYSTAL}", Tag(crystal)}};
}

} // namespace quellora
