#pragma once

#include "engine/scene/component.h"

namespace quellora {

class AnimationOpenClose;
class Image;
class Label;

/// A table minigame's panel, and the camera's way to the table and back.
class TableMinigameUI : public Component {
public:
    void Describe(Fields& fields) override;

    /// Until the view has returned to the player.
    bool IsMinigameCameraActive() const { return isMinigameCameraActive; }

    virtual void ResetUI();
    /// `onUIShow` runs once the panel is open, unless it is hidden again first.
    virtual void ShowUI(Entity* minigameCamera, std::function<void()> onUIShow);
    void HideUI();
    /// Gives the player the view and the controls back.
    void CloseUI(Entity* minigameCamera);
    void DeactivateMinigameCamera(Entity* minigameCamera);
    virtual void EnableGameInput(bool enable);

    void DisableHUD(bool value);
    void DisableExitButton(bool value) { exitButton->SetActive(!value); }
    void ShowThumsUp(float duration);
    void UpdateClothesCount(int current, int required);

protected:
    void OnCreate() override { ResetUI(); }
    /// The source id under which the look is withheld while the camera returns; empty leaves it free.
    virtual std::string_view ReturnLookSource() const { return {}; }

private:
    static constexpr float _cameraTweeningDur = 0.75f;

    Routine BlendTo(Ref<Entity> minigameCamera);
    /// Turns the player's view back to where it was when the minigame began.
    void RestorePlayerView() const;

    Ref<Entity> UIObject;
    Ref<Entity> exitButton;
    Ref<Entity> thumbsUpVisual;
    Ref<Image> progressSlider;
    Ref<Label> countIndicator;
    Ref<AnimationOpenClose> thumbsUpAnim;
    Ref<AnimationOpenClose> uiCanvas;
    Ref<AnimationOpenClose> HUD;

    bool isMinigameCameraActive = false;
    /// The player's view angles when the minigame began; none while no minigame has begun.
    std::optional<Vec2> viewOnEntering;
    RoutineId blend{};
    TweenId thumbsUpEnd{};
};

} // namespace quellora
