/*
 * Queues pop-up texts by kind and shows them one after another on a single instance per kind.
 * Register makes the instance and ties its callbacks to the queue: AddTextToQueue starts an idle
 * instance, and from then on the end of each text pulls the next through ShowNext. The scene's
 * other notifiers are held here too, so that they can be cleared or hidden together.
 */
#include "game/ui/notices/popup_text_manager.h"

#include "engine/ui/alpha_group.h"
#include "game/core/audio/audio_manager.h"
#include "game/core/collections.h"
#include "game/ui/notices/obtain_left_notifier_script.h"
#include "game/ui/notices/obtain_notifier.h"
#include "game/ui/notices/top_popup_notifier.h"

namespace quellora {

REGISTER_COMPONENT(PopupTextManager);

void PopupTextManager::Describe(Fields& fields) {
    fields.Value("popupTextParent", popupTextParent);
    fields.Value("_backgroundSprites", _backgroundSprites);
    fields.Value("popupTemplates", popupTemplates);
    fields.Value("topPopup", topPopup);
    fields.Value("leftPopup", leftPopup);
    fields.Value("itemObtainPopup", itemObtainPopup);
    fields.Operation("SetActivePopUp", &PopupTextManager::SetActivePopUp);
    fields.Operation("ClearAllActivePopUp", &PopupTextManager::ClearAllActivePopUp);
}

void PopupTextManager::OnCreate() {
    SceneInstance::OnCreate();
    for (const auto& kindTemplate : popupTemplates) Register(*kindTemplate);
    Scenes().sceneLoaded.Add(this, [this](const Scene&, LoadMode mode) {
        // Scenes loaded on top of the current one leave the notices alone.
        if (mode == LoadMode::Single && IsActiveAndEnabled()) ClearAllActivePopUp();
    });
}

void PopupTextManager::Register(const BasePopupTextTemplate& kindTemplate) {
    // A name is registered once, so AddTextToQueue can pass the same template each time without
    // making another instance.
    if (FindBy(kinds, &Kind::name, kindTemplate.Name())) return;
    Kind& kind = kinds.emplace_back(Kind{kindTemplate.Name(), Instantiate(&kindTemplate, popupTextParent.Get())});
    kind.instance->GetEntity()->SetName(kind.name);
    kind.instance->SetActive(false);
    kind.instance->onAnimateHoldComplete.emplace_back([this, &kind](auto&) { return MayEndHold(kind); });
    kind.instance->onAnimateComplete.Add(this, [this, &kind] { ShowNext(kind); });
}

void PopupTextManager::AddTextToQueue(PopupTextData data, std::string_view kindName, int backgroundEnum) {
    // With no kind registered there is not even a first one to fall back on, and the text is
    // dropped.
    if (kinds.empty()) return;
    // -1 keeps the background that the data brought along. Another index outside the list throws.
    if (backgroundEnum != -1) data.backgroundSprite = _backgroundSprites.at(backgroundEnum);

    Kind* named = FindBy(kinds, &Kind::name, kindName);
    Kind& kind = named ? *named : kinds.front();
    kind.queue.push_back(std::move(data));
    // A busy instance is left alone, as its completion callback will fetch this text. Without an
    // instance ShowNext still takes the text out, so the queue does not pile up.
    if (!kind.instance || !kind.instance->IsPopupStillAnimating) ShowNext(kind);
    // Goes by the name asked for, so it sounds even when the text fell back to the first kind.
    if (kindName == LEFT_POP_UP) AudioManager::Instance()->PlaySFX("Notification");
}

void PopupTextManager::AddTextToQueue(PopupTextData data, const BasePopupTextTemplate& kindTemplate) {
    Register(kindTemplate);
    AddTextToQueue(std::move(data), kindTemplate.Name());
}

void PopupTextManager::ShowNext(Kind& kind) {
    if (kind.queue.empty()) return;
    PopupTextData data = std::move(kind.queue.front());
    kind.queue.pop_front();
    if (kind.instance) kind.instance->SetData(std::move(data));
}

bool PopupTextManager::MayEndHold(Kind& kind) {
    // When the next text has the same string id as the one on screen, it takes over in place, and
    // false keeps the hold from ending. With "sold", "sold", "full" queued, the second follows
    // without a close and the third waits for one.
    if (kind.queue.empty() || kind.queue.front().stringID != kind.instance->ShownStringID()) return true;
    ShowNext(kind);
    return false;
}

void PopupTextManager::SetActivePopUp(bool isActive) {
    if (auto* canvasGroup = Get<AlphaGroup>()) canvasGroup->SetAlpha(isActive ? 1 : 0);
}

bool PopupTextManager::AreShown() const {
    const auto* canvasGroup = Get<AlphaGroup>();
    // Without an alpha group nothing can have hidden the notices, so they count as shown.
    return !canvasGroup || canvasGroup->alpha > 0;
}

void PopupTextManager::ClearAllActivePopUp() {
    // The queues of pop-up texts and the rising icons are not touched.
    if (topPopup) topPopup->ClearAllPopup();
    if (leftPopup) leftPopup->ClearAllNotify();
}

void PopupTextManager::HideAllActivePopup(bool value) {
    if (topPopup) topPopup->ClearAllPopup(true);
    if (leftPopup) leftPopup->HideAllNotif(value);
}

} // namespace quellora
