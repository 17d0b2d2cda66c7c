#include "engine/base/asset.h"

#include "engine/base/content.h"

namespace quellora {

class AssetLibrary {
public:
    Asset* Find(std::string_view id) {
        if (const auto known = assets.find(id); known != assets.end()) return known->second.get();
        const std::size_t hash = id.find('#');
        const Data* file = Content().FindDocument(fmt::format("{}.asset", id.substr(0, hash)));
        if (!file || file->Has("assets") == (hash == std::string_view::npos)) return nullptr;
        const Data* entry = file->Has("assets") ? (*file)["assets"].Find(id.substr(hash + 1)) : file;
        return entry ? Load(id, *file, *entry) : nullptr;
    }

    std::vector<Asset*> All(Object::Test test) {
        std::vector<Asset*> found;
        std::map<std::string_view, bool> typeFits;
        for (const auto& [id, typeName] : Index()) {
            const auto [fits, isNew] = typeFits.try_emplace(typeName);
            // An unknown type counts as fitting, so that loading it reports the mistake.
            if (isNew) fits->second = !FindType(typeName) || test(FindType(typeName)->create().get());
            if (Asset* asset = fits->second ? Find(id) : nullptr) found.push_back(asset);
        }
        return found;
    }

private:
    static const Data& TypeOf(const Data& file, const Data& entry) {
        // An entry may choose a class of its own; a `type` that names no class is an ordinary field.
        return FindType(entry["type"].Text()) ? entry["type"] : file["type"];
    }

    /// Each asset's id and type name.
    static std::vector<std::pair<std::string, std::string_view>> Index() {
        std::vector<std::pair<std::string, std::string_view>> index;
        for (const std::string& fileId : Content().ListDocuments("asset")) {
            const Data& file = Content().Document(fileId + ".asset");
            if (!file.Has("assets")) index.emplace_back(fileId, file["type"].Text());
            for (const Data& entry : file["assets"])
                index.emplace_back(fileId + "#" + entry.Key(), TypeOf(file, entry).Text());
        }
        return index;
    }

    Asset* Load(std::string_view id, const Data& file, const Data& entry) {
        ReadContext context;
        const Data& typeName = TypeOf(file, entry);
        const TypeInfo* type = FindType(typeName.Text());
        std::unique_ptr<Object> object = type ? type->create() : nullptr;
        // Listed before it is read, so that assets can refer to one another and a mistake is reported once.
        std::unique_ptr<Asset>& asset = assets[std::string(id)];
        if (!dynamic_cast<Asset*>(object.get())) {
            context.Problem(entry, fmt::format("\"{}\" is not a type of asset", typeName.Text()));
            return nullptr;
        }
        asset.reset(static_cast<Asset*>(object.release()));
        asset->assetId = id;

        Data values = &entry == &file ? Data() : file["defaults"];
        MergeData(values, entry);
        values.CopyOrigin(entry);
        if (values["type"].Text() == typeName.Text()) values.Take("type");
        FieldsOf(*asset).Read(values, context);
        Guarded(asset->GetHandle(), [&] { asset->OnLoad(); });
        return asset.get();
    }

    std::map<std::string, std::unique_ptr<Asset>, std::less<>> assets;
};

namespace {
constinit Object* (*templateFinder)(std::string_view) = nullptr;
}

std::string_view Asset::AssetName() const { return std::string_view(assetId).substr(assetId.find_last_of("/#") + 1); }

Asset* FindAsset(std::string_view id) { return Service<AssetLibrary>().Find(id); }

std::vector<Asset*> AllAssets(Object::Test test) { return Service<AssetLibrary>().All(test); }

void SetTemplateFinder(Object* (*finder)(std::string_view)) { templateFinder = finder; }

Object* FindTemplateObject(std::string_view id) { return templateFinder ? templateFinder(id) : nullptr; }

} // namespace quellora
