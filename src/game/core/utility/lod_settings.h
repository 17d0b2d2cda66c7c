#pragma once

#include "engine/base/asset.h"

namespace quellora {

/// A percentage of the screen's height. Every platform goes by the mobile one.
struct LODGroupPlatform {
    void Describe(Fields& fields);

    float lODGroupCullPC = 0;
    float lODGroupCullMobile = 0;
};

/// From very large to very small.
enum class LODTypeID { SangatBesar, Besar, Medium, Kecil, SangatKecil };

/// Below which height the objects of each size vanish.
class LODSettingSO final : public Asset {
public:
    void Describe(Fields& fields) override;
    /// Null for a size that is not listed.
    const LODGroupPlatform* GetLODGroupPlatform(LODTypeID id) const;

private:
    struct LODSettingContainer {
        void Describe(Fields& fields);

        LODTypeID id{};
        LODGroupPlatform cullLODGroup;
    };

    std::vector<LODSettingContainer> container;
};

} // namespace quellora
