// The utility manager's four windows.
#include "engine/ui/button.h"
#include "engine/ui/focus.h"
#include "engine/ui/text_field.h"
#include "game/core/collections.h"
#include "game/core/game_input_manager.h"
#include "game/core/game_manager.h"
#include "game/player/player_holds.h"
#include "game/save/offline_data_manager.h"
#include "game/ui/screens/game_ui_screens_manager.h"
#include "game/ui/screens/open_close_pop_up.h"
#include "game/ui/windows/ui_utility_manager.h"

namespace quellora {
namespace {

// TryShowAdsNotice looks for this string in the slot's list and CloseAdsNotice adds it there. It
// goes into saved data, so a changed spelling would show the notice again to players who have
// already closed it.
constexpr const char* kAdsNoticeFlag = "ads-notice-readed";

void SetEscapeDisabled(bool disabled) {
    if (auto* context = GameInputManager::Existing()) context->isEscapeDisabled = disabled;
}

void SetShortcutsDisabled(bool disabled) {
    if (auto* screens = GameUIScreensManager::Existing()) screens->isPCShortcutDisabled = disabled;
}

} // namespace

void UIUtilityManager::QuestionWindow::Describe(Fields& fields) {
    fields.Required("window", window);
    fields.Required("title", title);
    fields.Required("content", content);
    fields.Required("yesButton", yesButton);
    fields.Required("yesText", yesText);
    fields.Required("noButton", noButton);
    fields.Required("noText", noText);
}

void UIUtilityManager::QuestionWindow::SetTexts(const std::string& titleID, std::optional<Color> titleColor,
                                                const std::string& contentID,
                                                const LanguageText::Substitutes& substitutes) {
    // An empty id would leave the last question's words.
    title->SetLiteral({});
    content->SetLiteral({});
    title->SetStringID(titleID);
    // White is written when no colour is given, so that a refilled window does not keep the
    // warning colour of the question before.
    title->SetColor(titleColor.value_or(Color::White()));
    content->SetStringIDText(contentID, substitutes);
}

void UIUtilityManager::DescribeWindows(Fields& fields) {
    fields.Required("popUpWindow", popUpWindow);
    fields.Required("popUpWindowTitle", popUpWindowTitle);
    pager.Describe(fields);
    fields.Required("popUpWindowOkButton", popUpWindowOkButton);
    fields.Required("popUpWindowNextButton", popUpWindowNextButton);
    fields.Required("popUpWindowPageNum", popUpWindowPageNum);
    fields.Value("popUpNoticeTitleColor", popUpNoticeTitleColor);
    fields.Value("popUpAlertTitleColor", popUpAlertTitleColor);
    fields.Value("popUpSuccessTitleColor", popUpSuccessTitleColor);
    fields.Value("popUpWarningTitleColor", popUpWarningTitleColor);
    fields.Required("popUpWindow2Btns", popUpWindow2Btns);
    fields.Required("popUpTextBox", popUpTextBox);
    fields.Required("popUpTextBoxInput", popUpTextBoxInput);
    fields.Required("adsNoticePanel", adsNoticePanel);
    fields.Operation("NavigatePopUpContentPage", &UIUtilityManager::NavigatePopUpContentPage);
    fields.Operation("ClosePopUpWindow", &UIUtilityManager::ClosePopUpWindow);
    fields.Operation("ClosePopUpWindow2Btns", &UIUtilityManager::ClosePopUpWindow2Btns);
    fields.Operation("ClosePopUpWindowTextBox", &UIUtilityManager::ClosePopUpWindowTextBox);
    fields.Operation("CloseAdsNotice", &UIUtilityManager::CloseAdsNotice);
}

// Refills the window, takes the lock if asked to, and then settles which button gets the focus and
// when. With three pages that must all be seen, OK starts hidden and the counter reads "1/3"; with
// a single page OK shows at once, since there is nothing to turn to.
void UIUtilityManager::ShowPopUpWindow(PopUpWindowTypeEnum type, const std::vector<PopUpWindowContent>& contents,
                                       std::function<void()> OnOkBtnClicked, bool lockInputAndPauseGame,
                                       bool allPagesNeedToBeSeen) {
    SetWindowTitle(type);
    pager.Show(contents);
    const bool holdsOkBack = allPagesNeedToBeSeen && contents.size() > 1;
    // The pager has just turned to page 0, so that one counts as seen. Pages seen in an earlier
    // window are forgotten.
    pagesSeen = {0};
    ShowOkButtons(!holdsOkBack);
    popUpWindowPageNum->SetActive(holdsOkBack);
    WritePageNumber();
    for (Button* button : popUpWindowOkButton) SetAnswer(*button, OnOkBtnClicked);

    LockGame(lockInputAndPauseGame);
    // Escape goes off even when no lock is asked for, and ClosePopUpWindow turns it on again.
    SetEscapeDisabled(true);
    popUpWindow->OpenMenu();
    // A window that a talk's end brings up takes the confirm key only after a moment, so that the key that was being
    // tapped through the talk cannot close it before it is read. A click works at once.
    Cancel(tweenPopUpFocus);
    // OK is inactive while it is held back, so the focus starts on the button that leads to it.
    Button* first = holdsOkBack ? popUpWindowNextButton.Get() : popUpWindowOkButton.front().Get();
    const GameInputManager* context = GameInputManager::Existing();
    const std::optional<double> talkEnded = context ? context->DialogueCutsceneEndedAt() : std::nullopt;
    // A talk that ended at 10.0, with the time now 10.4, gives 10.0 + 1.5 - 10.4 = 1.1 seconds of
    // waiting. At 12.0 the result is -0.5, and without a talk it is 0; both take the focus at
    // once.
    const double untilReadable = talkEnded ? *talkEnded + kPopUpReadingSeconds - Time().RealNow() : 0;
    if (untilReadable <= 0) return first->TakeFocus();
    Service<Focus>().Set(nullptr);
    // Runs in real time, because LockGame may have set the time scale to 0. A focus that has gone
    // elsewhere during the wait is left there.
    tweenPopUpFocus = DelayedCall(first, float(untilReadable), [first] {
                          if (first->IsActiveAndEnabled() && !Service<Focus>().Current()) first->TakeFocus();
                      }).RealTime();
}

void UIUtilityManager::SetWindowTitle(PopUpWindowTypeEnum type) {
    const auto set = [this](std::string titleID, Color color) {
        popUpWindowTitle->SetStringID(std::move(titleID));
        popUpWindowTitle->SetColor(color);
    };
    switch (type) {
    case PopUpWindowTypeEnum::Notice: return set("popup_window_notice_title", popUpNoticeTitleColor);
    case PopUpWindowTypeEnum::Alert: return set("popup_window_alert_title", popUpAlertTitleColor);
    case PopUpWindowTypeEnum::Success: return set("popup_window_success_title", popUpSuccessTitleColor);
    case PopUpWindowTypeEnum::Tutorial: return set("popup_window_tutorial_title", popUpNoticeTitleColor);
    }
}

// Turns the page and brings OK out once each page has been shown. With three pages, the opening
// leaves {0}, one turn forward makes {0, 1} and OK stays hidden, and the next makes {0, 1, 2} and
// reveals it. A page visited twice counts once, since the record is a set.
void UIUtilityManager::NavigatePopUpContentPage(bool isNext) {
    pager.Turn(isNext);
    WritePageNumber();
    pagesSeen.insert(pager.currPopUpPageIdx);
    Button& ok = *popUpWindowOkButton.front();
    // In a window that did not hold OK back, the second test ends the method here on each turn,
    // and the focus stays where it is.
    if (std::ssize(pagesSeen) < pager.popUpPageLength || ok.GetEntity()->IsActiveSelf()) return;
    ShowOkButtons(true);
    // So that the confirm key alone leads through a window.
    if (popUpWindowNextButton->HasFocus()) ok.TakeFocus();
}

void UIUtilityManager::ShowOkButtons(bool shown) {
    for (Button* button : popUpWindowOkButton) button->SetActive(shown);
}

void UIUtilityManager::WritePageNumber() {
    popUpWindowPageNum->SetText(fmt::format("{}/{}", pager.currPopUpPageIdx + 1, pager.popUpPageLength));
}

void UIUtilityManager::ClosePopUpWindow() {
    Cancel(tweenPopUpFocus);
    popUpWindow->CloseMenu();
    // ReleaseGame writes the time scale and may free the player, so it is skipped when no lock was
    // taken. LockGame sets the same flag for the other windows too.
    if (popUpLockInputPauseGame) ReleaseGame();
    SetEscapeDisabled(false);
}

void UIUtilityManager::ShowPopUpWindow2Btns(YesNoWindowOptions options) {
    QuestionWindow& question = popUpWindow2Btns;
    const std::optional<Color> titleColor = options.isWarning ? popUpWarningTitleColor : options.titleColor;
    question.SetTexts(options.titleStringID, titleColor, options.contentStringID, options.contentSubText);
    question.yesText->SetStringID(options.yesBtnStringID);
    SetAnswer(*question.yesButton, std::move(options.OnYesBtnClicked));
    question.noText->SetStringID(options.noBtnStringID);
    SetAnswer(*question.noButton, std::move(options.OnNoBtnClicked));

    LockGame(options.lockInputAndPauseGame);
    SetEscapeDisabled(true);
    question.window->OpenMenu();
    // The focus begins on "no", so a confirm key pressed without reading declines.
    question.noButton->TakeFocus();
}

void UIUtilityManager::ClosePopUpWindow2Btns() {
    popUpWindow2Btns.window->CloseMenu();
    ReleaseGame();
    SetEscapeDisabled(false);
}

void UIUtilityManager::ShowPopUpWindowTextBox(TextBoxWindowOptions options) {
    QuestionWindow& question = popUpTextBox;
    popUpTextBoxInput->SetText(options.inputFillText);
    question.SetTexts(options.titleStringID, options.titleColor, options.contentStringID, options.contentSubText);
    question.yesText->SetStringID(options.okBtnStringID);
    // The text is read at the click, not when the window opens, so `onOk` gets what the player
    // typed. The wrapper itself is never empty, which is why the test for an empty callback sits
    // inside it.
    SetAnswer(*question.yesButton, [this, onOk = std::move(options.OnOkBtnClicked)] {
        if (onOk) onOk(popUpTextBoxInput->Text());
    });
    question.noText->SetStringID(options.cancelBtnStringID);
    SetAnswer(*question.noButton, std::move(options.OnCancelBtnClicked));

    // Unlike the paged and the yes/no window, this one leaves Escape alone and turns off the
    // shortcuts, and that only together with the lock.
    if (options.lockInputAndPauseGame) SetShortcutsDisabled(true);
    LockGame(options.lockInputAndPauseGame);
    question.window->OpenMenu();
    popUpTextBoxInput->TakeFocus();
}

void UIUtilityManager::ClosePopUpWindowTextBox() {
    popUpTextBox.window->CloseMenu();
    ReleaseGame();
    SetShortcutsDisabled(false);
}

// When the slot already holds the flag, `onFinishShown` runs within this call. Otherwise it is
// kept until CloseAdsNotice, so a caller must be ready for either timing.
void UIUtilityManager::TryShowAdsNotice(std::function<void()> onFinishShown) {
    if (Contains(OfflineDataManager::Instance()->slot.genericSavedStringList, kAdsNoticeFlag)) {
        if (onFinishShown) onFinishShown();
        return;
    }
    onAdsNoticeShown = std::move(onFinishShown);
    SetShortcutsDisabled(true);
    LockGame(true);
    adsNoticePanel->OpenMenu();
    adsNoticePanel->GetInChildren<Button>()->TakeFocus();
}

void UIUtilityManager::CloseAdsNotice() {
    adsNoticePanel->CloseMenu();
    ReleaseGame();
    SetShortcutsDisabled(false);
    OfflineDataManager* store = OfflineDataManager::Instance();
    // The flag is in the list before the callback below runs, so a TryShowAdsNotice made from
    // there goes straight on. Closing twice adds it once.
    AddOnce(store->slot.genericSavedStringList, kAdsNoticeFlag);
    store->SaveAllData({.getAllData = false});
    // The member is emptied before the call, so the callback may store a new one through
    // TryShowAdsNotice, and a second close has nothing to repeat.
    if (const auto next = std::exchange(onAdsNoticeShown, {})) next();
}

// Clears the old listeners first, since the windows are reused and the last question's answer
// would otherwise fire along with the new one. An empty callback adds no listener.
void UIUtilityManager::SetAnswer(Button& button, std::function<void()> callback) {
    button.onClick.RemoveAll();
    if (callback) button.onClick.Add(this, std::move(callback));
}

void UIUtilityManager::LockGame(bool wanted) {
    // A window that is refilled without the lock still has to lift the one that it took.
    if (!wanted) return;
    // Set before the test for a game, so that ClosePopUpWindow still goes through ReleaseGame when
    // there was no game to hold.
    popUpLockInputPauseGame = true;
    if (!GameManager::HasInstance()) return;
    HoldPlayerWithCursor(true);
    Time().SetScale(0);
}

// Lifts only what nothing underneath still needs. A claim panel keeps both the hold and the pause;
// an open screen that does not pause keeps the hold but gets a time scale of 1; with neither, the
// player is freed and time runs. A missing manager counts as nothing open.
void UIUtilityManager::ReleaseGame() {
    popUpLockInputPauseGame = false;
    const auto* screens = GameUIScreensManager::Existing();
    const auto* context = GameInputManager::Existing();
    const bool isClaiming = context && context->isInClaimRewardPanel;
    // What lies under the window locks under the same source id, and keeps its lock and its pause.
    if (!isClaiming && !(screens && screens->CurrOpenScreen())) HoldPlayerWithCursor(false);
    Time().SetScale(isClaiming || (screens && screens->IsPausedByScreen()) ? 0 : 1);
}

} // namespace quellora
