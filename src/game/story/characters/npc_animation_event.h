#pragma once

#include "engine/scene/component.h"

namespace quellora {

struct AnimEventData {
    std::string animEventID;
    Event<> callback;

    void Describe(Fields& fields);
};

/// Tells gameplay that a character's clip has reached a named point, such as "on-stand-up".
class NPCAnimationEvent final : public Component {
public:
    void Describe(Fields& fields) override;

    /// Clips call it. An id without an entry does nothing.
    void ExecuteEvent(std::string_view eventId);
    /// Null when there is no such entry.
    AnimEventData* GetAnimEventData(std::string_view eventId);

private:
    std::vector<AnimEventData> animEventDatas;
};

} // namespace quellora
