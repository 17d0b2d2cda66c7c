#pragma once

#include "engine/scene/component.h"

namespace quellora {

enum class TutorialUIBlockerIDEnum {
    PhoneChallengeAppBtn,
    PhoneChallengeTutorialBtn,
    PhoneTutorialClaimRewardBtn,
    GachaTutorialGachaScreenBtn,
    GachaTutorialLootboxBtn,
    GachaTutorialSpinBtn,
    GachaTutorialYesBtn
};

struct TutorialUIBlockerContainer {
    void Describe(Fields& fields);

    TutorialUIBlockerIDEnum id = TutorialUIBlockerIDEnum::PhoneChallengeAppBtn;
    /// Covers the interface but for one control.
    Ref<Entity> blocker;
};

/// Leaves only the control usable that is being taught.
class TutorialUIBlockerScript final : public Component {
public:
    /// The one of the scene that has that overlay, shown or not; null where none has it.
    static TutorialUIBlockerScript* Holding(TutorialUIBlockerIDEnum id);

    void Describe(Fields& fields) override;

    void ActivateBlocker(TutorialUIBlockerIDEnum id) { Show(id); }
    void DeactivateBlocker() { Show(std::nullopt); }

private:
    void Show(std::optional<TutorialUIBlockerIDEnum> id);

    std::vector<TutorialUIBlockerContainer> blockersList;
};

} // namespace quellora
