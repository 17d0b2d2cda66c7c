/*
 * Draws one mesh, taken from a model's node or handed over by code, with a surface for each
 * material slot. Setters change the described fields and mark the lookup stale; Resolve rebuilds
 * it when something next asks. Submit culls the object against the view, picks a form by distance
 * and queues a draw for each visible part. Large meshes that stand still are also cut into
 * patches, so that a part can list just the triangles in view. The lookup's revision tells the
 * cached bounds, the patches and the queued draws when they are out of date.
 */
#include "engine/render/mesh_renderer.h"

#include "engine/render/frame/draw_queue.h"

namespace quellora {
namespace {

constexpr float kFigureShadowReach = 0.4f;
/// A patch holds at most so many triangles, within a box of at most this diagonal, but at least the fewest, since
/// each costs a test against the view.
constexpr uint32_t kPatchTriangles = 64;
constexpr uint32_t kFewestPatchTriangles = 8;
constexpr float kPatchSize = 2.5f;
/// Of the forms that one renderer keeps patches for: near, far and rough.
constexpr size_t kPatchedForms = 3;

// An unset field leaves the surface as it was, so applying two overrides in turn lets the later
// one win only where it sets something. Tiling changes along x alone.
void Apply(const SlotOverride& changes, Surface& surface) {
    surface.color = changes.color.value_or(surface.color);
    surface.emission = changes.emission.value_or(surface.emission);
    surface.texture = changes.texture.value_or(surface.texture);
    surface.dirtMask = changes.dirtMask.value_or(surface.dirtMask);
    surface.tiling.x = changes.tiling.value_or(surface.tiling.x);
}

// A name that is given must match, and the caller reports a null result. Without one, the first
// node with a drawn or a collision mesh is taken, or else the first node, which then shows
// nothing.
const ModelNode* NodeToShow(const ModelData& model, std::string_view name) {
    if (!name.empty()) return model.FindNode(name);
    for (const ModelNode& node : model.nodes) {
        if (node.mesh || node.collisionMesh) return &node;
    }
    return &model.nodes.front();
}

} // namespace

/// A mesh that code made is described only so that copies share it.
template <>
struct Codec<MeshPtr> {
    static void Read(MeshPtr&, const Data& data, ReadContext& context) {
        context.Problem(data, "name a model instead");
    }
    static Data Write(const MeshPtr&) { return {}; }
};

REGISTER_COMPONENT(MeshRenderer);

void SlotOverride::Describe(Fields& fields) {
    fields.Value("material", material);
    fields.Value("color", color);
    fields.Value("emission", emission);
    fields.Value("texture", texture);
    fields.Value("dirtMask", dirtMask);
    fields.Value("tiling", tiling);
}

void MeshRenderer::Describe(Fields& fields) {
    Renderer::Describe(fields);
    fields.Value("model", model);
    fields.Value("node", node);
    fields.Value("mesh", ownMesh);
    fields.Value("material", material);
    fields.Value("tint", tint);
    fields.Value("slots", slots);
    fields.Value("castShadows", castShadows);
    fields.Value("receiveShadows", receiveShadows);
    fields.Operation("SetTint", &MeshRenderer::SetTint);
}

void MeshRenderer::SetModel(std::string id, std::string nodeName) {
    model = std::move(id);
    node = std::move(nodeName);
    // A mesh of its own would win over the model in FindMesh, so it is dropped here, which also
    // marks the lookup stale.
    SetMesh(nullptr);
}

void MeshRenderer::SetMesh(MeshPtr mesh) {
    ownMesh = std::move(mesh);
    Invalidate();
}

std::optional<int> MeshRenderer::FindSlot(std::string_view name) const {
    for (int slot = 0; slot < MaterialCount(); ++slot) {
        if (shape.slots[slot].name == name) return slot;
    }
    return std::nullopt;
}

Material* MeshRenderer::GetMaterial(int slot) const {
    return slot >= 0 && slot < MaterialCount() ? shape.slots[slot].material.Get() : nullptr;
}

template <class T>
void MeshRenderer::Override(int slot, T SlotOverride::*member, const std::type_identity_t<T>& value) {
    // The count is taken once, before the first change makes the lookup stale; asking again in
    // each round would rebuild every slot each time.
    for (int index = 0, count = MaterialCount(); index < count; ++index) {
        if (slot != index && slot != kAllSlots) continue;
        // Overrides from code are stored under the slot's number, even where content has an entry
        // under its name.
        T& field = slots[std::to_string(index)].*member;
        if (field == value) continue;
        field = value;
        Invalidate();
    }
}

void MeshRenderer::SetMaterial(Material* value, int slot) { Override(slot, &SlotOverride::material, value); }

void MeshRenderer::SetColor(std::string_view property, Color value, int slot) {
    if (property == "_BaseColor" || property == "_Color") Override(slot, &SlotOverride::color, value);
    if (property == "_EmissionColor") Override(slot, &SlotOverride::emission, value);
}

void MeshRenderer::SetTexture(std::string_view property, TexturePtr value, int slot) {
    // A null texture is still a set override and takes the picture away, whereas a null material
    // counts as unset.
    if (property == "_BaseMap") Override(slot, &SlotOverride::texture, value);
    if (property == "_DirtMask") Override(slot, &SlotOverride::dirtMask, value);
}

void MeshRenderer::SetFloat(std::string_view property, float value, int slot) {
    if (property == "_Tiling") Override(slot, &SlotOverride::tiling, value);
}

void MeshRenderer::SetTint(Color value) {
    if (std::exchange(tint, value) != value) Invalidate();
}

const MeshRenderer::Shape& MeshRenderer::Resolve() const {
    // The flag goes up before the work, so a lookup that fails is not tried again in each frame
    // but only after the next change.
    if (std::exchange(isResolved, true)) return shape;
    // The revision is carried over the reset, since caches compare it and a restart at 0 could
    // match an old stamp.
    const uint32_t revision = shape.revision + 1;
    shape = {};
    shape.revision = revision;
    Guarded(GetHandle(), [this] { FindMesh(); });
    if (!shape.mesh) return shape;
    int count = shape.node ? static_cast<int>(shape.node->materials.size()) : 0;
    // A part may use a slot beyond the node's materials: with 2 materials and a part in slot 3
    // there are 4 slots. Submit relies on this when it indexes the slots by part.
    for (const SubMesh& part : shape.mesh->subMeshes) count = std::max(count, part.slot + 1);
    for (int index = 0; index < count; ++index) {
        shape.slots.push_back(MakeSlot(index));
        shape.isBackdrop |= shape.slots.back().surface.backdrop;
    }
    return shape;
}

void MeshRenderer::FindMesh() const {
    // A mesh from code leaves the model and node null, so such an object has neither named slots
    // nor distance forms.
    shape.mesh = ownMesh;
    if (ownMesh || model.empty()) return;
    shape.model = &LoadModel(model);
    shape.node = NodeToShow(*shape.model, node);
    if (!shape.node) throw std::runtime_error(fmt::format("the model \"{}\" has no node \"{}\"", model, node));
    shape.mesh = shape.node->mesh;
    shape.collisionMesh = shape.node->collisionMesh;
}

// The material comes from the last of these that has one: the model, the renderer's own field, the
// override by name, the override by number. Single fields are then laid over that material's
// surface in the same order, and the tint comes last.
MeshRenderer::Slot MeshRenderer::MakeSlot(int index) const {
    Slot slot;
    if (shape.node && index < std::ssize(shape.node->materials)) {
        slot.name = shape.model->materials[shape.node->materials[index]].name;
        slot.material = Material::OfModel(*shape.model, shape.node->materials[index]);
    }
    if (material) slot.material = material;
    // Code writes by number, so it has the last word over content that names the slot.
    const std::array found = {slots.find(slot.name), slots.find(std::to_string(index))};
    for (const auto& entry : found) {
        if (entry != slots.end() && entry->second.material) slot.material = entry->second.material;
    }
    if (slot.material) slot.surface = *slot.material;
    for (const auto& entry : found) {
        if (entry != slots.end()) Apply(entry->second, slot.surface);
    }
    slot.surface.color = slot.surface.color * tint;
    // An opaque or cutout surface would ignore the alpha: a tint of alpha 0.5 on an opaque slot
    // turns it transparent, while one that blends already keeps its mode.
    if (slot.surface.color.a < 1 && !slot.surface.IsBlended()) slot.surface.blend = BlendMode::Transparent;
    return slot;
}

Bounds MeshRenderer::WorldBounds() const {
    const MeshPtr& mesh = Resolve().mesh;
    // Without a mesh the box is a single point at the entity, so callers still get a usable place.
    if (!mesh) return {Position(), Position()};
    const Mat4& world = entity->WorldMatrix();
    // A move, a new lookup or an edit of the mesh each changes one of the three numbers, and only
    // then is the box worked out anew.
    const std::array stamp = {entity->PoseVersion(), shape.revision, mesh->revision};
    if (std::exchange(boundsStamp, stamp) != stamp) bounds = mesh->bounds.Transformed(world);
    return bounds;
}

// Cuts each part into patches in index order and remembers them by mesh and revisions. The pointer
// leads into the cache's vector, so it holds only until the next call.
MeshRenderer::Patches* MeshRenderer::PatchesOf(const Mesh& form) const {
    if (form.indices.size() <= kPatchTriangles * 3) return nullptr;
    for (Patches& known : patches) {
        if (known.mesh == &form && known.meshRevision == form.revision && known.shapeRevision == shape.revision)
            return &known;
    }
    // The entry made longest ago gives way, whether it is outdated or not.
    if (patches.size() >= kPatchedForms) patches.erase(patches.begin());
    Patches& made = patches.emplace_back();
    made.mesh = &form;
    made.meshRevision = form.revision;
    made.shapeRevision = shape.revision;
    const auto boundsOf = [&](uint32_t firstIndex) {
        Bounds bounds{form.positions[form.indices[firstIndex]], form.positions[form.indices[firstIndex]]};
        bounds.Include(form.positions[form.indices[firstIndex + 1]]);
        bounds.Include(form.positions[form.indices[firstIndex + 2]]);
        return bounds;
    };
    for (const SubMesh& part : form.subMeshes) {
        made.partStarts.push_back(static_cast<uint32_t>(made.patches.size()));
        const uint32_t end = part.firstIndex + part.indexCount;
        // Patches grow greedily without reordering triangles, so each stays one unbroken range of
        // indices. Indices left over after the last whole triangle are not covered.
        for (uint32_t first = part.firstIndex; first + 3 <= end;) {
            Patch patch{boundsOf(first), first, 3};
            while (patch.indexCount < kPatchTriangles * 3 && first + patch.indexCount + 3 <= end) {
                Bounds grown = patch.bounds;
                grown.Include(boundsOf(first + patch.indexCount));
                // The first 8 triangles join however far apart they lie. From the ninth on, one
                // that would stretch the box's diagonal past 2.5 starts the next patch instead.
                if (patch.indexCount >= kFewestPatchTriangles * 3 && glm::length(grown.Size()) > kPatchSize) break;
                patch.bounds = grown;
                patch.indexCount += 3;
            }
            made.patches.push_back(patch);
            first += patch.indexCount;
        }
    }
    // The closing entry lets the last part find its end like the others: parts with 3 and 2
    // patches give 0, 3, 5.
    made.partStarts.push_back(static_cast<uint32_t>(made.patches.size()));
    return &made;
}

void MeshRenderer::ListShownRuns(DrawQueue& queue, MeshDraw& draw, Patches& patched, size_t partIndex) const {
    // What stands still places its patches once.
    if (patched.placed.empty() || patched.placedBy != draw.world) {
        patched.placed.clear();
        for (const Patch& patch : patched.patches) patched.placed.push_back(patch.bounds.Transformed(draw.world));
        patched.placedBy = draw.world;
    }
    const View& view = queue.view;
    const size_t firstRun = queue.runs.size();
    uint32_t shown = 0;
    for (uint32_t i = patched.partStarts[partIndex]; i < patched.partStarts[partIndex + 1]; ++i) {
        const Patch& patch = patched.patches[i];
        const Bounds& bounds = patched.placed[i];
        if (!(shape.isBackdrop ? view.Faces(bounds) : view.Sees(bounds))) continue;
        if (draw.surface->depthTest && queue.IsHidden(bounds)) continue;
        shown += patch.indexCount;
        IndexRun* last = queue.runs.size() > firstRun ? &queue.runs.back() : nullptr;
        // Neighbouring patches join into one run: indices 0 to 191 followed by 192 to 383 become a
        // single run of 384.
        if (last && last->firstIndex + last->indexCount == patch.firstIndex) {
            last->indexCount += patch.indexCount;
        } else {
            queue.runs.push_back({patch.firstIndex, patch.indexCount});
        }
    }
    // No runs means that the part is drawn whole, so a part with nothing in view needs a run of
    // length 0 to tell it apart.
    draw.firstRun = draw.runCount = 0;
    // Patches hold whole triangles only, so the part's count is rounded down to match: 302 indices
    // count as 300.
    if (shown == draw.part.indexCount / 3 * 3) {
        queue.runs.resize(firstRun);
        return;
    }
    // Even with none of its triangles, it still counts among the things in its cell.
    if (shown == 0) queue.runs.push_back({draw.part.firstIndex, 0});
    draw.firstRun = static_cast<uint32_t>(firstRun);
    draw.runCount = static_cast<uint32_t>(queue.runs.size() - firstRun);
}

void MeshRenderer::Submit(DrawQueue& queue) {
    // Resolve has to come first, since everything below reads the shape directly.
    if (!Resolve().mesh || (queue.forShadows && (!castShadows || shape.isBackdrop))) return;
    const View& view = queue.view;
    MeshDraw draw;
    draw.bounds = WorldBounds();
    if (!(shape.isBackdrop ? view.Faces(draw.bounds) : view.Sees(draw.bounds))) return;
    const Vec3 nearest = draw.bounds.ClosestPoint(view.eye);
    if (view.RelativeHeight(nearest, glm::length(draw.bounds.Size())) < view.smallestHeight) return;
    const auto testsDepth = [](const Slot& slot) { return slot.surface.depthTest; };
    // A slot that ignores depth shows through whatever stands before it, so one such slot keeps
    // the whole object.
    if (queue.IsHidden(draw.bounds) && std::ranges::all_of(shape.slots, testsDepth)) return;
    draw.distance = glm::distance(nearest, view.eye);
    // A figure's shadow is drawn anew in every frame and shows little detail, so it takes the distance forms sooner.
    const bool isFigureShadow = queue.forShadows && shape.node && shape.node->skin >= 0 && shape.node->farMesh;
    const float reach = queue.detailReach * (isFigureShadow ? kFigureShadowReach : 1);
    const Mesh* form = shape.mesh.get();
    if (const ModelNode* node = shape.node) {
        // The rough form is tested first because it lies beyond the far one. With distances 20 and
        // 60 at a reach of 1, an object 30 away takes the far form and one 70 away the rough; a
        // figure's shadow at 0.4 changes at 8 and 24. A form that is missing leaves null, and the
        // object is not drawn.
        if (node->roughDistance > 0 && draw.distance > node->roughDistance * reach)
            form = node->roughMesh.get();
        else if (node->farDistance > 0 && draw.distance > node->farDistance * reach)
            form = node->farMesh.get();
    }
    draw.world = entity->WorldMatrix();
    // A scale of zero along an axis flattens the object and leaves a matrix without an inverse.
    if (!form || glm::determinant(glm::mat3(draw.world)) == 0) return;

    draw.mesh = &Posed(*form, queue.frame);
    // Only a mesh that was not posed gets an owner; 0 marks one whose shape belongs to this frame.
    // The generation fills the upper 32 bits and the slot the lower.
    if (draw.mesh == form) draw.owner = uint64_t{GetHandle().generation} << 32 | GetHandle().slot;
    // The lowest bit holds the shadow flag, so switching it changes the number without a new
    // lookup: revision 7 gives 14 or 15.
    draw.ownerRevision = shape.revision * 2 + receiveShadows;
    draw.receivesShadows = receiveShadows;
    draw.sortingOrder = sortingOrder;
    // What stands still may be merged, and then need list only the triangles that the view shows.
    Patches* patched = draw.owner != 0 && !queue.forShadows ? PatchesOf(*form) : nullptr;
    // Parts are read from the form but drawn from the posed mesh, so Posed must keep the parts and
    // index order.
    for (size_t partIndex = 0; partIndex < form->subMeshes.size(); ++partIndex) {
        const SubMesh& part = form->subMeshes[partIndex];
        draw.part = part;
        draw.surface = &shape.slots[part.slot].surface;
        // Blended surfaces cast no shadow, and in an ordinary view a fully clear one is left out.
        const bool hidden = queue.forShadows ? draw.surface->IsBlended() : draw.surface->color.a <= 0;
        if (hidden) continue;
        if (patched) ListShownRuns(queue, draw, *patched, partIndex);
        // To the sun all slots but cut-out ones look alike, so one draw does for a figure that is never merged.
        const auto cuts = [](const MeshDraw& one) { return one.surface->blend == BlendMode::Cutout; };
        MeshDraw* last = queue.forShadows && draw.owner == 0 && !queue.meshes.empty() ? &queue.meshes.back() : nullptr;
        if (last && last->mesh == draw.mesh && last->part.firstIndex + last->part.indexCount == part.firstIndex &&
            !cuts(*last) && !cuts(draw)) {
            // Parts at indices 0 to 299 and 300 to 419 become one draw of 420, which keeps the
            // first part's surface.
            last->part.indexCount += part.indexCount;
        } else {
            queue.meshes.push_back(draw);
        }
    }
}

} // namespace quellora
