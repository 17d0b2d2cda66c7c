/*
 * Shows one of three panels and, while the driver is on the road, turns the progress, status code
 * and seconds left into texts, a slider position and the icon's facing. An owner first picks the
 * panel with one of the setters. SetInOrder also stores the customer's distance, which OnUpdate
 * multiplies by the progress, so it has to come before the updates of that order. The basket count
 * is read from the delivery service when a panel is set, not on every update.
 */
#include "game/businesses/delivery/delivery_laundry_ui_status_panel.h"

#include "engine/ui/label.h"
#include "engine/ui/slider.h"
#include "game/businesses/delivery/delivery_laundry_system.h"
#include "game/ui/localization/language_library_manager.h"
#include "game/ui/localization/language_text.h"

namespace quellora {
namespace {

// isReturning runs the slider backwards and turns the motorbike round; isNear replaces the
// travelled distance with a text and hides the time.
struct StatusLook {
    const char* textID;
    bool isReturning;
    bool isNear;
};

/// By the driver's status code.
constexpr StatusLook kStatusLooks[] = {
    {"ui-delivery-status-asking-dir", false, false},     {"ui-delivery-status-pickup", false, false},
    {"ui-delivery-status-bawa-ke-laundry", true, false}, {"ui-delivery-status-nganter", false, false},
    {"ui-delivery-status-pulang", true, false},          {"ui-delivery-status-bawa-ke-laundry", false, true},
    {"ui-delivery-status-nganter", false, true},
};
constexpr int kAskingDirection = 0;
// Code 5 is not marked as returning, so its slider fills forwards and only the icon is turned
// back.
constexpr int kNearFacingBack = 5;

} // namespace

REGISTER_COMPONENT(DeliveryLaundryUiStatusPanel);

void DeliveryLaundryUiStatusPanel::Describe(Fields& fields) {
    fields.Required("noOrderPanel", noOrderPanel);
    fields.Required("readyPanel", readyPanel);
    fields.Required("inProgressPanel", inProgressPanel);
    fields.Required("progressSlider", progressSlider);
    fields.Required("motorIcon", motorIcon);
    fields.Required("currDistTravelledText", currDistTravelledText);
    fields.Required("custDistText", custDistText);
    fields.Value("statusText", statusText);
    fields.Required("timeRemainingText", timeRemainingText);
    fields.Value("basketAmtText", basketAmtText);
    fields.Required("driverAskingWarningIcon", driverAskingWarningIcon);
}

// 3.87 gives 38 tenths and "3.8 km", 4 gives 40 and "4 km"; anything below zero becomes "0 km".
std::string DeliveryLaundryUiStatusPanel::DistanceText(float km) {
    // Counted in whole tenths, so that 3.8 never prints as 3.8000001.
    const int tenths = std::max(static_cast<int>(std::floor(km * 10)), 0);
    if (tenths % 10 == 0) return fmt::format("{} km", tenths / 10);
    return fmt::format("{}.{} km", tenths / 10, tenths % 10);
}

// Minutes are not carried into hours: 3600 gives "60:00".
std::string DeliveryLaundryUiStatusPanel::TimeText(int seconds) {
    return fmt::format("{:02}:{:02}", seconds / 60, seconds % 60);
}

// Expects one of the three panels; any other entity would hide them all.
void DeliveryLaundryUiStatusPanel::ShowOnly(const Ref<Entity>& panel) {
    noOrderPanel->SetActive(panel == noOrderPanel);
    readyPanel->SetActive(panel == readyPanel);
    inProgressPanel->SetActive(panel == inProgressPanel);
}

void DeliveryLaundryUiStatusPanel::SetBasketAmt(const std::string& value) {
    if (basketAmtText) basketAmtText->SetStringIDText("ui-delivery-basket-amt", {{"{value}", value}});
}

void DeliveryLaundryUiStatusPanel::SetNoOrder() {
    ShowOnly(noOrderPanel);
    SetBasketAmt("-");
}

void DeliveryLaundryUiStatusPanel::SetReadyAccOrder() {
    ShowOnly(readyPanel);
    const auto* service = DeliveryLaundrySystem::Existing();
    SetBasketAmt(std::to_string(service ? service->currOrderBasketAmt : 0));
}

void DeliveryLaundryUiStatusPanel::SetInOrder(int dist) {
    ShowOnly(inProgressPanel);
    custDist = static_cast<float>(dist);
    custDistText->SetText(fmt::format("{} km", dist));
    const auto* service = DeliveryLaundrySystem::Existing();
    SetBasketAmt(std::to_string(service ? service->currOrderBasketAmt : 0));
}

void DeliveryLaundryUiStatusPanel::OnUpdate(float currProgress, int status, int secRemaining) {
    timeRemainingText->GetEntity()->SetActive(secRemaining >= 0);
    if (secRemaining >= 0)
        timeRemainingText->SetStringIDText("ui-delivery-time-remaining", {{"{value}", TimeText(secRemaining)}});
    driverAskingWarningIcon->SetActive(status == kAskingDirection);
    // This counts up on the way back too: at 0.25 of 4 km it says "1 km" while the slider stands
    // at 0.75.
    currDistTravelledText->SetText(DistanceText(custDist * currProgress));
    // An unknown code keeps the last status text, slider and facing; the time, warning and
    // distance are already updated by now.
    if (status < 0 || status >= std::ssize(kStatusLooks)) return;

    const StatusLook& look = kStatusLooks[status];
    if (statusText) statusText->SetStringID(look.textID);
    progressSlider->SetValue(look.isReturning ? 1 - currProgress : currProgress);
    const bool facesBack = look.isReturning || status == kNearFacingBack;
    motorIcon->SetLocalRotation(FromEuler(Vec3(0, facesBack ? 180 : 0, 0)));
    // The near codes overwrite the distance and the time set above, so this part has to stay last.
    if (!look.isNear) return;
    currDistTravelledText->SetText(LanguageLibraryManager::GetText("delivery-ui-near"));
    timeRemainingText->GetEntity()->SetActive(false);
}

} // namespace quellora
