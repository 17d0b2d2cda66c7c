#pragma once

#include "engine/scene/component.h"
#include "engine/ui/sprite.h"
#include "game/core/money_type.h"

#include <deque>

namespace quellora {

class AlphaGroup;
class Image;
class Label;
class Rectangle;

struct ObtainNotifyData {
    static constexpr float kNoAmount = -1;

    Sprite icon;
    float amount = kNoAmount;
};

/// One rising icon. It is free for the next while its entity is off.
class ObtainNotifyEntry final : public Component {
public:
    void Describe(Fields& fields) override;
    void Display(const ObtainNotifyData& data, float seconds);

private:
    void OnUpdate() override;
    void ShowMoment();

    Ref<Image> itemIcon;
    Ref<AlphaGroup> canvasGroup;
    Ref<Rectangle> objectTransform;
    Ref<Label> amountText;
    float lifetime = 0;
    float elapsed = 0;
};

/// Shows what the player has just gained, one a frame, on real time.
class ObtainNotifier final : public Component {
public:
    void Describe(Fields& fields) override;

    void AddNotify(const Sprite& itemIcon, float amount = ObtainNotifyData::kNoAmount);
    /// Tickets and coins show nothing.
    void AddNotify(MoneyType currency, float amount);

private:
    void OnUpdate() override;
    ObtainNotifyEntry* FreeEntry();

    Sprite lpIcon;
    Sprite crystalIcon;
    Ref<Entity> root;
    Ref<ObtainNotifyEntry> notifyEntry;
    float entryLifetime = 2;
    /// Used instead while gains flood in.
    float entrySpamLifetime = 1;

    std::vector<Ref<ObtainNotifyEntry>> _entries;
    std::deque<ObtainNotifyData> _queue;
    bool _isNotifSpammed = false;
};

} // namespace quellora
