/*
 * Puts pictures on meshes by setting their _BaseMap texture. A catalogue painting resolves its
 * type and index through the scene's PaintingPictureManager, both at start and when property text
 * arrives. A day and night painting needs no catalogue: it picks between two sprites of its own
 * and repeats the choice when the clock announces day or night.
 */
#include "game/items/furniture/painting.h"

#include "engine/base/strings.h"
#include "engine/render/mesh_renderer.h"
#include "game/core/clock/day_night_manager.h"
#include "game/core/game_manager.h"

namespace quellora {

REGISTER_COMPONENT(PaintingPictureManager);
REGISTER_COMPONENT(PaintingScript);
REGISTER_COMPONENT(PaintingDayNightScript);

void PaintingPictureManager::Describe(Fields& fields) {
    SingletonSceneSpecific::Describe(fields);
    fields.Value("basicPaintings", basicPaintings);
    fields.Value("legendaryPaintings", legendaryPaintings);
}

Sprite PaintingPictureManager::GetAssetReference(PaintingTypeEnum type, int idx) const {
    const std::vector<Sprite>& catalogue = type == PaintingTypeEnum::Basic ? basicPaintings : legendaryPaintings;
    // With three pictures, index 2 gives the last, while 3 or -1 gives an empty sprite.
    return idx >= 0 && idx < std::ssize(catalogue) ? catalogue[idx] : Sprite();
}

void PaintingScript::Describe(Fields& fields) {
    fields.Value("paintingType", paintingType);
    fields.Value("paintingIdx", paintingIdx);
    fields.Required("imageSprite", imageSprite);
}

void PaintingScript::SetItemProperties(const std::string& itemProperties) {
    // Empty text keeps the index set in the content, whereas text that is no number falls back to
    // picture 0.
    if (itemProperties.empty()) return;
    paintingIdx = ParseInt(itemProperties).value_or(0);
    SetPaintingSprite();
}

void PaintingScript::SetPaintingSprite() {
    const Sprite picture = PaintingPictureManager::Instance()->GetAssetReference(paintingType, paintingIdx);
    imageSprite->SetTexture("_BaseMap", picture.GetTexture());
}

void PaintingDayNightScript::Describe(Fields& fields) {
    fields.Required("dayTexture", dayTexture);
    fields.Required("nightTexture", nightTexture);
    fields.Required("mesh", mesh);
    fields.Value("matIdx", matIdx);
}

void PaintingDayNightScript::OnStart() {
    GameManager::WaitUntilInitialize(this, [this] { Init(); });
}

void PaintingDayNightScript::Init() {
    DayNightManager* clock = DayNightManager::Existing();
    if (!clock) return;
    SetTexture();
    clock->OnDayStartEvent.Add(this, &PaintingDayNightScript::SetTexture);
    clock->OnNightStartEvent.Add(this, &PaintingDayNightScript::SetTexture);
}

void PaintingDayNightScript::SetTexture() {
    // Asks the clock which it is, so one handler serves both events; IsNight must therefore have
    // changed before either is raised.
    const Sprite& picture = DayNightManager::Instance()->IsNight() ? nightTexture : dayTexture;
    mesh->SetTexture("_BaseMap", picture.GetTexture(), matIdx);
}

} // namespace quellora
