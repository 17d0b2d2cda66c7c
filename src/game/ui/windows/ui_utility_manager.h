#pragma once

#include "game/core/singleton.h"
#include "game/ui/animation/tween_animation_data.h"
#include "game/ui/windows/pop_up_window_page.h"

#include <deque>
#include <set>

namespace quellora {

class AlphaGroup;
class AnimationOpenClose;
class Button;
class OpenClosePopUp;
class TextField;

/// Picks the paged window's title.
enum class PopUpWindowTypeEnum { Notice, Alert, Success, Tutorial };

struct YesNoWindowOptions {
    std::string titleStringID{};
    std::optional<Color> titleColor{};
    /// Asks before something that cannot be taken back; the title takes the warning colour.
    bool isWarning = false;
    std::string contentStringID{};
    LanguageText::Substitutes contentSubText{};
    std::function<void()> OnYesBtnClicked{};
    std::function<void()> OnNoBtnClicked{};
    std::string yesBtnStringID = "general_ok";
    std::string noBtnStringID = "general_no";
    bool lockInputAndPauseGame = false;
};

struct TextBoxWindowOptions {
    std::string titleStringID{};
    std::optional<Color> titleColor{};
    std::string contentStringID{};
    LanguageText::Substitutes contentSubText{};
    std::string inputFillText{};
    std::function<void(const std::string&)> OnOkBtnClicked{};
    std::function<void()> OnCancelBtnClicked{};
    std::string okBtnStringID = "general_ok";
    std::string cancelBtnStringID = "general-cancel";
    bool lockInputAndPauseGame = false;
};

/// "In" is towards black. Times are real seconds, and -1 leaves the authored one.
struct FadeOptions {
    std::function<void()> onFadeInStart{};
    std::function<void()> onFadeInDone{};
    std::function<void()> onFadeOutStart{};
    std::function<void()> onFadeOutDone{};
    float fadeInStartDelay = -1;
    float fadeInDur = -1;
    /// How long it stays black.
    float fadeOutStartDelay = 1;
    float fadeOutDur = -1;
    TweenEaseType fadeInType = TweenEaseType::easeInSine;
    TweenEaseType fadeOutType = TweenEaseType::easeOutSine;
    /// Starts the way back before `onFadeInDone`, so that a fade which that begins is not cancelled.
    bool prioritizeInvoke = false;
};

/// The windows, the fade, the loader and the save feedback of every scene.
///
/// Windows are not queued: showing one that is open refills it. A button closes its window and then calls back.
/// This outlives the scene, so a callback that may fire after its maker has gone captures a Ref, not `this`.
class UIUtilityManager final : public Singleton<UIUtilityManager> {
public:
    void Describe(Fields& fields) override;

    /// Whether a window, the fade, the loader or the blocker stands between the player and the game.
    bool IsBlocking() const;

    void ShowPopUpWindow(PopUpWindowTypeEnum type, const std::vector<PopUpWindowContent>& contents,
                         std::function<void()> OnOkBtnClicked = {}, bool lockInputAndPauseGame = false,
                         bool allPagesNeedToBeSeen = false);
    void NavigatePopUpContentPage(bool isNext);
    void ClosePopUpWindow();
    void ShowPopUpWindow2Btns(YesNoWindowOptions options);
    void ClosePopUpWindow2Btns();
    void ShowPopUpWindowTextBox(TextBoxWindowOptions options);
    void ClosePopUpWindowTextBox();
    /// Explains adverts once in each slot, and then goes on.
    void TryShowAdsNotice(std::function<void()> onFinishShown);
    void CloseAdsNotice();

    // A new fade cancels the callbacks of one that is running, except one begun in `onFadeInDone`: the outer fade
    // then leaves the cover to it and runs its own fade-out callbacks after the inner fade's.
    void FadeTransition(FadeOptions options = {});
    void FadeInTransition(std::function<void()> onFadeInStart = {}, std::function<void()> onFadeInDone = {},
                          float fadeInStartDelay = -1, float fadeInDur = -1,
                          TweenEaseType fadeInType = TweenEaseType::easeInSine);
    void FadeOutTransition(std::function<void()> onFadeOutStart = {}, std::function<void()> onFadeOutDone = {},
                           float fadeOutStartDelay = -1, float fadeOutDur = -1,
                           TweenEaseType fadeOutType = TweenEaseType::easeOutSine);

