/*
 * Draws a child index and makes that child the only active one; a given index takes the same path.
 */
#include "game/story/characters/appearance/child_randomizer.h"

#include "engine/base/random.h"

namespace quellora {

REGISTER_COMPONENT(ChildRandomizer);

void ChildRandomizer::Describe(Fields& fields) {
    fields.Value("canAllInactive", canAllInactive);
    fields.Operation("RandomizeChild", &ChildRandomizer::RandomizeChild);
    fields.Operation("ApplyActiveChildIdx", &ChildRandomizer::ApplyActiveChildIdx);
}

void ChildRandomizer::RandomizeChild() {
    ApplyActiveChildIdx(Random().Range(canAllInactive ? -1 : 0, entity->ChildCount()));
}

void ChildRandomizer::ApplyActiveChildIdx(int idx) {
    const std::vector<Entity*> children = entity->Children();
    for (Entity* child : children) child->SetActive(false);
    // With three children, index 5 is replaced by a random pick from 0 to 2. The replacement comes
    // before the index is stored, so childRandomIdx names the child actually shown.
    if (idx >= std::ssize(children)) idx = children.empty() ? -1 : Random().Index(children);
    childRandomIdx = idx;
    if (idx >= 0) children[idx]->SetActive(true);
}

} // namespace quellora
