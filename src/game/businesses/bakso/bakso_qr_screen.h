#pragma once

#include "game/player/interaction/trigger_event_base_class.h"
#include "game/ui/screens/open_close_pop_up.h"

namespace quellora {

/// The stall's poster, which opens the picture full size.
class BaksoQRScreenInteractScript final : public TriggerEventBaseClass {
public:
    void Describe(Fields& fields) override;

protected:
    void OnExecute() override;
};

/// The poster's picture on the screen. The first panel's closing hides it.
class BaksoQRScreenUI final : public OpenClosePopUp {
public:
    void Describe(Fields& fields) override;

    void CloseUI();
    void BackBtnPressed() override { CloseUI(); }
};

} // namespace quellora
