#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/base/color.h"
#include "engine/base/event.h"

namespace quellora {

class Adverts;

struct AdvertRevenue {
    /// US dollars.
    double revenue = 0;
    std::string networkName;
};

/// A full-screen advert slot. It holds one loaded advert at a time. Every notification comes on a later frame.
class AdvertUnit {
public:
    explicit AdvertUnit(Adverts& service) : service(service) {}

    void Load();
    bool IsReady() const { return isReady; }
    void Show();

    Event<> onLoaded;
    Event<> onLoadFailed;
    Event<> onDisplayFailed;
    Event<AdvertRevenue> onRevenuePaid;
    /// Just before `onHidden`, for a rewarded advert that was watched to its end.
    Event<> onReceivedReward;
    Event<> onHidden;

    bool failLoad = false;
    bool failDisplay = false;

private:
    Adverts& service;
    bool isReady = false;
};

/// The strip at the top of the screen. A request to show it may come before it is created.
/// The house has no banners, so on the desktop the strip stays empty.
struct AdvertBanner {
    bool IsVisible() const { return isCreated && isWanted; }

    bool isCreated = false;
    bool isWanted = false;
    int width = 320;
    Color background;
};

/// The advert service. On the desktop every advert is a house card of the game's own, which earns nothing.
/// This class holds the card's state; `HouseAdvertCard` draws it.
class Adverts {
public:
    static constexpr const char* kSourceLabel = "house_ads";
    static constexpr const char* kPlatformName = "House Ads";
    /// Real seconds that a rewarded card must be watched.
    static constexpr float kRewardSeconds = 5;

    Adverts();

    /// No unit loads before `onInitialized`.
    void Initialize();

    bool IsCardShowing() const { return showing != nullptr; }
    bool IsCardRewarded() const { return showing == &rewarded; }
    /// 0 once closing the card earns the reward.
    float SecondsUntilReward() const { return secondsUntilReward; }
    void CloseCard();

    Event<> onInitialized;
    AdvertUnit interstitial{*this};
    AdvertUnit rewarded{*this};
    AdvertBanner banner;

private:
    friend class AdvertUnit;

    void Update();
    void Later(std::function<void()> notice) { notices.push_back(std::move(notice)); }

    bool isInitialized = false;
    AdvertUnit* showing = nullptr;
    float secondsUntilReward = 0;
    std::vector<std::function<void()>> notices;
};

} // namespace quellora
