#pragma once

#include "engine/scene/component.h"

namespace quellora {

class Label;
class LanguageText;
class Slider;

/// The state of the current order, as the PC app and the phone's courier chat show it: no order, an order waiting
/// for the driver, or the driver on the road with its share of the way, its errand and the time left.
class DeliveryLaundryUiStatusPanel final : public Component {
public:
    void Describe(Fields& fields) override;

    void SetNoOrder();
    void SetReadyAccOrder();
    void SetInOrder(int custDist);
    /// `status` is one of the driver's status codes; a negative `secRemaining` hides the time. The panel has no
    /// frame hook of its own: its owners call this every frame.
#pragma clang diagnostic push
#pragma clang diagnostic ignored "-Woverloaded-virtual"
    void OnUpdate(float currProgress, int status, int secRemaining);
#pragma clang diagnostic pop

    /// "3.8 km": rounded down to tenths, without a trailing ".0".
    static std::string DistanceText(float km);
    /// "02:30".
    static std::string TimeText(int seconds);

private:
    void ShowOnly(const Ref<Entity>& panel);
    void SetBasketAmt(const std::string& value);

    Ref<Entity> noOrderPanel;
    Ref<Entity> readyPanel;
    Ref<Entity> inProgressPanel;
    Ref<Slider> progressSlider;
    Ref<Entity> motorIcon;
    Ref<Label> currDistTravelledText;
    Ref<Label> custDistText;
    Ref<LanguageText> statusText;
    Ref<LanguageText> timeRemainingText;
    Ref<LanguageText> basketAmtText;
    Ref<Entity> driverAskingWarningIcon;
    float custDist = 0;
};

} // namespace quellora
