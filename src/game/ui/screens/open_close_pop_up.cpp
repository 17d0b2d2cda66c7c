/*
 * Opens and closes an animated panel. Opening and closing both gather the animations on first use
 * and then set the closing flag, which also decides whether the panel's buttons respond. All
 * animations start together, but the end of the first one alone switches the panel off.
 */
#include "game/ui/screens/open_close_pop_up.h"

#include "engine/ui/alpha_group.h"
#include "engine/ui/widget.h"
#include "game/ui/animation/animation_open_close.h"

namespace quellora {

REGISTER_COMPONENT(OpenClosePopUp);

void OpenClosePopUp::Describe(Fields& fields) {
    fields.Value("anims", anims);
    fields.Value("focusOnOpen", focusOnOpen);
    fields.Operation("OpenMenu", &OpenClosePopUp::OpenMenu);
    fields.Operation("CloseMenu", &OpenClosePopUp::CloseMenu);
    fields.Operation("BackBtnPressed", &OpenClosePopUp::BackBtnPressed);
}

void OpenClosePopUp::OpenMenu() {
    CollectAnims();
    SetClosing(false);
    SetActive(true);
    for (AnimationOpenClose* anim : anims) anim->ButtonAnimationOpen();
    // Focus comes last, when the panel is active and its buttons respond again.
    if (focusOnOpen) focusOnOpen->TakeFocus();
}

void OpenClosePopUp::CloseMenu() {
    CollectAnims();
    SetClosing(true);
    // With no animation there is no end to wait for, so the panel goes off at once.
    if (anims.empty()) return SetActive(false);

    anims.front()->AnimationClose({}, {}, [this] {
        SetActive(false);
        for (AnimationOpenClose* anim : anims) anim->SetActive(false);
    });
    for (AnimationOpenClose* anim : anims) {
        if (anim != anims.front()) anim->AnimationClose();
    }
}

bool OpenClosePopUp::IsActiveAndNotAnimating() const {
    return entity->IsActive() && (anims.empty() || !anims.front()->IsAnimating);
}

void OpenClosePopUp::CollectAnims() {
    // The list is kept once filled. Closing switches these children off, so a second scan would
    // pass them over.
    if (!anims.empty()) return;
    if (auto* own = Get<AnimationOpenClose>()) anims.emplace_back(own);
    for (Entity* child : entity->Children()) {
        // A child that starts switched off, such as a confirmation, opens at its own time.
        auto* anim = child->Get<AnimationOpenClose>();
        if (anim && child->IsActiveSelf() && !child->Get<IUIScreen>()) anims.emplace_back(anim);
    }
}

void OpenClosePopUp::SetClosing(bool closing) {
    isClosing = closing;
    if (auto* group = Get<AlphaGroup>()) group->interactable = !closing;
}

} // namespace quellora
