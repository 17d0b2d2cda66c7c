#pragma once

#include "engine/render/texture.h"
#include "engine/scene/component.h"
#include "game/items/tool_type.h"

namespace quellora {

class Outline;
class SpriteRenderer;

/// A tool acts only on a target with the same tag.
enum class InteractablePickableTypeEnum {
    None,
    Brush,
    Wrench,
    BaseballBat,
    WateringCan,
    Gunting,
    Roller,
    ShopStockBox,
    VendingMachineStockBox,
    PowerWash,
};

/// Base of what a held tool can be used on. It sits beside the collider that the tool's ray meets.
class TargetInteractablePickableBaseClass : public Component {
public:
    void Describe(Fields& fields) override;

    /// With the tool's damage or use value, if it has one.
    virtual void Interacted(std::optional<int> param) = 0;
    virtual void Hovered() { SetOutline(true); }
    virtual void Unhovered() { SetOutline(false); }
    void SetOutline(bool active);

    InteractablePickableTypeEnum typeEnum{};

protected:
    void OnCreate() override;

private:
    Ref<Outline> outline;
};

class GenericTargetInteractablePickable final : public TargetInteractablePickableBaseClass {
public:
    void Describe(Fields& fields) override;
    void Interacted(std::optional<int>) override { OnInteracted.Invoke(); }

    Event<> OnInteracted;
};

/// Passes the tool's value on.
class ToolInteract final : public TargetInteractablePickableBaseClass {
public:
    void Describe(Fields& fields) override;
    void Interacted(std::optional<int> param) override { onInteract.Invoke(param.value_or(0)); }

    Event<int> onInteract;
};

/// A stain on the floor, which looks different each time that it is shown.
class StainTargetInteractBroom final : public TargetInteractablePickableBaseClass {
public:
    void Describe(Fields& fields) override;
    void Interacted(std::optional<int> param) override;

    /// Loses its listeners when raised: whoever shows the stain subscribes again.
    Event<> OnCleaned;

private:
    void OnEnable() override;

    Ref<SpriteRenderer> icon;
    std::vector<TexturePtr> iconsSprites;
};

/// Something to cut, which may ask for a good enough tool.
class GuntingInteractable final : public TargetInteractablePickableBaseClass {
public:
    void Describe(Fields& fields) override;
    void Interacted(std::optional<int> param) override;

    Event<int> OnInteract;

private:
    bool useMinLevel = false;
    ToolTypeEnum minLevelToolType = ToolTypeEnum::Gunting;
    /// A tier, so one less than the level that is shown.
    int minToolLevelToInteract = 0;
};

/// The experience for tidying something away. The tutorial gives none.
void GrantTidyingXP();

} // namespace quellora
