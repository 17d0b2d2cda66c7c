#include "engine/platform/screen.h"
#include "engine/scene/scene.h"
#include "game/ui/animation/animation_open_close.h"

namespace quellora {

/// The first scene: shows the logo and goes on to the next scene.
class SplashScreenScript final : public Component {
public:
    void Describe(Fields& fields) override {
        fields.Required("animOpen", animOpen);
        fields.Required("animClose", animClose);
    }

private:
    /// The share of the first opening animation after which the closing begins.
    static constexpr float kCloseAt = 0.6f;

    void OnStart() override {
        Service<Screen>().SetCursor(CursorLock::Locked, false);
        After(animOpen.at(0)->AnimOpenDur() * kCloseAt, [this] {
            animClose.at(0)->AnimationClose({}, {}, [] { Scenes().Load(Scenes().Active().BuildIndex() + 1); });
            for (AnimationOpenClose* anim : animClose) {
                if (anim != animClose.front()) anim->AnimationClose();
            }
        });
        animOpen.front()->AnimationOpen();
        for (AnimationOpenClose* anim : animOpen) {
            if (anim != animOpen.front()) anim->AnimationOpen();
        }
    }

    std::vector<Ref<AnimationOpenClose>> animOpen;
    std::vector<Ref<AnimationOpenClose>> animClose;
};

REGISTER_COMPONENT(SplashScreenScript);

} // namespace quellora
