/*
 * Takes the hand through a cycle of rising, acting and sinking. Raise shows the hand, sets out its
 * props, fires a clip's trigger and slides the hand up; from then on the clip is in charge. Its
 * events come in through the handler component, which brings the phone in or out, plays the
 * scribbles and ends the cycle with Lower. Lower slides the hand down and hides everything once it
 * is there.
 */
#include "game/phone/player_hand_calling_script.h"

#include "engine/animation/animator.h"
#include "engine/scene/entity_tweens.h"

namespace quellora {
namespace {

/// Sits beside the hand's animator, whose clips raise these.
class PlayerHandCallingAnimEventHandler final : public Component {
public:
    void Describe(Fields& fields) override {
        fields.Operation("AnimEventActivatePhone", [this] { Hand().AnimEventActivatePhone(true); });
        fields.Operation("AnimEventDeactivatePhone", [this] { Hand().AnimEventActivatePhone(false); });
        fields.Operation("AnimEventAccCallDone", [this] { Hand().AnimEventDoneTakeCall(); });
        fields.Operation("AnimEventCallDone", [this] { Hand().AnimEventDoneTakeCall(); });
        fields.Operation("AnimEventNoteDone", [this] { Hand().AnimEventDoneNote(); });
        fields.Operation("AnimEventPlayScribbleTop", [this] { Hand().PlayAnimScribbleAnimTop(); });
        fields.Operation("AnimEventPlayScribbleBot", [this] { Hand().PlayAnimScribbleAnimBot(); });
    }

private:
    // The handler must sit where GetInParent finds the hand's script, as each operation uses the
    // result directly.
    PlayerHandCallingScript& Hand() const { return *GetInParent<PlayerHandCallingScript>(); }
};

} // namespace

REGISTER_COMPONENT(PlayerHandCallingScript);
REGISTER_COMPONENT(PlayerHandCallingAnimEventHandler);

void PlayerHandCallingScript::Describe(Fields& fields) {
    fields.Required("anim", anim);
    fields.Required("handObject", handObject);
    fields.Required("phoneModel", phoneModel);
    fields.Required("phoneScreen", phoneScreen);
    fields.Required("noteModel", noteModel);
    fields.Required("penModel", penModel);
    fields.Required("scribbleTopAnim", scribbleTopAnim);
    fields.Required("scribbleBotAnim", scribbleBotAnim);
    fields.Value("handMoveDur", handMoveDur);
    fields.Value("handDownY", handDownY);
    fields.Value("_initialHandsYPosition", _initialHandsYPosition);
}

void PlayerHandCallingScript::ShowAnimDoneCall() {
    // While the note is in view no trigger is fired, and the note clip's own end event lowers the
    // hand.
    if (!noteModel->IsActive()) Raise("doneCall", false);
}

void PlayerHandCallingScript::AnimEventActivatePhone(bool active) {
    phoneModel->SetActive(active);
    phoneScreen->SetActive(active);
}

void PlayerHandCallingScript::PlayAnimScribbleAnimTop() { scribbleTopAnim->SetTrigger("scribble"); }

void PlayerHandCallingScript::PlayAnimScribbleAnimBot() { scribbleBotAnim->SetTrigger("scribble"); }

void PlayerHandCallingScript::Raise(std::string_view trigger, bool withNote) {
    handObject->SetActive(true);
    // The phone starts hidden and appears when the clip raises AnimEventActivatePhone.
    AnimEventActivatePhone(false);
    ShowNote(withNote);
    anim->SetTrigger(trigger);
    const Vec3 position = handObject->LocalPosition();
    // A raise starts from the bottom even when it interrupts another move. With the default values
    // the hand goes from -0.25 to 0.
    handObject->SetLocalPosition({position.x, handDownY, position.z});
    MoveTo(_initialHandsYPosition);
}

void PlayerHandCallingScript::Lower() {
    // Hiding waits for the slide to end, so IsInView() stays true on the way down.
    MoveTo(handDownY).OnComplete([this] { Hide(); });
}

void PlayerHandCallingScript::Hide() {
    handObject->SetActive(false);
    AnimEventActivatePhone(false);
    ShowNote(false);
}

void PlayerHandCallingScript::ShowNote(bool isShown) {
    noteModel->SetActive(isShown);
    penModel->SetActive(isShown);
    scribbleTopAnim->SetActive(isShown);
    scribbleBotAnim->SetActive(isShown);
}

Tween PlayerHandCallingScript::MoveTo(float height) {
    // Without this, a raise that comes during a lowering would leave two tweens setting the
    // height.
    Cancel(ltId);
    const Vec3 position = handObject->LocalPosition();
    const Tween move = TweenLocalPosition(this, handObject, {position.x, height, position.z}, handMoveDur);
    ltId = move;
    return move;
}

} // namespace quellora
