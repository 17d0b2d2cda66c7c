#pragma once

#include "engine/base/color.h"
#include "engine/base/event.h"
#include "engine/scene/component.h"
#include "game/core/objects_to_activate_deactivate.h"

namespace quellora {

class Button;
class Image;
class LanguageText;

/// One tab of a screen. The screen tells it when it is chosen and when it is left.
class UITabButton : public Component {
public:
    void Describe(Fields& fields) override;

    virtual void TabSelected() { Show(true); }
    virtual void TabUnSelected() { Show(false); }

    Ref<Image> icon;
    Ref<LanguageText> text;
    Event<> onTabSelected;
    Event<> onTabUnselected;

private:
    void Show(bool selected);

    ObjectsToActivateDeactivate activateOnSelected;
    Color tabSelectedColor;
    Color tabUnselectedColor;
    Color textSelectedColor;
    Color textUnselectedColor;
};

} // namespace quellora
