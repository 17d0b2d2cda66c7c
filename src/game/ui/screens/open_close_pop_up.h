#pragma once

#include "engine/scene/component.h"

namespace quellora {

class AnimationOpenClose;
class Widget;

/// A full screen. Only the screen manager, or the hub of an app, opens and closes one.
class IUIScreen {
public:
    virtual ~IUIScreen() = default;

    virtual Entity* screenObject() const = 0;
    virtual void OpenMenu() = 0;
    virtual void CloseMenu() = 0;
    /// The back key while it is current. As a rule: close an open confirmation, or else the screen.
    virtual void BackBtnPressed() = 0;
};

/// A plain animated panel: the pause panel, a window, or a confirmation inside a screen.
class OpenClosePopUp : public Component, public IUIScreen {
public:
    void Describe(Fields& fields) override;

    Entity* screenObject() const override { return entity; }
    void OpenMenu() override;
    /// From here on its buttons are dead, so that a double click cannot answer twice.
    void CloseMenu() override;
    void BackBtnPressed() override {}

    bool IsActiveAndNotAnimating() const;
    /// From the request to open until the request to close.
    bool IsOpen() const { return entity->IsActive() && !isClosing; }

protected:
    /// The first one's end switches the panel off. Left empty, they are the entity's own and its children's.
    std::vector<Ref<AnimationOpenClose>> anims;
    /// What the confirm key presses once it opens, as on every card; none for a panel that the keys leave alone.
    Ref<Widget> focusOnOpen;

private:
    void CollectAnims();
    void SetClosing(bool closing);

    bool isClosing = false;
};

} // namespace quellora
