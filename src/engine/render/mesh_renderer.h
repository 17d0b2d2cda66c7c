#pragma once

#include "engine/geometry/model_data.h"
#include "engine/render/material.h"
#include "engine/render/renderer.h"

namespace quellora {

struct MeshDraw;

/// How one object's slot departs from its model.
struct SlotOverride {
    void Describe(Fields& fields);

    Ref<Material> material;
    std::optional<Color> color;
    std::optional<Color> emission;
    std::optional<TexturePtr> texture;
    std::optional<TexturePtr> dirtMask;
    std::optional<float> tiling;
};

/// Shows one node of a model, or a mesh that code made. `model: id` on an entity sets these up.
class MeshRenderer : public Renderer, public MeshSource {
public:
    static constexpr int kAllSlots = -1;

    void Describe(Fields& fields) override;
    void OnFieldsChanged() override { Invalidate(); }
    void CheckContent() override { Resolve(); }

    const std::string& ModelId() const { return model; }
    /// Without a node's name, the model's first mesh; an empty id shows nothing. Overrides stay.
    void SetModel(std::string id, std::string nodeName = {});
    void SetMesh(MeshPtr mesh);
    MeshPtr SharedMesh() const override { return Resolve().mesh; }
    MeshPtr CollisionMesh() const override { return Resolve().collisionMesh; }

    int MaterialCount() const { return static_cast<int>(Resolve().slots.size()); }
    /// The slot that the model names so, or none.
    std::optional<int> FindSlot(std::string_view name) const;
    /// Null when there is no such slot.
    Material* GetMaterial(int slot = 0) const;
    /// The slot's material with this object's overrides. Throws when there is no such slot.
    const Surface& GetSurface(int slot = 0) const { return Resolve().slots.at(slot).surface; }
    /// Null brings back the model's own. A slot that does not exist is ignored, here and below.
    void SetMaterial(Material* value, int slot = 0);

    // Overrides for this object alone; they outlast a change of material. The colours are "_BaseColor"
    // (or "_Color") and "_EmissionColor", the textures "_BaseMap" and "_DirtMask", the float "_Tiling".
    void SetColor(std::string_view property, Color value, int slot = 0);
    void SetTexture(std::string_view property, TexturePtr value, int slot = 0);
    void SetFloat(std::string_view property, float value, int slot = 0);
    /// Multiplies every slot's colour; an alpha below 1 makes the whole object see-through.
    void SetTint(Color value);

    Bounds WorldBounds() const override;
    void Submit(DrawQueue& queue) override;

    bool castShadows = true;
    bool receiveShadows = true;

protected:
    struct Slot {
        std::string_view name;
        Ref<Material> material;
        Surface surface;
    };
    /// The described fields, looked up.
    struct Shape {
        const ModelData* model = nullptr;
        const ModelNode* node = nullptr;
        MeshPtr mesh;
        MeshPtr collisionMesh;
        std::vector<Slot> slots;
        bool isBackdrop = false;
        /// Differs from that of every earlier lookup.
        uint32_t revision = 0;
    };

    const Shape& Resolve() const;
    /// The mesh as it is to be drawn in that frame, in the entity's space.
    virtual const Mesh& Posed(const Mesh& mesh, uint64_t /*frame*/) { return mesh; }

private:
    /// Triangles of one part that follow one another and lie near one another, so that the view may leave out
    /// those that it does not show of a large mesh.
    struct Patch {
        Bounds bounds;
        uint32_t firstIndex = 0;
        uint32_t indexCount = 0;
    };
    struct Patches {
        const Mesh* mesh = nullptr;
        uint32_t meshRevision = 0;
        uint32_t shapeRevision = 0;
        std::vector<Patch> patches;
        /// By part, where its patches start, and where the last one's end.
        std::vector<uint32_t> partStarts;
        /// The patches' bounds in the world, as the last view placed them, and where that was.
        std::vector<Bounds> placed;
        Mat4 placedBy{1.0f};
    };

    void Invalidate() { isResolved = false; }
    /// Null for a form small enough to be one patch.
    Patches* PatchesOf(const Mesh& form) const;
    /// Lists in the queue the runs of the part's patches that the view shows, unless it shows all of them.
    void ListShownRuns(DrawQueue& queue, MeshDraw& draw, Patches& patches, size_t partIndex) const;
    void FindMesh() const;
    Slot MakeSlot(int index) const;
    template <class T>
    void Override(int slot, T SlotOverride::*member, const std::type_identity_t<T>& value);

    std::string model;
    std::string node;
    MeshPtr ownMesh;
    /// Stands in for every slot's.
    Ref<Material> material;
    Color tint;
    /// By the slot's name or number.
    std::map<std::string, SlotOverride, std::less<>> slots;

    mutable Shape shape;
    mutable bool isResolved = false;
    mutable Bounds bounds;
    /// The versions of the pose, the shape and the mesh that `bounds` is for.
    mutable std::array<uint32_t, 3> boundsStamp{};
    /// Of the forms last drawn.
    mutable std::vector<Patches> patches;
};

} // namespace quellora
