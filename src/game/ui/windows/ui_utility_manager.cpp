/*
 * Runs the fade, the pointer blocker, the loader, the save feedback and a queue of text lines. A
 * full transition goes from FadeTransition through FadeInTransition and PlayFade to a callback at
 * black, which starts FadeOutTransition and so PlayFade again. Both directions share one cover,
 * and a count of fades with two held callbacks settles who owns it when one fade starts inside
 * another. The blocker, the loader and the save feedback cancel their old timers before a new
 * start, so that an earlier showing cannot end a later one. Text lines wait their turn instead,
 * each starting the next.
 */
#include "game/ui/windows/ui_utility_manager.h"

#include "engine/ui/alpha_group.h"
#include "engine/ui/ui_tweens.h"
#include "game/ui/animation/animation_open_close.h"
#include "game/ui/animation/tween_animation_controller.h"
#include "game/ui/screens/open_close_pop_up.h"

namespace quellora {
namespace {

constexpr float kDefaultTextSeconds = 2;

// Works on its own copy, so the authored record stays as it was. A delay of -1 keeps the authored
// one, while 0 really means none; the easing has no such mark and is replaced each time.
TweenAnimationData Retimed(TweenAnimationData fade, float startDelay, float duration, TweenEaseType easing) {
    if (startDelay != -1) fade.StartDelay = startDelay;
    if (duration != -1) fade.Duration = duration;
    fade.Easing = easing;
    return fade;
}

// If one side is empty the other comes back unwrapped, so two empty functions give an empty one
// and later tests for a callback still hold.
std::function<void()> Chained(std::function<void()> first, std::function<void()> then) {
    if (!first) return then;
    if (!then) return first;
    return [first = std::move(first), then = std::move(then)] {
        first();
        then();
    };
}

} // namespace

REGISTER_COMPONENT(UIUtilityManager);

void UIUtilityManager::Describe(Fields& fields) {
    Singleton::Describe(fields);
    DescribeWindows(fields);
    fields.Required("fadeTransitionCG", fadeTransitionCG);
    fields.Required("fadeInTransition", fadeInTransition);
    fields.Required("fadeOutTransition", fadeOutTransition);
    fields.Required("invisibleBlockerGO", invisibleBlockerGO);
    fields.Required("loaderScreenGO", loaderScreenGO);
    fields.Value("autosaveIcon", autosaveIcon);
    fields.Required("cloudSaveFeedbackPanel", cloudSaveFeedbackPanel);
    fields.Required("cloudSaveInProgress", cloudSaveInProgress);
    fields.Required("cloudSaveSuccess", cloudSaveSuccess);
    fields.Required("cloudSaveFailed", cloudSaveFailed);
    fields.Value("cloudSaveTimeoutDuration", cloudSaveTimeoutDuration);
    fields.Value("cloudSaveResultDuration", cloudSaveResultDuration);
    fields.Required("popUpText", popUpText);
    fields.Required("popUpTextCG", popUpTextCG);
    fields.Value("popUpTextAnimation", popUpTextAnimation);
    // Wrapped in a lambda because a method pointer would carry the parameter without its default.
    fields.Operation("FadeTransition", [this] { FadeTransition(); });
    fields.Operation("StartLoaderScreen", [this](float duration) { StartLoaderScreen(duration); });
    fields.Operation("DoneLoaderScreen", &UIUtilityManager::DoneLoaderScreen);
    fields.Operation("StartCloudSaveFeedback", &UIUtilityManager::StartCloudSaveFeedback);
}

// The cover stays active until a fade-out has finished, so the fade blocks from its first delay to
// its end. The save feedback, the autosave icon and the text lines do not count.
bool UIUtilityManager::IsBlocking() const {
    return popUpWindow->IsOpen() || popUpWindow2Btns.window->IsOpen() || popUpTextBox.window->IsOpen() ||
           adsNoticePanel->IsOpen() || fadeTransitionCG->GetEntity()->IsActive() || loaderScreenGO->IsActive() ||
           invisibleBlockerGO->IsActive();
}

void UIUtilityManager::FadeTransition(FadeOptions options) {
    const auto atBlack = [this, options] {
        const auto fadeOut = [&] {
            FadeOutTransition(options.onFadeOutStart, options.onFadeOutDone, options.fadeOutStartDelay,
                              options.fadeOutDur, options.fadeOutType);
        };
        if (options.prioritizeInvoke) fadeOut();
        // PlayFade raises this count, so a change across the callback means that it began a fade.
        // With 7 before and 8 after, this transition leaves the way back to the inner one.
        const int fadesBefore = fadesPlayed;
        // Guarded, so that a slip in the callback does not leave the screen black.
        if (options.onFadeInDone) Guarded(GetHandle(), options.onFadeInDone);
        if (options.prioritizeInvoke) return;
        if (fadesPlayed == fadesBefore) return fadeOut();
        // The callback began a fade of its own, which now owns the cover: its way back brings this one's ends along.
        heldFadeOutStart = Chained(std::move(heldFadeOutStart), options.onFadeOutStart);
        heldFadeOutDone = Chained(std::move(heldFadeOutDone), options.onFadeOutDone);
    };
    FadeInTransition(options.onFadeInStart, atBlack, options.fadeInStartDelay, options.fadeInDur, options.fadeInType);
}

void UIUtilityManager::FadeInTransition(std::function<void()> onFadeInStart, std::function<void()> onFadeInDone,
                                        float fadeInStartDelay, float fadeInDur, TweenEaseType fadeInType) {
    TweenAnimationData fade = Retimed(fadeInTransition, fadeInStartDelay, fadeInDur, fadeInType);
    // A cover that is already black stays so; starting from the authored value could let the scene
    // flash through.
    if (fadeTransitionCG->alpha == 1) fade.ValueFrom = {1, 0, 0};
    fadeTransitionCG->SetActive(true);
    PlayFade(fade, std::move(onFadeInStart), std::move(onFadeInDone));
}

void UIUtilityManager::FadeOutTransition(std::function<void()> onFadeOutStart, std::function<void()> onFadeOutDone,
                                         float fadeOutStartDelay, float fadeOutDur, TweenEaseType fadeOutType) {
    // The held callbacks are taken out of the members as they are joined on, so they run after
    // this fade's own and do not come back with a later fade.
    onFadeOutStart = Chained(std::move(onFadeOutStart), std::exchange(heldFadeOutStart, {}));
    onFadeOutDone = Chained(std::move(onFadeOutDone), std::exchange(heldFadeOutDone, {}));
    PlayFade(Retimed(fadeOutTransition, fadeOutStartDelay, fadeOutDur, fadeOutType), std::move(onFadeOutStart),
             [this, onFadeOutDone] {
                 // Switched off first, since the callback may begin the next fade.
                 fadeTransitionCG->SetActive(false);
                 if (onFadeOutDone) onFadeOutDone();
             });
}

void UIUtilityManager::PlayFade(TweenAnimationData fade, std::function<void()> onStart, std::function<void()> onDone) {
    Entity* cover = fadeTransitionCG->GetEntity();
    ++fadesPlayed;
    CancelTweens(cover);
    // Applied before any delay, so the cover waits at the fade's starting value.
    TweenAnimationController::ChangeObjValueFrom(cover, fade);
    // The delay is kept here, where the next fade can cancel it. A record's own delay would run on.
    const float delay = std::exchange(fade.StartDelay, 0);
    // Copies `fade` after its delay has been set to 0; a copy made earlier would wait a second
    // time.
    const auto play = [=] { TweenAnimationController::AnimateWithEvents(cover, fade, {}, onStart, onDone); };
    if (delay <= 0) return play();
    DelayedCall(cover, delay, play).RealTime(fade.IgnoreTimeScale);
}

void UIUtilityManager::InvisibleBlocker(float duration) {
    // Without this, a blocker of 1 second that is renewed at 0.5 for 3 seconds would be lifted at
    // 1 instead of 3.5.
    Cancel(tweenInvisBlock);
    invisibleBlockerGO->SetActive(true);
    if (duration > 0) tweenInvisBlock = After(duration, [this] { DisableInvisibleBlocker(); });
}

void UIUtilityManager::DisableInvisibleBlocker() {
    Cancel(tweenInvisBlock);
    invisibleBlockerGO->SetActive(false);
}

void UIUtilityManager::StartLoaderScreen(float duration, std::string msgOnFullDuration,
                                         std::function<void()> onFullDuration, bool ignoreTimeScale) {
    Cancel(tweenLoaderScreen);
    loaderScreenGO->SetActive(true);
    if (duration < 0) return;
    // The loader goes down before the callback, which may therefore start it again. PopUpText
    // drops an empty message, so the default shows nothing.
    const auto runOut = [this, msgOnFullDuration, onFullDuration] {
        loaderScreenGO->SetActive(false);
        PopUpText(msgOnFullDuration);
        if (onFullDuration) onFullDuration();
    };
    tweenLoaderScreen = After(duration, runOut).RealTime(ignoreTimeScale);
}

void UIUtilityManager::DoneLoaderScreen() {
    Cancel(tweenLoaderScreen);
    loaderScreenGO->SetActive(false);
}

void UIUtilityManager::ShowAutoSaveIcon(float duration) {
    Cancel(tweenAutosaveIcon);
    if (!autosaveIcon) return;
    autosaveIcon->SetActive(true);
    // A negative duration sets no timer and leaves the icon on; a later call with a duration then
    // ends it.
    if (duration >= 0) tweenAutosaveIcon = AfterReal(duration, [this] { autosaveIcon->SetActive(false); });
}

void UIUtilityManager::StartCloudSaveFeedback() {
    Cancel(tweenCloudSaveProgress);
    // The last save's result timer would otherwise close the panel that is opened below.
    Cancel(tweenCloudSaveResult);
    SetCloudSaveState(CloudSaveState::InProgress);
    cloudSaveFeedbackPanel->ButtonAnimationOpen();
    tweenCloudSaveProgress = AfterReal(cloudSaveTimeoutDuration, [this] { CloudSaveFailed(); });
}

void UIUtilityManager::FinishCloudSaveFeedback(CloudSaveState outcome) {
    // The progress mark doubles as the waiting state, so the first outcome wins. With a timeout of
    // 10 seconds, a success reported at 12 finds the failure already set and is ignored.
    if (!cloudSaveInProgress->IsActive()) return;
    Cancel(tweenCloudSaveProgress);
    SetCloudSaveState(outcome);
    tweenCloudSaveResult =
        AfterReal(cloudSaveResultDuration, [this] { cloudSaveFeedbackPanel->ButtonAnimationClose(); });
}

void UIUtilityManager::SetCloudSaveState(CloudSaveState state) {
    cloudSaveInProgress->SetActive(state == CloudSaveState::InProgress);
    cloudSaveSuccess->SetActive(state == CloudSaveState::Success);
    cloudSaveFailed->SetActive(state == CloudSaveState::Failed);
}

void UIUtilityManager::PopUpText(std::string message, float duration, std::optional<Color> color) {
    if (message.empty()) return;
    popupTextsQueue.push_back({std::move(message), duration, color});
    // A size of 1 means that nothing was on screen. Otherwise the line that is showing leads on to
    // this one when it completes.
    if (popupTextsQueue.size() == 1) ShowQueuedText();
}

// Needs a queue that is not empty. The line stays at the head until its tween completes, which is
// what makes PopUpText wait instead of writing over it.
void UIUtilityManager::ShowQueuedText() {
    const QueuedText& head = popupTextsQueue.front();
    popUpText->SetText(head.message);
    popUpText->SetColor(head.color.value_or(Color::White()));
    popUpTextCG->SetAlpha(0);
    // In real time, for the line often comes while a screen has paused the game.
    TweenAlpha(this, popUpTextCG, 1, head.duration > 0 ? head.duration : kDefaultTextSeconds)
        .RealTime()
        .Eased(popUpTextAnimation)
        .OnComplete([this] {
            popupTextsQueue.pop_front();
            if (!popupTextsQueue.empty()) return ShowQueuedText();
            popUpText->SetText({});
        });
}

} // namespace quellora
