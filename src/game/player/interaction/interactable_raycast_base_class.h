#pragma once

#include "engine/base/color.h"
#include "engine/scene/component.h"

namespace quellora {

enum class TypeOfInteraction { InteractNPC, Purchase, InteractItem };

/// Names something that can be used, and gives the colour in which a name of its kind is written.
class InteractableRaycastBaseClass : public Component {
public:
    void Describe(Fields& fields) override;
    Color ItemNameTextColor() const;

    std::string interactionNameEn;
    std::string interactionNameId;
    TypeOfInteraction typeInteraction = TypeOfInteraction::Purchase;
};

} // namespace quellora
