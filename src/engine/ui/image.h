#pragma once

#include "engine/ui/graphic.h"
#include "engine/ui/polygon.h"
#include "engine/ui/sprite.h"

namespace quellora {

/// The direction in which a partly filled image grows. The round ones start at the top.
enum class FillDirection { Right, Left, Up, Down, Clockwise, Anticlockwise };

/// A coloured, rounded panel, or an icon or picture tinted by the colour.
class Image : public Graphic {
public:
    Image() { blocksPointer = true; }

    void Describe(Fields& fields) override;

    const Sprite& GetSprite() const { return sprite; }
    void SetSprite(Sprite value) {
        const bool wasEmpty = !sprite;
        sprite = std::move(value);
        // An icon without one takes no room in a layout.
        if (wasEmpty != !sprite) Rectangle::MarkChanged(entity);
    }
    float FillAmount() const { return fillAmount; }
    void SetFillAmount(float amount) { fillAmount = Clamp01(amount); }

    RoundedRect Shape(const Rect& rect) const { return {rect, radius}; }
    void Paint(Painter& painter, const Rect& rect) override;

    /// Top left, top right, bottom right, bottom left.
    Vec4 radius;
    float border = 0;
    Color borderColor;
    /// The colour fades to this at the bottom.
    std::optional<Color> fade;
    /// How far the drop shadow reaches.
    float shadow = 0;
    /// Height of a darker rim along the bottom, which makes a button look raised.
    float lip = 0;
    FillDirection fillDirection = FillDirection::Right;
    /// A picture keeps its proportions unless it is stretched, rounded or sliced.
    bool stretch = false;
    /// The picture's pixels along each edge that keep their size while the middle stretches.
    std::optional<Insets> slice;
    /// The part of a stretched or sliced picture that is shown: left, bottom, right, top, from 0 to 1.
    Vec4 crop{0, 0, 1, 1};

private:
    void PaintPartly(Painter& painter, const Rect& rect) const;
    void PaintWhole(Painter& painter, const Rect& rect) const;
    void PaintPanel(Painter& painter, const Rect& rect) const;
    void PaintSliced(Painter& painter, const Rect& rect) const;

    Sprite sprite;
    float fillAmount = 1;
};

/// An image that only ever shows its sprite: without one it is nothing. It lets the pointer through.
class Icon final : public Image {
public:
    Icon() { blocksPointer = false; }

    void Describe(Fields& fields) override;
    float PreferredWidth() override { return size; }
    float PreferredHeight(float) override { return size; }
    bool IsEmpty() const override { return !GetSprite(); }
    void Paint(Painter& painter, const Rect& rect) override;

    /// Of the square that it asks for, and of the icon when it is given more. At 0 it fills its rectangle.
    float size = 0;
};

} // namespace quellora
