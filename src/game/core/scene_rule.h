#pragma once

#include "engine/base/fields.h"

namespace quellora {

enum class AllowPermissionEnum { BlackList, WhiteList };

/// Says in which scenes an object may exist: while a listed scene is loaded, or while none is.
struct SceneRule {
    AllowPermissionEnum scenePermission = AllowPermissionEnum::BlackList;
    std::vector<std::string> sceneSelection;

    void Describe(Fields& fields);
    bool IsAllowed() const;
    /// Calls `refuse` whenever a scene load or unload forbids the owner, of which this rule must be a member.
    void Enforce(const Object* owner, std::function<void()> refuse) const;
};

} // namespace quellora
