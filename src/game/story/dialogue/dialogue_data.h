#pragma once

#include "engine/base/asset.h"
#include "engine/scene/component.h"
#include "engine/ui/sprite.h"

namespace quellora {

/// How the dialogue box presents one speaker.
class NPCIconData final : public Asset {
public:
    void Describe(Fields& fields) override;
    void CheckContent() override;

    std::string nameStringID;
    Sprite iconNPC;
};

/// Lets a cut-scene name this character as a line's `speaker`, and have the rest of the line filled in.
class DialogueSpeaker final : public Component {
public:
    void Describe(Fields& fields) override;

    Ref<NPCIconData> NPCData;
    /// Where the player's view turns for a line without a camera.
    Ref<Entity> face;
};

/// One spoken line.
struct DialogueData {
    void Describe(Fields& fields);

    std::string dialogueStringID;
    /// Without one the box keeps the speaker before.
    Ref<NPCIconData> NPCData;
    Event<> onDialogueStart;
    Event<> onDialogueEnd;
};

/// An answer that the player can give.
struct DialogueOption {
    /// In place of a line's id: the cut-scene ends.
    static constexpr std::string_view kEnd = "---";

    void Describe(Fields& fields);

    std::string textStringID;
    std::string nextDialogueID{kEnd};
    /// Raised only by an answer that ends the cut-scene.
    Event<> OnOptionSelected;
};

} // namespace quellora
