#pragma once

#include "engine/base/fields.h"
#include "engine/base/log.h"
#include "engine/base/type_registry.h"

namespace quellora {

/// Shared read-only data from an `.asset.yaml` file. It loads on first use and lives for the whole run.
class Asset : public Object {
public:
    /// "items/furniture#chair".
    const std::string& AssetId() const { return assetId; }
    /// The id's last word: "chair".
    std::string_view AssetName() const;
    std::string DebugName() const override { return assetId; }

protected:
    /// Runs once the fields are read. Assets that this one refers to may still be loading.
    virtual void OnLoad() {}

private:
    friend class AssetLibrary;

    std::string assetId;
};

/// Null when there is no such asset.
Asset* FindAsset(std::string_view id);
/// Every asset whose type passes the test, by file name and then in the file's order.
std::vector<Asset*> AllAssets(Object::Test test);
/// Lets assets refer to templates; the scene library sets it.
void SetTemplateFinder(Object* (*finder)(std::string_view id));
Object* FindTemplateObject(std::string_view id);

template <class T>
T* FindAsset(std::string_view id) {
    return dynamic_cast<T*>(FindAsset(id));
}

/// Logs an error when there is no such asset.
template <class T>
Ref<T> LoadAsset(std::string_view id) {
    T* asset = FindAsset<T>(id);
    if (!asset) LogError("no fitting asset \"{}\"", id);
    return asset;
}

template <class T>
std::vector<T*> AllAssets() {
    std::vector<T*> found;
    for (Asset* asset : AllAssets([](Object* object) { return dynamic_cast<T*>(object) != nullptr; })) {
        found.push_back(dynamic_cast<T*>(asset));
    }
    return found;
}

} // namespace quellora

#define REGISTER_ASSET(Type) REGISTER_TYPE(Type)
