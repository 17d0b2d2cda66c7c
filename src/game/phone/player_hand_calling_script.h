#pragma once

#include "engine/scene/component.h"

namespace quellora {

class Animator;

/// The hand that lifts the phone to the ear, puts it down and takes notes. It is out of view between these.
class PlayerHandCallingScript final : public Component {
public:
    void Describe(Fields& fields) override;

    void ShowAnimTakeCall() { Raise("accCall", false); }
    /// A note that the call's last answer began is finished instead.
    void ShowAnimDoneCall();
    void ShowAnimTakeNote() { Raise("note", true); }
    bool IsInView() const { return handObject->IsActiveSelf(); }

    void AnimEventActivatePhone(bool active);
    void AnimEventDoneTakeCall() { Lower(); }
    void AnimEventDoneNote() { Lower(); }
    void PlayAnimScribbleAnimTop();
    void PlayAnimScribbleAnimBot();

private:
    void OnStart() override { Hide(); }
    void Raise(std::string_view trigger, bool withNote);
    void Lower();
    void Hide();
    void ShowNote(bool isShown);
    Tween MoveTo(float height);

    Ref<Animator> anim;
    Ref<Entity> handObject;
    Ref<Entity> phoneModel;
    Ref<Entity> phoneScreen;
    Ref<Entity> noteModel;
    Ref<Entity> penModel;
    Ref<Animator> scribbleTopAnim;
    Ref<Animator> scribbleBotAnim;
    float handMoveDur = 0.1f;
    float handDownY = -0.25f;
    float _initialHandsYPosition = 0;
    TweenId ltId{};
};

} // namespace quellora
