/*
 * Keeps the holders of each outline in a list, fading it in for the first and out after the last.
 * While lit, it listens for the player hiding the HUD, which drops every holder at once.
 */
#include "game/player/interaction/highlight.h"

#include <algorithm>

#include "engine/render/outline.h"
#include "game/player/player_script.h"

namespace quellora {

void SetHighlight(Outline* outline, const void* holder, bool active) {
    PlayerScript* player = PlayerScript::Existing();
    if (!outline || (active && player && !player->IsF1ObjActive())) return;
    std::vector<const void*>& holders = outline->holders;
    if (active) {
        // Read before the holder joins, since the list is never empty afterwards.
        const bool isLit = !holders.empty() && outline->IsEnabled();
        if (std::ranges::find(holders, holder) == holders.end()) holders.push_back(holder);
        // Faded in once, not again for each that joins.
        if (isLit) return;
    } else {
        std::erase(holders, holder);
        // Another still wants it.
        if (!holders.empty()) return;
    }
    outline->FadeOutline(active);
    if (!player) return;
    // Removed before it is added again, so an outline has one listener at most.
    player->OnF1Toggle.Remove(outline);
    if (!active) return;
    player->OnF1Toggle.Add(outline, [outline](bool isShown) {
        if (isShown) return;
        // Emptied first, or the call below would find other holders and leave it lit.
        outline->holders.clear();
        SetHighlight(outline, nullptr, false);
    });
}

} // namespace quellora
