#pragma once

#include "game/core/game_input_manager.h"
#include "support/game_test.h"

namespace quellora {

/// The whole game, played by walking up to the story's people and talking to them.
class StoryJourney : public GameTest {
protected:
    /// Stands a little in front of them, looking at their face.
    void Approach(std::string_view name) {
        const Entity& person = Find(name);
        player.Teleport(person.TransformPoint({0, 0, 1.8f}));
        player.Wait(0.5f);
        player.LookAt(person.Position() + Vec3(0, 1.4f, 0));
        player.Wait(0.5f);
    }

    /// Taps through the talk that is starting, and always gives the first answer.
    void HearOut() {
        const auto isTalking = [] { return GameInputManager::Instance()->IsInDialogueCutscene(); };
        player.WaitUntil(isTalking, "the talk to begin", 3);
        // A pad presses the box's focused button, which answers only once the box has come up and no fade covers it.
        const float beat = player.device == InputDevice::Gamepad ? 1 : 0.3f;
        for (int taps = 0; taps < 60 && isTalking(); ++taps) {
            player.Wait(beat);
            player.WaitUntil([] { return !Find("Windows/Fade").IsActive(); }, "the fade to end", 5);
            if (!isTalking()) break;
            Find("Answer 1").IsActive() ? player.Click("Answer 1") : player.Act("NextDialogue", "Next Line");
        }
        ASSERT_FALSE(isTalking());
        player.Wait(1.5f);
    }

    void TalkTo(std::string_view name) {
        Approach(name);
        player.WaitUntil([] { return Find("Interaction 1").IsActive(); }, "the offer to talk", 3);
        player.Act("Interact", "Interaction 1");
        HearOut();
    }
};

} // namespace quellora
