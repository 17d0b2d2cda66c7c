/*
 * Keeps the list of loaded scenes and the queue of requests to change it. Load and Unload only
 * queue; Update later passes each due request to LoadNow or UnloadNow. A new scene is built whole
 * under an inactive holder and then switched on, so its hooks find every entity in place. The
 * front of the list is the active scene, and the list must not be empty when hooks or listeners
 * run.
 */
#include "engine/scene/scene.h"

#include "engine/base/content.h"
#include "engine/scene/entity_builder.h"
#include "engine/scene/lifecycle.h"

namespace quellora {
namespace {

std::vector<const Data*> DocumentsOfKind(std::string_view kind) {
    std::vector<const Data*> documents;
    for (const std::string& id : Content().ListDocuments(kind)) {
        // The id "cellar" of kind "scene" gives the document "cellar.scene".
        documents.push_back(&Content().Document(fmt::format("{}.{}", id, kind)));
    }
    return documents;
}

} // namespace

Scene::Scene(std::string name, int buildIndex, bool live)
    : holder(new Entity(std::move(name))), buildIndex(buildIndex) {
    // The holder points back at this object, so a Scene must keep its address; the manager
    // therefore owns scenes through unique_ptr.
    holder->scene = this;
    // Both flags are set directly, as the holder has no parent to depend on and no components to
    // notify. While it is off, everything beneath it stays inactive.
    holder->activeSelf = holder->active = live;
}

SceneManager::SceneManager() { scenes.push_back(std::make_unique<Scene>("")); }

const Data* SceneManager::FindDescription(std::string_view name) const {
    for (const Data* scene : DocumentsOfKind("scene")) {
        if ((*scene)["name"].Text() == name) return scene;
    }
    return nullptr;
}

bool SceneManager::Exists(std::string_view name) const { return FindDescription(name) != nullptr; }

std::vector<std::string> SceneManager::AllNames() const {
    std::vector<std::string> names;
    for (const Data* scene : DocumentsOfKind("scene")) names.push_back((*scene)["name"].Text());
    return names;
}

bool SceneManager::IsLoaded(std::string_view name) const {
    return std::any_of(scenes.begin(), scenes.end(), [name](const auto& scene) { return scene->Name() == name; });
}

std::vector<Scene*> SceneManager::Loaded() const {
    std::vector<Scene*> loaded;
    for (const std::unique_ptr<Scene>& scene : scenes) loaded.push_back(scene.get());
    return loaded;
}

std::vector<Entity*> SceneManager::Holders() const {
    std::vector<Entity*> holders;
    for (const std::unique_ptr<Scene>& scene : scenes) holders.push_back(scene->Holder());
    holders.push_back(persistent.Holder());
    return holders;
}

bool SceneManager::Load(std::string_view name, LoadMode mode) {
    // LoadNow dereferences the description without asking again, so only names that exist may
    // enter the queue as loads.
    if (!Exists(name)) {
        LogError("no scene \"{}\"", name);
        return false;
    }
    requests.push_back({std::string(name), mode});
    return true;
}

bool SceneManager::Load(int buildIndex, LoadMode mode) {
    for (const Data* scene : DocumentsOfKind("scene")) {
        if ((*scene)["index"].AsInt(-1) == buildIndex) return Load((*scene)["name"].Text(), mode);
    }
    LogError("no scene has the index {}", buildIndex);
    return false;
}

bool SceneManager::LoadAsync(std::string_view name, LoadMode mode, const Object* owner,
                             std::function<void(float)> onProgress) {
    if (!Load(name, mode)) return false;
    // Load has just pushed this request, so it is the last. Asked for in frame 10, it is due from
    // frame 11, whereas a plain Load keeps 0 and is due at once.
    requests.back().dueFrame = Time().Frame() + 1;
    requests.back().owner = owner ? owner->GetHandle() : Handle();
    requests.back().onProgress = std::move(onProgress);
    return true;
}

void SceneManager::Unload(std::string_view name) { requests.push_back({std::string(name), std::nullopt}); }

void SceneManager::Update() {
    // In the order asked. What these loads ask for in turn waits for the next frame.
    for (std::size_t left = requests.size(); left > 0 && requests.front().dueFrame <= Time().Frame(); --left) {
        // Moved out before the work starts, because hooks may queue more requests and so
        // reallocate the vector.
        const Request request = std::move(requests.front());
        requests.erase(requests.begin());
        if (request.mode) {
            LoadNow(request);
        } else {
            UnloadNow(request.name);
        }
    }
}

void SceneManager::Build(std::string_view name, Entity* holder) const {
    // The name must belong to an existing scene. Its own file comes first, then each "place"
    // document that lists the name among its targets.
    std::vector<const Data*> files{FindDescription(name)};
    for (const Data* addition : DocumentsOfKind("place")) {
        const auto targets = FromData<std::vector<std::string>>((*addition)["scene"]);
        if (std::find(targets.begin(), targets.end(), name) != targets.end()) files.push_back(addition);
    }
    EntityBuilder builder;
    for (const Data* file : files) {
        for (const Data& description : (*file)["entities"]) builder.Add(description, *holder);
    }
    // Called once after all files are added, so that entities can refer to each other across
    // files.
    builder.Finish();
}

void SceneManager::LoadNow(const Request& request) {
    auto loading = std::make_unique<Scene>(request.name, (*FindDescription(request.name))["index"].AsInt(-1), false);
    const Scene& scene = *loading;
    std::vector<std::unique_ptr<Scene>> left;
    if (request.mode == LoadMode::Single) {
        // The old scenes are emptied while still listed, so their destroy hooks can reach Active
        // and the holders.
        for (Scene* old : Loaded()) Empty(*old);
        left = std::exchange(scenes, {});
    }
    scenes.push_back(std::move(loading));
    // The new scene already leads the list when listeners hear this, and `left` keeps the old
    // Scene objects alive until the function returns.
    for (const std::unique_ptr<Scene>& old : left) sceneUnloaded.Invoke(*old);
    // What lived only for the old scenes is gone before the new one looks for it.
    Service<Lifecycle>().DestroyQueued();

    Build(request.name, scene.Holder());
    scene.Holder()->SetActive(true);
    sceneLoaded.Invoke(scene, *request.mode);
    // The owner is looked up only now, since the hooks and listeners above may have ended it.
    if (request.owner.Get() && request.onProgress) Guarded(request.owner, [&] { request.onProgress(1); });
}

void SceneManager::UnloadNow(std::string_view name) {
    // The active scene can only be replaced.
    const auto found =
        std::find_if(scenes.begin() + 1, scenes.end(), [name](const auto& scene) { return scene->Name() == name; });
    if (found == scenes.end()) return;
    Empty(**found);
    // Taken out of the list before the event, yet alive until the function returns, so listeners
    // may still read it.
    const std::unique_ptr<Scene> scene = std::move(*found);
    scenes.erase(found);
    sceneUnloaded.Invoke(*scene);
}

void SceneManager::Empty(Scene& scene) {
    // Destroy hooks may leave new entities behind, but not for ever.
    for (int round = 0; round < 8 && scene.Holder()->ChildCount() > 0; ++round) {
        for (Entity* root : scene.Roots()) root->Destroy();
        // This drains the whole queue, including what other scenes had waiting.
        Service<Lifecycle>().DestroyQueued();
    }
}

void SceneManager::UnloadAll() {
    for (Scene* scene : Loaded()) Empty(*scene);
    Empty(persistent);
    // Destroy hooks of persistent entities may have put new ones in the active scene, so it is
    // emptied again. The scenes themselves stay listed, and sceneUnloaded isn't raised.
    Empty(Active());
}

Entity* FindEntity(std::string_view path) {
    // Holders are asked in loading order with the persistent one last, and the first that has a
    // match answers.
    for (const Entity* holder : Scenes().Holders()) {
        if (Entity* found = holder->FindDescendant(path)) return found;
    }
    return nullptr;
}

} // namespace quellora
