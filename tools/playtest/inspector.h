#pragma once

#include <string>

#include "engine/base/data.h"

namespace quellora {

class Entity;

/// Reaches behind the game's back, to set a situation up or look at it. Everything here throws StepFailed.
///
/// A member is written as in content: "Door:isOpen" on any component of an entity, "Door:DoorScript.isOpen" on one
/// of them, or "GameManager.moneyLp" on the first component of a type. Further dots lead into a record or a list.
namespace Inspector {

/// By name or path; an active entity is preferred.
Entity& Find(std::string_view name);

/// Without a field, all of the component's.
Data Get(std::string_view member);
/// The value is JSON, or else a word as content would read it.
void Set(std::string_view member, std::string_view value);
/// "Door:Open" or "AudioManager.PlaySFX(Open Menu)".
void Call(std::string_view call);

/// An entity and its descendants to that depth, one a line, with their places and components.
std::string Tree(const Entity& root, int depth);
std::string ToText(const Data& value);

} // namespace Inspector
} // namespace quellora
