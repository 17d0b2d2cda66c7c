/*
 * Drives a television's screen by swapping one material slot of its mesh: TurnTV records the
 * state, plays the matching sound and refreshes the screen, and OnUpdate asks for another picture
 * whenever imgChangeDur has run out.
 */
#include "game/items/furniture/interactable_tv_script.h"

#include "engine/base/random.h"
#include "engine/render/mesh_renderer.h"
#include "game/core/audio/audio_manager.h"

namespace quellora {

REGISTER_COMPONENT(InteractableTvScript);

void InteractableTvScript::Describe(Fields& fields) {
    TriggerEventBaseClass::Describe(fields);
    fields.Required("mesh", mesh);
    fields.Value("screenMatIdx", screenMatIdx);
    fields.Value("imgChangeDur", imgChangeDur);
    fields.Required("offMat", offMat);
    fields.Required("tvMatList", tvMatList);
    fields.Operation("TurnTV", &InteractableTvScript::TurnTV);
}

void InteractableTvScript::OnStart() {
    TriggerEventBaseClass::OnStart();
    TurnTV(false);
}

void InteractableTvScript::TurnTV(bool turnOn) {
    isOn = turnOn;
    AudioManager::Instance()->PlaySFXAtPoint(isOn ? "Tv On" : "Tv Off", Position());
    ShowNextPicture();
}

void InteractableTvScript::OnUpdate() {
    // A list of one has nothing to change to, so the picture chosen by TurnTV simply stays.
    if (!isOn || tvMatList.size() < 2) return;
    timer += Time().Delta();
    if (timer < imgChangeDur) return;
    timer = 0;
    ShowNextPicture();
}

void InteractableTvScript::ShowNextPicture() {
    mesh->SetMaterial(isOn ? Random().Pick(tvMatList) : offMat, screenMatIdx);
}

} // namespace quellora
