#pragma once

#include "engine/scene/component.h"
#include "engine/ui/polygon.h"

namespace quellora {

/// Tells when its element's rectangle starts and stops overlapping another area on the same canvas.
/// As with triggers, disabling or destroying either raises no exit.
class OverlapArea final : public Component {
public:
    void Describe(Fields& fields) override;

    bool IsTouching(const OverlapArea* other) const;

    /// Of the corners; half the size or more makes a circle.
    float radius = 0;
    Event<OverlapArea&> onEnter;
    Event<OverlapArea&> onExit;

private:
    friend class UiSystem;

    static void Update(std::vector<Ref<OverlapArea>> areas);
    void OnEnable() override;
    void OnDisable() override;
    void SetTouching(OverlapArea& other, bool touches);

    std::vector<Ref<OverlapArea>> touching;
};

} // namespace quellora
