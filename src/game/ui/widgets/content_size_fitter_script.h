#pragma once

#include "engine/scene/component.h"

namespace quellora {

class Rectangle;

/// Measures an element again after its text has changed, for code that needs the new size before the frame ends.
class ContentSizeFitterScript final : public Component {
public:
    void Describe(Fields& fields) override;

    void RefreshContentFitters();
    static void RefreshContentFitter(Rectangle* rect);
};

} // namespace quellora
