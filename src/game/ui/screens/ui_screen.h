#pragma once

#include "game/ui/screens/open_close_pop_up.h"

namespace quellora {

/// The usual base of a full screen: animated, and left by its close button or the back key.
/// An override of OpenMenu, CloseMenu or Describe calls this one's.
class UIScreen : public OpenClosePopUp {
public:
    void Describe(Fields& fields) override;

    /// Asks the screen manager to close the current screen.
    virtual void CloseUI();
    void BackBtnPressed() override { CloseUI(); }
};

} // namespace quellora
