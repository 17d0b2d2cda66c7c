#pragma once

#include "engine/scene/component.h"
#include "game/ui/localization/language_follower.h"

namespace quellora {

class Image;
class Label;
class LanguageText;

/// The HUD's panel for the tracked quest. The screen manager shows and hides it; it follows the progress by itself.
class MarkedQuestHUD final : public Component {
public:
    void Describe(Fields& fields) override;

    /// A claimed quest in the middle of its chain leaves the panel as it is.
    void SetQuestDisplay(const std::string& id);
    void RefreshDisplay(bool onlyRefreshProgress);
    void SetQuestFinish();

private:
    void OnEnable() override;
    void OnDisable() override { follower.Stop(); }
    void AddProgressListener(const std::string& id);
    void SyncIconBackgrounds();

    Ref<LanguageText> questName;
    Ref<LanguageText> questDescription;
    /// One behind each of the images.
    std::vector<Ref<Entity>> objectiveBGImages;
    std::vector<Ref<Image>> objectiveImages;
    Ref<Entity> progressPanel;
    Ref<Label> questProgress;
    Ref<Image> questProgressBar;
    Ref<Entity> checkList;
    /// Each child is named after a quest, and shows the controls that it teaches.
    Ref<Entity> controlHints;
    std::string questID;
    LanguageFollower follower;
};

} // namespace quellora
