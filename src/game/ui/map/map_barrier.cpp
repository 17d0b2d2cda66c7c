/*
 * Fades a barrier's materials in and out as the player enters and leaves its trigger, along with
 * its linked barriers.
 */
#include "game/ui/map/map_barrier.h"

#include "engine/physics/collider.h"
#include "engine/render/mesh_renderer.h"

namespace quellora {

REGISTER_COMPONENT(MapBarrier);

void MapBarrier::Describe(Fields& fields) {
    fields.Value("barrierFadeTime", barrierFadeTime);
    fields.Value("solidAlpha", solidAlpha);
    fields.Value("meshRenderer", meshRenderer);
    fields.Value("otherBarrrier", otherBarrrier);
}

void MapBarrier::FadeGroup(const Collider& other, void (MapBarrier::*fade)()) {
    if (!other.HasTag("Player")) return;
    (this->*fade)();
    // Calls the fade itself and not FadeGroup, so barriers that list each other do not recurse.
    for (MapBarrier* barrier : otherBarrrier) (barrier->*fade)();
}

void MapBarrier::FadeTo(float alpha) {
    if (!meshRenderer) return;
    // Stops a fade still under way, which would otherwise compete with the new one. The new fade
    // starts from the colour reached so far.
    CancelTweens(this);
    for (int slot = 0; slot < meshRenderer->MaterialCount(); ++slot) {
        const Color from = meshRenderer->GetSurface(slot).color;
        TweenValue(this, from, from.WithAlpha(alpha), barrierFadeTime, [this, slot](Color color) {
            meshRenderer->SetColor("_BaseColor", color, slot);
            // At zero alpha the renderer is switched off altogether.
            meshRenderer->SetEnabled(color.a > 0);
        }).Eased(Ease::OutCubic);
    }
}

} // namespace quellora
