/*
 * Settles how a person looks once, at creation. A fixed look goes on at its own size and switches
 * the crowd's extras off; otherwise a model and a size are drawn at random.
 */
#include "game/story/characters/appearance/person_look.h"

#include "engine/base/content.h"
#include "engine/base/random.h"
#include "engine/render/mesh_renderer.h"

namespace quellora {

REGISTER_COMPONENT(PersonLook);

void PersonLook::Describe(Fields& fields) {
    fields.Required("figure", figure);
    fields.Value("fixedLook", fixedLook);
    fields.Required("crowdLooks", crowdLooks);
    fields.Value("crowdScale", crowdScale);
    fields.Value("crowdOnly", crowdOnly);
}

void PersonLook::CheckContent() {
    // Checks just the looks that OnCreate can choose: with a fixed look the crowd list is not
    // used.
    for (const std::string& look : fixedLook.empty() ? crowdLooks : std::vector{fixedLook}) {
        if (!Content().Exists(look + ".glb")) LogError("{}: no model \"{}\"", DebugName(), look);
    }
}

void PersonLook::OnCreate() {
    if (!fixedLook.empty()) {
        figure->SetModel(fixedLook);
        for (const Ref<Entity>& part : crowdOnly) part->SetActive(false);
        return;
    }
    figure->SetModel(Random().Pick(crowdLooks));
    Entity* body = figure->GetEntity();
    // Multiplies the scale already there: 1.1 with a draw of 0.9 becomes 0.99.
    body->SetLocalScale(body->LocalScale() * Random().Range(crowdScale.x, crowdScale.y));
}

} // namespace quellora
