/*
 * Shows the delivery system's orders in two places: a desktop icon with counters and an app with
 * one row for each order. Neither keeps orders of its own; both read the delivery system anew at
 * each update, so they are only as fresh as the last call. The app first settles which panels are
 * visible, then rebuilds its rows, sorting the orders by whether they have arrived. A rewarded ad
 * can shorten the deliveries, after which the app refreshes itself.
 */
#include "game/phone/pc/app_delivery_tracker.h"

#include "engine/ui/image.h"
#include "game/items/item_data.h"
#include "game/phone/deliveries/delivery_system.h"
#include "game/phone/pc/row_pool.h"
#include "game/progression/adverts/tovanel_ads_manager.h"

namespace quellora {

REGISTER_COMPONENT(DeliveryTrackerEntry);
REGISTER_COMPONENT(AppDeliveryTrackerButton);
REGISTER_COMPONENT(AppDeliveryTracker);

void DeliveryTrackerEntry::Describe(Fields& fields) {
    fields.Required("itemIcon", itemIcon);
    fields.Required("itemName", itemName);
    fields.Value("progressBar", progressBar);
    fields.Value("progressText", progressText);
}

void DeliveryTrackerEntry::InitializeEntry(const DeliveryOrder& order) {
    itemIcon->SetSprite(order.item->ItemSprite());
    itemName->SetStringID(order.item->ItemNameID());
    // Rows without a bar skip the countdown. A row that has a bar needs progressText as well,
    // since SetProgress writes to both.
    if (progressBar) SetProgress(order.deliveryTime, order.currentDuration);
}

// The bar shows the share of time gone and the text the time left: with a deliveryTime of 4 and a
// currentTime of 1, the bar is a quarter full and the counter says 3.
void DeliveryTrackerEntry::SetProgress(int deliveryTime, int currentTime) {
    progressBar->SetFillAmount(InverseLerp(0.0f, static_cast<float>(deliveryTime), static_cast<float>(currentTime)));
    progressText->SetStringIDText("app-delivery-tracker-counter",
                                  {{"{#}", std::to_string(deliveryTime - currentTime)}});
}

void AppDeliveryTrackerButton::Describe(Fields& fields) {
    fields.Required("arriveIndicator", arriveIndicator);
    fields.Required("deliverIndicator", deliverIndicator);
    fields.Required("arriveCounter", arriveCounter);
    fields.Required("deliverCounter", deliverCounter);
}

void AppDeliveryTrackerButton::UpdateStatus() {
    const DeliverySystem* deliveries = DeliverySystem::Existing();
    // Without a delivery system the icon keeps its last state.
    if (!deliveries) return;
    deliverIndicator->SetActive(deliveries->ItemOnDelivery() > 0);
    arriveIndicator->SetActive(deliveries->ItemReadyToPickup() > 0);
    deliverCounter->SetLiteral(std::to_string(deliveries->ItemOnDelivery()));
    arriveCounter->SetLiteral(std::to_string(deliveries->ItemReadyToPickup()));
}

void AppDeliveryTracker::Describe(Fields& fields) {
    PcAppScreen::Describe(fields);
    fields.Required("noDeliveryInfo", noDeliveryInfo);
    fields.Required("deliveryTracker", deliveryTracker);
    fields.Required("itemArrivedPanel", itemArrivedPanel);
    fields.Required("noItemArrivedInfo", noItemArrivedInfo);
    fields.Required("onDeliveryPanel", onDeliveryPanel);
    fields.Required("noItemOnDeliveryPanel", noItemOnDeliveryPanel);
    fields.Required("adBtn", adBtn);
    fields.Required("arrivedEntry", arrivedEntry);
    fields.Required("onDeliveryEntry", onDeliveryEntry);
    fields.Required("itemArrivedEntryRoot", itemArrivedEntryRoot);
    fields.Required("itemOnDeliveryEntryRoot", itemOnDeliveryEntryRoot);
    fields.Operation("OnClickAdsInstant", &AppDeliveryTracker::OnClickAdsInstant);
}

void AppDeliveryTracker::UpdateTrackingStatus() {
    const DeliverySystem* deliveries = DeliverySystem::Existing();
    // A missing delivery system counts as no orders, so the panels are still set before the early
    // return below.
    const bool anyOnDelivery = deliveries && deliveries->ItemOnDelivery() > 0;
    const bool anyArrived = deliveries && deliveries->ItemReadyToPickup() > 0;
    // The panels come with counterparts for the empty case. With two orders on the way and none
    // arrived, deliveryTracker, onDeliveryPanel, adBtn and noItemArrivedInfo are on and the rest
    // are off.
    noDeliveryInfo->SetActive(!anyOnDelivery && !anyArrived);
    deliveryTracker->SetActive(anyOnDelivery || anyArrived);
    itemArrivedPanel->SetActive(anyArrived);
    noItemArrivedInfo->SetActive(!anyArrived);
    onDeliveryPanel->SetActive(anyOnDelivery);
    adBtn->SetActive(anyOnDelivery);
    noItemOnDeliveryPanel->SetActive(!anyOnDelivery);
    if (!deliveries) return;

    // Rows from the last update are given back first; otherwise each refresh would add the same
    // orders again.
    ReleaseRows(*itemArrivedEntryRoot);
    ReleaseRows(*itemOnDeliveryEntryRoot);
    for (const DeliveryOrder& order : deliveries->Orders()) {
        DeliveryTrackerEntry& row = order.isArrived ? TakeRow(*itemArrivedEntryRoot, arrivedEntry)
                                                    : TakeRow(*itemOnDeliveryEntryRoot, onDeliveryEntry);
        row.InitializeEntry(order);
    }
}

void AppDeliveryTracker::OnClickAdsInstant() {
    TovanelAdsManager::Instance()->ShowRewarded(this, [this] {
        // This runs only when the ads manager calls back, so the click alone changes no order. The
        // rows were built from the old durations, hence the refresh.
        DeliverySystem::Instance()->DecreaseDeliveryDuration(DeliverySystem::kAllDays);
        UpdateTrackingStatus();
    });
}

} // namespace quellora
