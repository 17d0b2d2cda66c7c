#pragma once

#include "engine/ui/graphic.h"
#include "engine/ui/sprite.h"

namespace quellora {

/// A picture, turned by any angle, that shows only where another picture is opaque.
/// The two are combined in memory whenever one changes, so do not animate them; the colour is free to change.
class MaskedPicture final : public Graphic {
public:
    void Describe(Fields& fields) override;
    void Paint(Painter& painter, const Rect& rect) override;

    const Sprite& GetSprite() const { return sprite; }
    /// The picture is enlarged so that it covers the shape at every angle.
    void Set(Sprite picture, Sprite maskShape, float degrees);

private:
    void OnFieldsChanged() override {
        Graphic::OnFieldsChanged();
        isStale = true;
    }

    Sprite sprite;
    Sprite shape;
    float angle = 0;

    Sprite combined;
    bool isStale = true;
};

} // namespace quellora
