#pragma once

#include "engine/scene/component.h"
#include "engine/ui/sprite.h"

namespace quellora {

class Image;
class PointerRelay;

/// A piece of trash among the banknotes, which the pointer drags.
class MoneyBagTrash final : public Component {
public:
    void Describe(Fields& fields) override;

    bool IsUsed() const { return isUsed; }
    /// Shows it, with a random picture.
    void Initialize();
    void ResetMoneyTrash();

private:
    void OnCreate() override;

    Ref<Image> image;
    Ref<PointerRelay> eventReceiver;
    std::vector<Sprite> sprites;
    bool isUsed = false;
};

/// A banknote. It is another one each time it is shown.
class DirtyMoney final : public Component {
public:
    void Describe(Fields& fields) override;

private:
    void OnEnable() override;

    Ref<Image> moneyIcon;
    std::vector<Sprite> moneySprite;
};

/// Reports the trash that touches the OverlapArea beside it.
class TrashHole final : public Component {
public:
    void Describe(Fields& fields) override;

    Event<MoneyBagTrash*> onTrashThrow;

private:
    void OnCreate() override;
};

} // namespace quellora
