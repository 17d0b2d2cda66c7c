#pragma once

#include "engine/scene/component.h"

namespace quellora {

class Graphic;
enum class LaundryBasketStateEnum;

/// One step of a basket's status strip. It is authored as unfinished.
class UIStatusParent final : public Component {
public:
    void Describe(Fields& fields) override;
    void SetFinish(bool isFinish);
    void SetDisable(bool isDisable);

private:
    Ref<Entity> unfinished;
    Ref<Entity> finished;
    Ref<Entity> disabled;
};

/// Shows which steps a basket has been through, and how heavy it is.
class StatusBasketUIScript final : public Component {
public:
    void Describe(Fields& fields) override;
    void SetStatus(LaundryBasketStateEnum state);
    /// 0 hides the weight.
    void SetWeight(float weight);

private:
    Ref<Entity> outlineBasketProgress;
    Ref<Entity> outlineBasketFinish;
    Ref<UIStatusParent> statusWashed;
    Ref<UIStatusParent> statusDried;
    Ref<UIStatusParent> statusIroned;
    Ref<UIStatusParent> statusFolded;
    Ref<Entity> weightPanel;
    std::vector<Ref<Graphic>> weightSprites;
    Color heavy;
    Color medium;
    Color light;
};

} // namespace quellora
