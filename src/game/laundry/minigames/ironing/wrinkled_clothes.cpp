/*
 * Lays wrinkled spots at random places on a piece of clothing and removes them as they are ironed.
 * Initialize fills _wrinkledSpot from reused child entities, Ironed takes the touched one out, and
 * an empty list is what counts as done.
 */
#include "game/laundry/minigames/ironing/wrinkled_clothes.h"

#include "engine/scene/templates.h"
#include "engine/ui/image.h"
#include "engine/ui/masked_picture.h"
#include "game/core/audio/audio_manager.h"
#include "game/laundry/minigames/table/panel_points.h"

namespace quellora {

REGISTER_COMPONENT(WrinkledClothes);

void WrinkledClothes::Describe(Fields& fields) {
    fields.Required("spotTemplate", spotTemplate);
    fields.Required("wrinkleFX", wrinkleFX);
    fields.Required("neatVisual", neatVisual);
    fields.Required("ironingArea", ironingArea);
    fields.Required("wrinkleSpotVisualRoot", wrinkleSpotVisualRoot);
}

// Appends to the list of spots, so ResetClothes must have emptied it since the last use.
void WrinkledClothes::Initialize(const ClothesVisual& visual, int spotCount) {
    isUsed = true;
    wrinkledSpotCount = spotCount;
    while (wrinkleSpotVisualRoot->ChildCount() < spotCount) Instantiate(spotTemplate, wrinkleSpotVisualRoot);
    for (int i = 0; i < spotCount; ++i) {
        // Children are kept between uses, so a piece that once had 3 spots takes the first 2 of
        // them for a count of 2.
        Entity* spot = _wrinkledSpot.emplace_back(wrinkleSpotVisualRoot->Child(i));
        spot->SetActive(true);
        Rectangle::Of(spot).SetAnchoredPosition(RandomPointIn(*ironingArea));
    }
    neatVisual->SetSprite(visual.unfolded);
    Crumple(*wrinkleFX, visual);
    wrinkleFX->SetActive(true);
}

void WrinkledClothes::ResetClothes() {
    ClothesPiece::ResetClothes();
    wrinkledSpotCount = 0;
    for (Entity* spot : std::exchange(_wrinkledSpot, {})) spot->SetActive(false);
}

bool WrinkledClothes::Ironed(Entity* spot) {
    // The spot leaves the list at once, so touching it again returns false and plays no second
    // sound.
    if (std::erase(_wrinkledSpot, spot) == 0) return false;
    spot->SetActive(false);
    AudioManager::Instance()->PlaySFX("Ironing");
    // The wrinkles stay whole until the last spot goes, and the neat piece shows all at once.
    wrinkleFX->SetActive(!isIroningDone());
    return true;
}

} // namespace quellora
