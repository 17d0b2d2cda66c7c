/*
 * Shows gains as icons that rise and fade. AddNotify only queues; OnUpdate hands one gain a frame
 * to a panel from FreeEntry, which reuses those switched off and makes more when needed. Each
 * panel then runs by itself and switches itself off, which returns it to the pool. A flooded queue
 * gives its panels a shorter life.
 */
#include "game/ui/notices/obtain_notifier.h"

#include "engine/base/strings.h"
#include "engine/scene/templates.h"
#include "engine/ui/alpha_group.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "game/ui/notices/eased_value.h"

namespace quellora {
namespace {

constexpr float kStartY = -475;
constexpr float kEndY = -375;
/// The share of its life that a panel takes to fade in, and again to fade out.
constexpr float kFadeShare = 0.25f;
/// A longer queue is a flood.
constexpr size_t kMaxQueue = 3;

} // namespace

REGISTER_COMPONENT(ObtainNotifyEntry);
REGISTER_COMPONENT(ObtainNotifier);

void ObtainNotifyEntry::Describe(Fields& fields) {
    fields.Required("itemIcon", itemIcon);
    fields.Required("canvasGroup", canvasGroup);
    fields.Required("objectTransform", objectTransform);
    fields.Required("amountText", amountText);
}

void ObtainNotifyEntry::Display(const ObtainNotifyData& data, float seconds) {
    SetActive(true);
    itemIcon->SetSprite(data.icon);
    // Set both ways each time, since a reused panel may have had its amount switched off by the
    // gain before.
    amountText->SetActive(data.amount != ObtainNotifyData::kNoAmount);
    // To the cent, since a tip can be any fraction.
    amountText->SetText(FloatText(std::round(data.amount * 100) / 100));
    lifetime = seconds;
    elapsed = 0;
    // Places the panel at its start at once, or it could show for a frame where its last use
    // ended. It needs lifetime and elapsed set first.
    ShowMoment();
}

void ObtainNotifyEntry::OnUpdate() {
    elapsed += Time().RealDelta();
    if (elapsed >= lifetime) return SetActive(false);
    ShowMoment();
}

void ObtainNotifyEntry::ShowMoment() {
    // With a life of 2 s the fade takes 0.5 s: in from 0 to 0.5, full until 1, then out from 1 to
    // 1.5.
    const float fade = kFadeShare * lifetime;
    const float half = lifetime / 2;
    objectTransform->SetAnchoredPosition({0, EasedValue(kStartY, kEndY, elapsed, lifetime)});
    canvasGroup->SetAlpha(elapsed < half ? EasedValue(0, 1, elapsed, fade) : EasedValue(1, 0, elapsed - half, fade));
}

void ObtainNotifier::Describe(Fields& fields) {
    fields.Value("lpIcon", lpIcon);
    fields.Value("crystalIcon", crystalIcon);
    fields.Required("root", root);
    fields.Required("notifyEntry", notifyEntry);
    fields.Value("entryLifetime", entryLifetime);
    fields.Value("entrySpamLifetime", entrySpamLifetime);
}

void ObtainNotifier::AddNotify(const Sprite& itemIcon, float amount) {
    _queue.push_back({itemIcon, amount});
    // The fourth waiting gain sets the flag, and it holds until the queue has run empty. Five
    // gains in one frame thus all get the short life, not just those beyond the third.
    if (_queue.size() > kMaxQueue) _isNotifSpammed = true;
}

void ObtainNotifier::AddNotify(MoneyType currency, float amount) {
    if (currency == MoneyType::Lp) AddNotify(lpIcon, amount);
    if (currency == MoneyType::Crystal) AddNotify(crystalIcon, amount);
}

void ObtainNotifier::OnUpdate() {
    if (_queue.empty()) {
        _isNotifSpammed = false;
        return;
    }
    FreeEntry()->Display(_queue.front(), _isNotifSpammed ? entrySpamLifetime : entryLifetime);
    _queue.pop_front();
}

ObtainNotifyEntry* ObtainNotifier::FreeEntry() {
    for (ObtainNotifyEntry* entry : _entries) {
        // Asks for the panel's own switch, so one that is still showing under a switched-off
        // parent is not taken for free.
        if (!entry->GetEntity()->IsActiveSelf()) return entry;
    }
    // The pool grows to the largest number shown at once and is never cut back.
    return _entries.emplace_back(Instantiate(notifyEntry, root.Get()));
}

} // namespace quellora
