#pragma once

#include "engine/ui/rectangle.h"

namespace quellora {

class Painter;

/// Something drawn in an element's rectangle. One entity may carry an image and a label.
class Graphic : public Component {
public:
    void Describe(Fields& fields) override;

    Rectangle& GetRectangle() const { return Rectangle::Of(entity); }
    Color GetColor() const { return color ? *color : DefaultColor(); }
    void SetColor(Color value) { color = value; }
    void SetAlpha(float alpha) { color = GetColor().WithAlpha(alpha); }

    virtual float PreferredWidth() { return 0; }
    virtual float PreferredHeight(float /*width*/) { return 0; }
    /// An element that is sized by its content and shows nothing takes no room in a layout, not even a gap.
    virtual bool IsEmpty() const { return false; }
    /// Drawn over the other graphics of its entity, and over a widget's hover shade.
    virtual bool IsForeground() const { return false; }
    /// If so, it need not be painted while its rectangle is masked away.
    virtual bool KeepsToRectangle() const { return true; }
    virtual void Paint(Painter& painter, const Rect& rect) = 0;

    /// Whether the pointer stops here instead of reaching what lies behind.
    bool blocksPointer = false;

protected:
    virtual Color DefaultColor() const { return Color::White(); }
    /// What it measures may have changed.
    void OnCreate() override { Rectangle::MarkChanged(entity); }
    void OnDestroy() override { Rectangle::MarkChanged(entity); }
    void OnFieldsChanged() override { Rectangle::MarkChanged(entity); }

private:
    std::optional<Color> color;
};

} // namespace quellora
