#pragma once

#include "game/core/scene_instance.h"

namespace quellora {

class AnimationOpenClose;
class SmartphoneUIScript;

/// The player's phone. While it is up the player stands still and has the cursor; the game goes on.
class SmartphoneSystem final : public SceneInstance<SmartphoneSystem> {
public:
    void Describe(Fields& fields) override;

    /// From the start of its rise to the end of its fall.
    bool IsSmartphoneOpen() const;
    void OpenCloseSmartphone();
    // Both are ignored while it moves.
    void OpenSmartphone();
    /// Also ignored until the first day's reward is claimed.
    void CloseSmartphone();
    /// Leaves the player nothing but the way to the first reward.
    void SetGuided(bool guided);
    /// The open app's back, or else closes the phone.
    void BackBtnPressed();
    void RefreshRedNotifIncomingCall();
    /// Hides it without closing it, for a photo.
    void SetCanvas(bool active) { phoneCanvas->SetActive(active); }

    Ref<SmartphoneUIScript> smartphoneUi;
    Ref<Entity> incomingCallRingSfx;

private:
    void OnCreate() override;
    void OnOpened();
    void OnClosed();

    Ref<Entity> phoneCanvas;
    Ref<AnimationOpenClose> phoneUiAnim;
    Ref<Entity> closeSmartphoneBtnCanvas;
    bool isAnimating = false;
    bool isGuided = false;
};

} // namespace quellora
