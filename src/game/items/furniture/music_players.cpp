/*
 * Switches furniture music on and off and carries that state in saved text. The jukebox sends its
 * operations and its incoming property text through Switch. The radio instead keeps a flag in the
 * save slot's string list and runs the matching interaction at start.
 */
#include "game/items/furniture/music_players.h"

#include "engine/audio/audio_source.h"
#include "game/core/collections.h"
#include "game/core/game_manager.h"
#include "game/player/interaction/trigger_event_base_class.h"
#include "game/save/offline_data_manager.h"

namespace quellora {
namespace {

constexpr std::string_view kRadioOffFlag = "radioOff";

std::vector<std::string>& SavedFlags() { return OfflineDataManager::Instance()->slot.genericSavedStringList; }

} // namespace

REGISTER_COMPONENT(JukeboxScript);
REGISTER_COMPONENT(RadioSaveScript);

void JukeboxScript::Describe(Fields& fields) {
    fields.Value("isOn", isOn);
    fields.Value("audio", audio);
    fields.Operation("ToggleOnOff", &JukeboxScript::ToggleOnOff);
    fields.Operation("TurnOff", &JukeboxScript::TurnOff);
}

void JukeboxScript::Switch(bool on) {
    isOn = on;
    if (!audio) audio = Get<AudioSource>();
    // Without a source nothing sounds, but isOn is already set, so the property text still follows
    // the switch.
    if (!audio) return;
    if (isOn) {
        audio->Play();
    } else {
        audio->Stop();
    }
}

void RadioSaveScript::Describe(Fields& fields) {
    fields.Required("interactionPlay", interactionPlay);
    fields.Required("interactionPause", interactionPause);
    fields.Operation("Play", &RadioSaveScript::Play);
    fields.Operation("Pause", &RadioSaveScript::Pause);
}

void RadioSaveScript::OnStart() {
    GameManager::WaitUntilInitialize(this, [this] {
        // One erase both reads the flag and clears it; a radio left off gets it back when
        // interactionPause leads to Pause.
        const bool wasOff = std::erase(SavedFlags(), kRadioOffFlag) > 0;
        (wasOff ? interactionPause : interactionPlay)->Execute();
    });
}

void RadioSaveScript::Play() { std::erase(SavedFlags(), kRadioOffFlag); }

void RadioSaveScript::Pause() { AddOnce(SavedFlags(), kRadioOffFlag); }

} // namespace quellora
