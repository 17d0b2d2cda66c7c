#pragma once

#include "game/core/scene_instance.h"

namespace quellora {

class MeshRenderer;
struct PaintableSurfaceSaveData;

/// A surface of the world that keeps the paint which the player gives it.
class PaintableSurfaceScript final : public Component {
public:
    void Describe(Fields& fields) override;
    /// An empty id means the default paint. One that no colour has is remembered, but does not show.
    void ApplyPaint(std::string paintID);
    /// Uses a charge of the can.
    void ApplyPaint(const Entity& paintCan);

    std::string surfaceID;
    std::string appliedPaintID;

private:
    Ref<MeshRenderer> mesh;
    int matIdx = 0;
    std::string defaultPaintID;
};

/// Saves and restores the paint of the scene's surfaces.
class PaintableSurfaceManager final : public SceneInstance<PaintableSurfaceManager> {
public:
    void Describe(Fields& fields) override;
    std::vector<PaintableSurfaceSaveData> Save() const;
    void Load(const std::vector<PaintableSurfaceSaveData>& records);

private:
    std::vector<Ref<PaintableSurfaceScript>> paintableSurfacesList;
};

} // namespace quellora
