#include "game/player/interaction/highlight.h"

#include "engine/render/outline.h"
#include "game/player/player_script.h"

namespace quellora {

void SetHighlight(Outline* outline, bool active) {
    PlayerScript* player = PlayerScript::Existing();
    if (!outline || (active && player && !player->IsF1ObjActive())) return;
    outline->FadeOutline(active);
    if (!player) return;
    player->OnF1Toggle.Remove(outline);
    if (active) player->OnF1Toggle.Add(outline, [outline](bool isShown) { SetHighlight(outline, isShown); });
}

} // namespace quellora
