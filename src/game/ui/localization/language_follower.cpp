/*
 * Delivers the current language to a listener once the save is ready, then on each later change.
 * Start launches the Follow routine, which waits, subscribes and makes the first call; Stop undoes
 * whichever of these has happened. The font library is updated as part of every delivery.
 */
#include "game/ui/localization/language_follower.h"

#include "engine/text/font_library.h"
#include "game/save/offline_data_manager.h"

namespace quellora {
namespace {

/// Only the languages whose letters, fonts or line breaks differ from the usual ones are told apart.
std::string FontLanguage(Language language) {
    switch (language) {
    case Language::Japanese: return "ja";
    case Language::Korean: return "ko";
    case Language::SimplifiedChinese: return "zh-Hans";
    case Language::TraditionalChinese: return "zh-Hant";
    case Language::Thai: return "th";
    case Language::Bulgarian: return "bg";
    case Language::Turkish: return "tr";
    default: return "en";
    }
}

} // namespace

void LanguageFollower::Start(Component& owner, std::function<void(Language)> listener) {
    if (std::exchange(isStarted, true)) return;
    waiting = owner.StartRoutine(Follow(&owner, [listener = std::move(listener)](Language language) {
        // Set before the listener runs, so that text it lays out already finds the right font
        // language.
        Service<FontLibrary>().language = FontLanguage(language);
        listener(language);
    }));
}

void LanguageFollower::Stop() {
    // The flag makes a repeated Stop harmless and lets Start work again afterwards.
    if (!std::exchange(isStarted, false)) return;
    StopRoutine(waiting);
    if (OfflineDataManager* store = OfflineDataManager::Existing()) store->onLanguagedChanged.Remove(subscription);
    subscription = {};
}

// The listener is taken by value because the routine outlives the call that started it.
Routine LanguageFollower::Follow(Component* owner, std::function<void(Language)> listener) {
    const Ref<OfflineDataManager> store = OfflineDataManager::Instance();
    while (store && !store->hasFinishedLoadSaveFile) co_await NextFrame();
    if (!store) co_return;
    subscription = store->onLanguagedChanged.Add(owner, listener);
    listener(store->LanguageUsed());
}

} // namespace quellora
