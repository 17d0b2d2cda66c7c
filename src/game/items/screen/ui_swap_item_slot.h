#pragma once

#include "game/core/scene_instance.h"

namespace quellora {

class BaseItemSlotButtonScript;
class Image;

/// Moves items between slot buttons: by dragging, or by clicking one and then another.
class UISwapItemSlot final : public SceneInstance<UISwapItemSlot> {
public:
    using SlotButton = BaseItemSlotButtonScript;

    void Describe(Fields& fields) override;

    void OnBeginDrag(SlotButton& button);
    void OnDrag(Vec2 pointer);
    void OnDrop(SlotButton& target);
    void OnEndDrag();
    void OnClick(SlotButton& button);
    /// Forgets the drag and the selection. Due whenever the buttons come to stand for other slots.
    void CancelMove();

private:
    void OnStart() override;
    void ControlDeviceChangedListener(bool /*isGamepad*/) { ClearSelection(); }
    void ClearSelection();

    Ref<Image> itemImgDragged;
    Ref<SlotButton> _dragItemSlotFrom;
    Ref<SlotButton> _clickMoveItemSlotFrom;
};

} // namespace quellora
