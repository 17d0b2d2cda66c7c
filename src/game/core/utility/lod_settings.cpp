/*
 * Describes an authored list that pairs size classes with cull heights, and looks a height up by
 * its size.
 */
#include "game/core/utility/lod_settings.h"

#include "game/core/collections.h"

namespace quellora {

REGISTER_ASSET(LODSettingSO);

void LODGroupPlatform::Describe(Fields& fields) {
    fields.Value("lODGroupCullPC", lODGroupCullPC);
    fields.Value("lODGroupCullMobile", lODGroupCullMobile);
}

void LODSettingSO::LODSettingContainer::Describe(Fields& fields) {
    fields.Required("id", id);
    fields.Required("cullLODGroup", cullLODGroup);
}

void LODSettingSO::Describe(Fields& fields) { fields.Value("container", container); }

// The result points into this asset's own list, so it must not be kept longer than the asset or
// across a change of the list.
const LODGroupPlatform* LODSettingSO::GetLODGroupPlatform(LODTypeID id) const {
    const LODSettingContainer* entry = FindBy(container, &LODSettingContainer::id, id);
    return entry ? &entry->cullLODGroup : nullptr;
}

} // namespace quellora