    /// Stops the pointer for that much game time, or until it is disabled when the time is not above 0.
    void InvisibleBlocker(float duration = 1);
    void DisableInvisibleBlocker();
    /// A negative duration keeps it up until DoneLoaderScreen, which also drops the message and the callback.
    void StartLoaderScreen(float duration = 10, std::string msgOnFullDuration = {},
                           std::function<void()> onFullDuration = {}, bool ignoreTimeScale = false);
    void DoneLoaderScreen();
    bool IsLoaderUp() const { return loaderScreenGO->IsActive(); }
    void ShowAutoSaveIcon(float duration = 1);

    /// Turns into a failure by itself when no outcome is reported in time.
    void StartCloudSaveFeedback();
    // Both are ignored unless the feedback is waiting.
    void CloudSaveComplete() { FinishCloudSaveFeedback(CloudSaveState::Success); }
    void CloudSaveFailed() { FinishCloudSaveFeedback(CloudSaveState::Failed); }

    /// Queues a line of plain text.
    void PopUpText(std::string message, float duration = -1, std::optional<Color> color = {});

private:
    enum class CloudSaveState { Failed = -1, InProgress, Success };

    struct QueuedText {
        std::string message;
        float duration;
        std::optional<Color> color;
    };

    /// The yes/no window or the text box.
    struct QuestionWindow {
        void Describe(Fields& fields);
        void SetTexts(const std::string& titleID, std::optional<Color> titleColor, const std::string& contentID,
                      const LanguageText::Substitutes& substitutes);

        Ref<OpenClosePopUp> window;
        Ref<LanguageText> title;
        Ref<LanguageText> content;
        Ref<Button> yesButton;
        Ref<LanguageText> yesText;
        Ref<Button> noButton;
        Ref<LanguageText> noText;
    };

    void DescribeWindows(Fields& fields);
    void SetWindowTitle(PopUpWindowTypeEnum type);
    void ShowOkButtons(bool shown);
    void WritePageNumber();
    void SetAnswer(Button& button, std::function<void()> callback);
    void LockGame(bool wanted);
    void ReleaseGame();

    void PlayFade(TweenAnimationData fade, std::function<void()> onStart, std::function<void()> onDone);
    void SetCloudSaveState(CloudSaveState state);
    void FinishCloudSaveFeedback(CloudSaveState outcome);
    void ShowQueuedText();

    Ref<OpenClosePopUp> popUpWindow;
    Ref<LanguageText> popUpWindowTitle;
    PopUpPager pager;
    std::vector<Ref<Button>> popUpWindowOkButton;
    Ref<Button> popUpWindowNextButton;
    Ref<Label> popUpWindowPageNum;
    Color popUpNoticeTitleColor;
    Color popUpAlertTitleColor;
    Color popUpSuccessTitleColor;
    Color popUpWarningTitleColor;
    std::set<int> pagesSeen;
    bool popUpLockInputPauseGame = false;
    /// Real seconds after the end of a talk for which a paged window that comes up takes no confirm key.
    static constexpr float kPopUpReadingSeconds = 1.5f;
    TweenId tweenPopUpFocus{};

    QuestionWindow popUpWindow2Btns;
    QuestionWindow popUpTextBox;
    Ref<TextField> popUpTextBoxInput;
    Ref<OpenClosePopUp> adsNoticePanel;
    std::function<void()> onAdsNoticeShown;

    Ref<AlphaGroup> fadeTransitionCG;
    TweenAnimationData fadeInTransition;
    TweenAnimationData fadeOutTransition;
    int fadesPlayed = 0;
    std::function<void()> heldFadeOutStart;
    std::function<void()> heldFadeOutDone;
    Ref<Entity> invisibleBlockerGO;
    Ref<Entity> loaderScreenGO;
    Ref<Entity> autosaveIcon;

    Ref<AnimationOpenClose> cloudSaveFeedbackPanel;
    Ref<Entity> cloudSaveInProgress;
    Ref<Entity> cloudSaveSuccess;
    Ref<Entity> cloudSaveFailed;
    float cloudSaveTimeoutDuration = 10;
    float cloudSaveResultDuration = 3;

    Ref<Label> popUpText;
    Ref<AlphaGroup> popUpTextCG;
    Curve popUpTextAnimation;
    /// The head is the one on screen.
    std::deque<QueuedText> popupTextsQueue;

    TweenId tweenInvisBlock{};
    TweenId tweenLoaderScreen{};
    TweenId tweenAutosaveIcon{};
    TweenId tweenCloudSaveProgress{};
    TweenId tweenCloudSaveResult{};
};

} // namespace quellora
