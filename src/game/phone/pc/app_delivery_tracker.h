#pragma once

#include "game/ui/screens/pc_app_screen.h"

namespace quellora {

class Image;
struct DeliveryOrder;

/// One order in the tracker. The rows of arrived orders have no bar.
class DeliveryTrackerEntry final : public Component {
public:
    void Describe(Fields& fields) override;
    void InitializeEntry(const DeliveryOrder& order);

private:
    void SetProgress(int deliveryTime, int currentTime);

    Ref<Image> itemIcon;
    Ref<LanguageText> itemName;
    Ref<Image> progressBar;
    Ref<LanguageText> progressText;
};

/// The tracker's icon on the desktop, which counts the orders.
class AppDeliveryTrackerButton final : public Component {
public:
    void Describe(Fields& fields) override;
    void UpdateStatus();

private:
    Ref<Entity> arriveIndicator;
    Ref<Entity> deliverIndicator;
    Ref<LanguageText> arriveCounter;
    Ref<LanguageText> deliverCounter;
};

/// The PC's app that lists what is on its way and what waits outside.
class AppDeliveryTracker final : public PcAppScreen {
public:
    void Describe(Fields& fields) override;

    void UpdateTrackingStatus();
    void OnClickAdsInstant();

private:
    void Initialize() override { UpdateTrackingStatus(); }

    Ref<Entity> noDeliveryInfo;
    Ref<Entity> deliveryTracker;
    Ref<Entity> itemArrivedPanel;
    Ref<Entity> noItemArrivedInfo;
    Ref<Entity> onDeliveryPanel;
    Ref<Entity> noItemOnDeliveryPanel;
    Ref<Entity> adBtn;
    Ref<DeliveryTrackerEntry> arrivedEntry;
    Ref<DeliveryTrackerEntry> onDeliveryEntry;
    Ref<Entity> itemArrivedEntryRoot;
    Ref<Entity> itemOnDeliveryEntryRoot;
};

} // namespace quellora
