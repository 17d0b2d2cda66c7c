/*
 * Brings the menu's pieces in when the scene starts. Each entry of the list gives one piece its
 * two positions, timing and easing, and OnStart hands them to tweens that then run on their own.
 */
#include "engine/scene/component.h"
#include "engine/ui/alpha_group.h"
#include "engine/ui/rectangle.h"
#include "engine/ui/ui_tweens.h"

namespace quellora {

/// Slides and fades the menu's pieces in.
class MainMenuUIAnimator final : public Component {
public:
    struct AnimateComponent {
        void Describe(Fields& fields) {
            fields.Required("component", component);
            fields.Value("canvasGroup", canvasGroup);
            fields.Value("StartPos", StartPos);
            fields.Value("EndPos", EndPos);
            fields.Value("animationDuration", animationDuration);
            fields.Value("animationDelay", animationDelay);
            fields.Value("easingType", easingType);
        }

        Ref<Rectangle> component;
        // Optional: a piece without it slides but does not fade.
        Ref<AlphaGroup> canvasGroup;
        Vec2 StartPos;
        Vec2 EndPos;
        float animationDuration = 0;
        float animationDelay = 0;
        Ease easingType = Ease::OutCubic;
    };

    void Describe(Fields& fields) override { fields.Value("Components", pieces); }

private:
    // In seconds, added to each piece's own delay: a piece with a delay of 0.5 starts moving after
    // 1.5.
    static constexpr float kStartDelay = 1;

    void OnStart() override {
        for (const AnimateComponent& piece : pieces) {
            // Gives the slide and the fade the same delay and easing, so that they stay in step.
            const auto play = [&](Tween tween) {
                tween.Delay(kStartDelay + piece.animationDelay).Eased(piece.easingType);
            };
            // Set at once, because the tween waits out its delay first and the piece would
            // otherwise stand at its place in the scene until then.
            piece.component->SetAnchoredPosition(piece.StartPos);
            play(TweenAnchoredPosition(this, piece.component, piece.EndPos, piece.animationDuration));
            if (!piece.canvasGroup) continue;
            piece.canvasGroup->SetAlpha(0);
            play(TweenAlpha(this, piece.canvasGroup, 1, piece.animationDuration));
        }
    }

    std::vector<AnimateComponent> pieces;
};

REGISTER_COMPONENT(MainMenuUIAnimator);

} // namespace quellora
