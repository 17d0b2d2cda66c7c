#pragma once

#include "engine/scene/component.h"

namespace quellora {

class Animator;

/// Switches talking on and off for a character with a simple animator of its own.
class TalkingNPCScript final : public Component {
public:
    void Describe(Fields& fields) override;
    void SetTalkingAnim(bool isTalking);

private:
    Ref<Animator> anim;
};

} // namespace quellora
