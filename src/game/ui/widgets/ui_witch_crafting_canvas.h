#pragma once

#include "game/ui/effects/look_at_cam_script.h"

namespace quellora {

class AnimationOpenClose;
class BuildItem;
class Image;

/// Shows one ingredient, or nothing.
class UIWitchCraftingSlot final : public Component {
public:
    void Describe(Fields& fields) override;
    BuildItem* Item() const;
    /// Null empties it.
    void SetItem(BuildItem* value);

private:
    Ref<Image> icon;
    Color usedColor = Color::White();
    Color emptyColor{0, 0, 0, 0};
    Ref<BuildItem> item;
};

/// A row of ingredients that floats over something in the world.
class UIWitchCraftingCanvas final : public LookAtCamScript {
public:
    void Describe(Fields& fields) override;
    /// Into the first free slot, if there is one.
    void AddItem(BuildItem* item) { Replace(nullptr, item); }
    void RemoveItem(const BuildItem* item) { Replace(item, nullptr); }

private:
    void Replace(const BuildItem* old, BuildItem* item);

    std::vector<Ref<UIWitchCraftingSlot>> slots;
    Ref<AnimationOpenClose> anim;
};

} // namespace quellora
