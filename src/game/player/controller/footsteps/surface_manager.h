#pragma once

#include "engine/render/texture.h"
#include "engine/scene/component.h"

namespace quellora {

/// Tells what kind of ground lies underfoot, by the texture drawn there.
class SurfaceManager final : public Component {
public:
    struct RegisteredMaterial {
        int surfaceIndex = 0;
        std::vector<TexturePtr> textures;

        void Describe(Fields& fields);
    };

    /// Null in a scene without one.
    static SurfaceManager* Instance();

    void Describe(Fields& fields) override;
    /// -1 when the ground there has no registered texture.
    int GetSurfaceIndex(const Collider& collider, Vec3 worldPos) const;

private:
    void OnCreate() override;

    std::vector<RegisteredMaterial> registeredTextures;
};

} // namespace quellora
