#pragma once

#include "engine/scene/component.h"
#include "game/items/item_properties.h"

namespace quellora {

class AudioSource;
class GenericInteractEventScript;

/// A placeable music player. Its property text is "ON" or "OFF".
class JukeboxScript final : public Component, public IItemProperties {
public:
    void Describe(Fields& fields) override;
    std::string GetItemProperties() override { return isOn ? "ON" : "OFF"; }
    void SetItemProperties(const std::string& itemProperties) override { Switch(itemProperties == "ON"); }

    void ToggleOnOff() { Switch(!isOn); }
    void TurnOff() { Switch(false); }

private:
    void Switch(bool on);

    bool isOn = false;
    /// Left out, the entity's own.
    Ref<AudioSource> audio;
};

/// Remembers whether the player left the scene's radio off. Content wires the two interactions to Play and Pause.
class RadioSaveScript final : public Component {
public:
    void Describe(Fields& fields) override;
    void Play();
    void Pause();

private:
    void OnStart() override;

    Ref<GenericInteractEventScript> interactionPlay;
    Ref<GenericInteractEventScript> interactionPause;
};

} // namespace quellora
