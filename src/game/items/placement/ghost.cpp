#include "game/items/placement/ghost.h"

#include "engine/physics/layers.h"
#include "engine/physics/queries.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/mesh_renderer.h"
#include "engine/scene/templates.h"
#include "game/items/item_data.h"
#include "game/items/placement/object_placer.h"
#include "game/items/world/pickables_script.h"

namespace quellora {
namespace {

/// By which a likeness's box is smaller than the item's on every side, so that things may stand against each other.
constexpr float kClearance = 0.01f;
/// How deep an item may be put down into the player or somebody else: a touch, which moves him no farther.
constexpr float kPersonSkin = 0.05f;
/// An origin at least this share of the way from the middle to the base counts as lying on it.
constexpr float kBaseShare = 0.9f;

void CopyShapes(const Entity& original, Entity& copy) {
    const auto* renderer = original.Get<MeshRenderer>();
    if (renderer && renderer->IsEnabled() && renderer->SharedMesh()) {
        MeshRenderer* shape = copy.Add<MeshRenderer>();
        shape->SetMesh(renderer->SharedMesh());
        shape->castShadows = false;
    }
    for (const Entity* child : original.Children()) {
        if (!child->IsActiveSelf() || !child->GetInChildren<MeshRenderer>()) continue;
        Entity* part = Entity::Create(child->Name(), &copy);
        part->SetLocalPose(child->LocalPosition(), child->LocalRotation());
        part->SetLocalScale(child->LocalScale());
        CopyShapes(*child, *part);
    }
}

void Paint(const Entity& ghost, Material* material) {
    for (MeshRenderer* renderer : ghost.GetAllInChildren<MeshRenderer>())
        renderer->SetMaterial(material, MeshRenderer::kAllSlots);
}

Entity* CreateLikeness(const BuildItem& item, const Entity& shown, Material* material) {
    Entity* ghost = Entity::Create("Ghost");
    CopyShapes(shown, *ghost);
    Paint(*ghost, material);

    const Entity& original = *item.TemplateObject();
    const Bounds bounds = original.Get<PickablesScript>()->LocalBounds();
    ghost->SetLocalScale(original.LocalScale());
    BoxCollider* volume = ghost->Add<BoxCollider>();
    volume->SetTrigger(true);
    volume->SetCenter(bounds.Center());
    volume->SetSize(glm::max(bounds.Size() - 2 * kClearance, kClearance));
    return ghost;
}

/// How far the ghost must be moved to have its base, or its back, at the world's origin; none when it is there.
std::optional<Vec3> OffsetToBase(const Entity& ghost, bool isWallObj) {
    if (const Entity* marker = ghost.FindChild("GHOST PIVOT POS")) return -marker->LocalPosition();
    const MeshRenderer* renderer = ghost.GetInChildren<MeshRenderer>();
    if (!renderer) {
        // Neither the test of the base nor the pivot that would move it has anything to measure.
        LogWarning("No mesh renderer found!");
        LogWarning("No renderers found!");
        return std::nullopt;
    }
    const Bounds bounds = renderer->WorldBounds();
    const int axis = isWallObj ? 2 : 1;
    Vec3 offset = ghost.Position() - bounds.Center();
    if (offset[axis] < 0 && glm::length(offset) >= kBaseShare * bounds.Extents()[axis]) return std::nullopt;
    offset[axis] += bounds.Extents()[axis];
    return offset;
}

bool Overlaps(const Entity& ghost, LayerMask mask, Triggers triggers, float skin = 0) {
    for (const BoxCollider* box : ghost.GetAllInChildren<BoxCollider>()) {
        const Entity& part = *box->GetEntity();
        const Vec3 halfSize = box->Size() * part.WorldScale() / 2.0f;
        const Vec3 tested = skin > 0 ? glm::max(halfSize - skin, kClearance) : halfSize;
        if (!OverlapBox(part.TransformPoint(box->Center()), tested, part.Rotation(), mask, triggers).empty())
            return true;
    }
    return false;
}

/// Nobody's body is solid to a ghost. An item put down over the player would push him out of itself; anybody else,
/// whom nothing pushes, would be left standing inside it for as long as he stays there. One that only touches
/// somebody, as a picture hung on the wall that he leans on, moves him no more than that.
bool OverlapsSomebody(const Entity& ghost) {
    return Overlaps(ghost, MaskNamed("Player") | MaskNamed("Character"), Triggers::Ignore, kPersonSkin);
}

} // namespace

REGISTER_COMPONENT(PlaceObjCollisionDetector);

void PaintGhost(const Entity& ghost, const ObjectPlacer& placer) {
    Paint(ghost, placer.isGhostColliding || placer.isOnWrongFloor ? placer.unplaceableMat : placer.placeableMat);
}

Entity* CreateGhost(const BuildItem& item, const Entity& shown, ObjectPlacer& placer) {
    Entity* ghost = item.GhostCache() ? Instantiate(item.GhostCache(), Vec3(), Quat())
                                      : CreateLikeness(item, shown, placer.placeableMat);
    ghost->SetTag("Untagged");
    ghost->SetLayerRecursively(LayerNamed("Ghost"));
    ghost->Add<PlaceObjCollisionDetector>()->objPlacer = &placer;
    ghost->GetOrAdd<Rigidbody>()->SetKinematic(true);
    return ghost;
}

Entity* CreateBasePivot(Entity& ghost, bool isWallObj) {
    const std::optional<Vec3> offset = OffsetToBase(ghost, isWallObj);
    if (!offset) return &ghost;
    Entity* pivot = Entity::Create("Temp_Ghost_Pivot_Parent");
    ghost.SetParent(pivot);
    ghost.SetLocalPosition(*offset);
    return pivot;
}

void PlaceObjCollisionDetector::OnTriggerStay(Collider&) {
    wasTouchedInLastStep = true;
    SetColliding(true);
}

void PlaceObjCollisionDetector::OnTriggerExit(Collider&) { SetColliding(false); }

void PlaceObjCollisionDetector::OnFixedUpdate() {
    // What is destroyed or switched off inside the ghost never says that it has left.
    if (!std::exchange(wasTouchedInLastStep, false)) SetColliding(OverlapsSomebody(*entity));
}

void PlaceObjCollisionDetector::SetColliding(bool isColliding) {
    if (std::exchange(objPlacer->isGhostColliding, isColliding) == isColliding) return;
    PaintGhost(*entity, *objPlacer);
}

bool PlaceObjCollisionDetector::OverlapsAnythingNow() const {
    return Overlaps(*entity, Service<LayerTable>().Touching(entity->Layer()), Triggers::Hit) ||
           OverlapsSomebody(*entity);
}

} // namespace quellora
