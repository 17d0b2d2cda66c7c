#pragma once

#include "game/core/scene_instance.h"
#include "game/ui/screens/ui_screen.h"

namespace quellora {

class QuestMarkableScript;
struct QuestNPC;

/// Owns the player's one navigation target, a place or a quest, which lives in the save. It is also the map's screen.
class MapScreenScript final : public SceneInstance<MapScreenScript>, public IUIScreen {
public:
    /// These stand where a quest's id would.
    static constexpr std::string_view kRankChallengeID = "---LAUNDRY_CHALLENGE---";
    static constexpr std::string_view kDailyChallengeID = "---DAILY_CHALLENGE---";

    void Describe(Fields& fields) override;
    /// Restores the saved target.
    void Init();
    /// Shows the saved target: its marker, the path guide and the indicator. A quest goes before a place.
    void SetMapMarkerPos();
    void ClearMapMarker();
    void SetMapMarkerOnClickMap(Vec3 pos);
    /// A spot that the player picks on the map: it takes the place of a marked quest, which would hide it.
    void MarkSpotPickedOnMap(Vec3 pos);
    void SetMapMarkerForQuest(const QuestNPC& targetQuest);
    void SetMapMarkerForRankChallenge() { MarkChallenge(kRankChallengeID); }
    void SetMapMarkerForDailyChallenge() { MarkChallenge(kDailyChallengeID); }

    Entity* screenObject() const override { return view->GetEntity(); }
    void OpenMenu() override { view->OpenMenu(); }
    void CloseMenu() override { view->CloseMenu(); }
    void BackBtnPressed() override { CloseUI(); }
    void CloseUI();

private:
    void MarkChallenge(std::string_view id);
    void ShowPlace();
    void ShowQuest();

    Ref<OpenClosePopUp> view;
};

} // namespace quellora
