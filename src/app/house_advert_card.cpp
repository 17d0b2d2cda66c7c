#include "engine/input/menu_input.h"
#include "engine/platform/adverts.h"
#include "engine/platform/screen.h"
#include "engine/ui/widget.h"
#include "game/player/input/input_manager.h"
#include "game/ui/localization/language_text.h"

namespace quellora {

/// Shows the advert service's card. Like a phone's adverts it holds the whole game still for as long as it is up.
class HouseAdvertCard final : public Component {
public:
    void Describe(Fields& fields) override;
    void Close() { Service<Adverts>().CloseCard(); }

private:
    void OnLateUpdate() override;
    void Open();
    void HoldGame();
    void ReleaseGame();
    void ShowStatus();

    Ref<Entity> card;
    Ref<LanguageText> message;
    Ref<LanguageText> status;
    Ref<Widget> closeButton;
    /// String ids, shown in turn.
    std::vector<std::string> messages;

    size_t cardsShown = 0;
    /// What the game last asked for, to be given back.
    float timeScale = 0;
    CursorLock cursorLock = CursorLock::None;
};

REGISTER_COMPONENT(HouseAdvertCard);

void HouseAdvertCard::Describe(Fields& fields) {
    fields.Required("card", card);
    fields.Required("message", message);
    fields.Required("status", status);
    fields.Required("closeButton", closeButton);
    fields.Required("messages", messages);
    fields.Operation("Close", &HouseAdvertCard::Close);
}

void HouseAdvertCard::OnLateUpdate() {
    if (card->IsActiveSelf() && Service<MenuInput>().Cancel()) Close();
    if (!Service<Adverts>().IsCardShowing()) {
        if (card->IsActiveSelf()) ReleaseGame();
        return;
    }
    if (!card->IsActiveSelf()) Open();
    HoldGame();
    ShowStatus();
}

void HouseAdvertCard::Open() {
    card->SetActive(true);
    message->SetStringID(messages[cardsShown++ % messages.size()]);
    closeButton->TakeFocus();
}

void HouseAdvertCard::HoldGame() {
    // Every frame, since a screen that was closing as the card came up may still resume time or take the cursor.
    if (Time().Scale() > 0) timeScale = Time().Scale();
    Time().SetScale(0);
    Screen& screen = Service<Screen>();
    if (screen.cursorLock != CursorLock::None) {
        cursorLock = screen.cursorLock;
        screen.SetCursor(CursorLock::None, true);
    }
    if (InputManager* input = InputManager::Instance()) input->inputActions->isSuspended = true;
}

void HouseAdvertCard::ReleaseGame() {
    card->SetActive(false);
    Time().SetScale(std::exchange(timeScale, 0.0f));
    const CursorLock lock = std::exchange(cursorLock, CursorLock::None);
    Service<Screen>().SetCursor(lock, lock != CursorLock::Locked);
    if (InputManager* input = InputManager::Instance()) input->inputActions->isSuspended = false;
}

void HouseAdvertCard::ShowStatus() {
    const Adverts& adverts = Service<Adverts>();
    const int seconds = CeilToInt(adverts.SecondsUntilReward());
    status->SetActive(adverts.IsCardRewarded());
    status->SetStringIDText(seconds > 0 ? "advert-reward-wait" : "advert-reward-ready",
                            {{"{value}", std::to_string(seconds)}});
}

} // namespace quellora
