#pragma once

#include "engine/scene/component.h"

namespace quellora {

/// Shows one of its entity's children, chosen when it is created.
class ChildRandomizer final : public Component {
public:
    void Describe(Fields& fields) override;

    void RandomizeChild();
    /// -1 shows none, and an index past the last child a random one.
    void ApplyActiveChildIdx(int idx);

    /// -1 when none is shown.
    int childRandomIdx = -1;

private:
    void OnCreate() override { RandomizeChild(); }

    bool canAllInactive = false;
};

} // namespace quellora
