#pragma once

#include "engine/ui/sprite.h"
#include "game/items/tools/tool_aim.h"

namespace quellora {

class Animator;

/// Base of every item that does something while it is held. It sits beside the item's PickablesScript.
/// A subclass that overrides Describe or a hook calls this one's.
class InteractableHeldPickableBaseClass : public Component {
public:
    void Describe(Fields& fields) override;
    void CheckContent() override;

    virtual void Interact() = 0;
    virtual void ReleaseInteract() {}
    virtual bool CanInteract() const = 0;
    virtual void SetCurrentlyHeld(bool isHeld) { currentlyHeld = isHeld; }
    bool IsInteracting() const { return isInteracting; }

    Sprite interactionBtnSprite;
    std::string interactionPCHintStringID;

protected:
    /// A use that was cut short by hiding the item never raises its last event.
    void OnEnable() override { isInteracting = false; }
    /// Uses the held item up.
    static void Consume();

    bool isInteracting = false;
    bool currentlyHeld = false;
};

/// Needs no target, such as food.
class InteractablePickableWithAnimBaseClass : public InteractableHeldPickableBaseClass {
public:
    void Describe(Fields& fields) override;
    void Interact() override;
    bool CanInteract() const override { return !isInteracting; }
    virtual void AnimEventDoneInteract();

protected:
    Ref<Animator> anim;
    bool destroyAfterInteract = false;
};

/// Acts on the target in front of the player at once.
class InteractablePickableWithRaycastBaseClass : public InteractableHeldPickableBaseClass {
public:
    void Describe(Fields& fields) override;
    void Interact() override;
    bool CanInteract() const override { return !isInteracting && aim.AllowsStart(); }
    virtual void CheckRaycastAndInteract() { ActOnTarget({}); }

protected:
    void OnUpdate() override { aim.Track(currentlyHeld); }
    void OnDisable() override { aim.Track(false); }
    bool MayStart() const { return !aim.canOnlyStartInteractWhenLookingAtTarget || CanInteract(); }
    /// Gives the point that was hit, if it belongs to a target of the tool's tag.
    std::optional<Vec3> ActOnTarget(std::optional<int> value);
    /// The tool's ray with its own mask, if it has one; empty on a miss.
    RaycastHit CastToolRay() const;
    /// The sound of one use, if the tool has one.
    void PlayUseSound() const;

    ToolAim aim;

private:
    bool useCustomRaycastLayerMask = false;
    LayerMask customRaycastLayerMask;
    std::string audioID;
};

/// Acts at a moment of its clip, which either the player's hand or the item plays.
class InteractablePickableWithAnimRaycastBaseClass : public InteractablePickableWithRaycastBaseClass {
public:
    void Describe(Fields& fields) override;
    void Interact() override;
    void AnimEventCheckRaycastAndInteract() { CheckRaycastAndInteract(); }
    void AnimEventDoneInteract();

protected:
    Ref<Animator> anim;
    float animSpeedModifier = 1;

private:
    bool useHandAnim = false;
    std::string handAnimTriggerName;
    std::string handAnimSpeedModifierName;
    bool destroyAfterInteract = false;
};

/// Base of the items with a second use.
class MultiInteractHeldPickableBaseClass : public InteractableHeldPickableBaseClass {
public:
    void Describe(Fields& fields) override;
    void CheckContent() override;

    virtual void SecondaryInteract() = 0;
    bool IsSecondaryInteracting() const { return _isSecondaryInteracting; }

    Sprite secondaryInteractionBtnSprite;
    std::string secondaryInteractPCHintStringID;

protected:
    void OnEnable() override { isInteracting = _isSecondaryInteracting = false; }

    bool _isSecondaryInteracting = false;
};

class MultiInteractablePickableWithRaycastBaseClass : public MultiInteractHeldPickableBaseClass {
public:
    void Describe(Fields& fields) override;
    void Interact() override;
    void SecondaryInteract() override { MultiInteractablePickableWithRaycastBaseClass::Interact(); }
    bool CanInteract() const override { return !(isInteracting && _isSecondaryInteracting) && aim.AllowsStart(); }
    virtual void CheckRaycastAndInteract();
    virtual void SecondaryCheckRaycastAndInteract() { CheckRaycastAndInteract(); }

protected:
    void OnUpdate() override { aim.Track(currentlyHeld); }
    void OnDisable() override { aim.Track(false); }
    bool MayStart() const { return !aim.canOnlyStartInteractWhenLookingAtTarget || CanInteract(); }

    ToolAim aim;
};

/// Acts when the clip of either use ends.
class MultiInteractablePickableWithAnimRaycastBaseClass : public MultiInteractablePickableWithRaycastBaseClass {
public:
    void Describe(Fields& fields) override;
    void Interact() override { Begin(isInteracting, "interact"); }
    void SecondaryInteract() override { Begin(_isSecondaryInteracting, "secondInteract"); }
    virtual void AnimEventDoneInteract() { Finish(isInteracting); }
    virtual void AnimEventDoneSecondaryInteract() { Finish(_isSecondaryInteracting); }

protected:
    Ref<Animator> anim;

private:
    void Begin(bool& use, std::string_view trigger);
    void Finish(bool& use);

    bool destroyAfterInteract = false;
};

} // namespace quellora
