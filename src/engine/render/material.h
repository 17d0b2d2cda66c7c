#pragma once

#include "engine/base/asset.h"
#include "engine/render/surface.h"

namespace quellora {

struct ModelData;

/// A look that many objects share. One object departs from it through its renderer's overrides.
class Material final : public Asset, public Surface {
public:
    /// The material that a model's file describes, made once for the run.
    static Material* OfModel(const ModelData& model, int index);

    void Describe(Fields& fields) override;
};

} // namespace quellora
