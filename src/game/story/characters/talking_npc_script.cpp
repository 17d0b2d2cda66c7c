/*
 * Sets the animator's talking flag together with a random variant, and finds the animator on its
 * own entity when none was assigned.
 */
#include "game/story/characters/talking_npc_script.h"

#include "engine/animation/animator.h"
#include "engine/base/random.h"

namespace quellora {

REGISTER_COMPONENT(TalkingNPCScript);

void TalkingNPCScript::Describe(Fields& fields) {
    fields.Value("anim", anim);
    fields.Operation("SetTalkingAnim", &TalkingNPCScript::SetTalkingAnim);
}

void TalkingNPCScript::SetTalkingAnim(bool isTalking) {
    constexpr int kTalkingVariants = 4;
    if (!anim) anim = Get<Animator>();
    if (!anim) return;
    anim->SetBool("talking", isTalking);
    // Drawn from 0 to 3 at each call, also when talking ends.
    anim->SetInteger("talkingRandom", Random().Range(0, kTalkingVariants));
}

} // namespace quellora
