#pragma once

#include "engine/scene/component.h"
#include "game/items/item_properties.h"
#include "game/laundry/customers/order_types.h"

namespace quellora {

class Label;

/// A customer's pair of shoes, with the owner's number on a sticky note. It keeps its state in its properties.
class ShoePair final : public Component, public IItemProperties {
public:
    enum class ShoeState { Dirty, Clean, Washed };

    void Describe(Fields& fields) override;

    /// Number, colour, state and whether the wrong polish was used: "3|2|1|True".
    std::string GetItemProperties() override;
    void SetItemProperties(const std::string& itemProperties) override;

    /// A negative number hides the note. A hidden note is not shown again.
    void SetCustNum(int num);
    void DisableNote();
    void InitShoe();
    void CleanShoe() { state = ShoeState::Clean; }
    void WashShoe() { state = ShoeState::Washed; }

    bool IsDirty() const { return state == ShoeState::Dirty; }
    bool IsClean() const { return state == ShoeState::Clean; }
    bool IsWashed() const { return state == ShoeState::Washed; }

    ShoeType shoeType = ShoeType::None;
    int custNum = 0;
    ShoeState state = ShoeState::Dirty;
    bool IsWrongColor = false;

private:
    void OnCreate() override { SetCustNum(custNum); }

    Ref<Entity> stickyNote;
    Ref<Entity> numberCanvas;
    Ref<Label> numberText;
};

} // namespace quellora
