#pragma once

#include "game/core/scene_instance.h"

namespace quellora {

/// Says what the player is in the middle of, and switches cursor, look, movement and HUD to suit.
///
/// Every flag locks under the one source id "default", so they do not stack: clearing one frees what another locked.
class GameInputManager final : public SceneInstance<GameInputManager> {
public:
    void Describe(Fields& fields) override;

    bool IsInTimelineCutscene() const { return isInTimelineCutscene; }
    bool IsInDialogueCutscene() const { return isInDialogueCutscene; }
    /// The real time at which the last talk ended; none before any.
    std::optional<double> DialogueCutsceneEndedAt() const { return dialogueCutsceneEndedAt; }
    bool IsInUIPanel() const { return isInUIPanel; }
    bool IsTopRightBtnsDisabled() const { return isTopRightBtnsDisabled; }
    /// Also true when another source hides the HUD.
    bool IsHUDDisabled() const;
    /// A cut-scene or a screen has the player's attention, so nothing in the world can be looked at or used.
    bool IsWorldOutOfReach() const {
        return isInDialogueCutscene || isInTimelineCutscene || isInUIPanel || IsHUDDisabled();
    }

    /// Hides the HUD and the notices.
    void SetInTimelineCutscene(bool value);
    /// Does that too, and trades look and movement for the cursor.
    void SetInDialogueCutscene(bool value);
    /// Like a dialogue, but the notices stay.
    void SetInUIPanel(bool value);
    void SetHUDDisabled(bool value);
    void SetTopRightBtnsDisabled(bool value);

    bool isInDead = false;
    /// The screen manager ignores the back key.
    bool isEscapeDisabled = false;
    bool isInClaimRewardPanel = false;

    Event<> OnStartTimelineCutscene;
    Event<> OnStartDialogueCutscene;

private:
    void LockPlayer(bool locked);
    void ShowNotices(bool shown);

    bool isInTimelineCutscene = false;
    bool isInDialogueCutscene = false;
    std::optional<double> dialogueCutsceneEndedAt;
    bool isInUIPanel = false;
    bool isTopRightBtnsDisabled = false;
};

} // namespace quellora
