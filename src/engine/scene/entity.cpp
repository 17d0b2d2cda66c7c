/*
 * Keeps the tree of entities: who owns whom, where each stands in the world, and who hears of
 * changes. A parent owns its children, and a scene's roots hang under a hidden holder that
 * Parent() conceals but the raw parent field shows. World poses are cached: a change marks the
 * branch stale, and the next read recomputes what it needs from the ancestors down. Create, Add,
 * SetActive and SetParent end with the lifecycle's Refresh, which AddChild, Attach and Detach
 * leave to their callers.
 */
#include "engine/scene/entity.h"

#include "engine/scene/hooks_revision.h"
#include "engine/scene/lifecycle.h"
#include "engine/scene/scene.h"

namespace quellora {

namespace {

std::atomic<std::uint64_t> hooksRevision = 1;

} // namespace

std::uint64_t HooksRevision() { return hooksRevision.load(std::memory_order_relaxed); }

void NoteHooksChanged() { hooksRevision.fetch_add(1, std::memory_order_relaxed); }

Entity::Entity(std::string name) : name(std::move(name)), id(Service<Lifecycle>().NextEntityId()) {}

// Only an entity on which Destroy took effect was counted. Those that merely go along with a
// destroyed parent were not, so they must not lower the count.
Entity::~Entity() {
    if (destroyed) --doomedCount;
}

Entity* Entity::Create(std::string name, Entity* parent) {
    Entity* entity = (parent ? parent : Scenes().Active().Holder())->AddChild(std::move(name));
    Service<Lifecycle>().Refresh(*entity);
    return entity;
}

Entity* Entity::AddChild(std::string childName) {
    // The constructor is private, so make_unique could not call it.
    Entity* child = children.emplace_back(new Entity(std::move(childName))).get();
    child->parent = this;
    Notify(EntityChange::Children);
    return child;
}

// Hands ownership to the caller, who must put the entity into another list or let it die. It needs
// a parent, so a scene's holder cannot be detached. The old parent is told once its list and the
// entity's parent field are both up to date.
std::unique_ptr<Entity> Entity::Detach() {
    const auto place = parent->children.begin() + SiblingIndex();
    std::unique_ptr<Entity> self = std::move(*place);
    parent->children.erase(place);
    std::exchange(parent, nullptr)->Notify(EntityChange::Children);
    return self;
}

void Entity::Destroy() {
    if (IsTemplate()) return LogError("{} is a template and cannot be destroyed", Path());
    // A second call stops here, so an entity raises the count and joins the queue at most once.
    if (std::exchange(destroyed, true)) return;
    ++doomedCount;
    Service<Lifecycle>().QueueDestruction(*this);
}

void Entity::DestroyAfter(float seconds) {
    DelayedCall(this, seconds, [this] { Destroy(); });
}

std::string Entity::Path() const { return Parent() ? parent->Path() + "/" + name : name; }

void Entity::SetLayer(int value) {
    if (std::exchange(layer, value) != value) Notify(EntityChange::Layer);
}

void Entity::SetLayerRecursively(int value) {
    SetLayer(value);
    for (const std::unique_ptr<Entity>& child : children) child->SetLayerRecursively(value);
}

void Entity::SetActive(bool value) {
    if (std::exchange(activeSelf, value) == value) return;
    if (parent) parent->Notify(EntityChange::Children);
    Service<Lifecycle>().Refresh(*this);
}

Scene* Entity::GetScene() const { return parent ? parent->GetScene() : scene; }

// Templates hang under a holder that is switched off, and that switch alone tells them apart.
bool Entity::IsTemplate() const { return !GetScene()->Holder()->activeSelf; }

void Entity::KeepAcrossScenes() { SetParent(Scenes().Persistent().Holder()); }

Entity* Entity::Root() { return Parent() ? parent->Root() : this; }

void Entity::SetParent(Entity* newParent, bool keepWorldPose) {
    if (!newParent) newParent = GetScene()->Holder();
    if (newParent == parent) return;
    if (newParent->IsChildOf(this)) return LogError("{} cannot hang under itself", Path());

    // Read before the move, since the world pose depends on the parent. Reading also leaves the
    // pose fresh, so that InvalidatePose below does not stop at its early return.
    const Vec3 position = Position();
    const Quat rotation = Rotation();
    const Vec3 scale = WorldScale();
    newParent->children.push_back(Detach());
    parent = newParent;
    InvalidatePose();
    if (keepWorldPose) {
        SetPose(position, rotation);
        const Vec3 parentScale = parent->WorldScale();
        // World scale 2 under a parent of scale 4 gives 0.5. Where the parent is scaled to 0 on
        // some axis the division has no answer, and the local scale stays.
        if (parentScale.x * parentScale.y * parentScale.z != 0) SetLocalScale(scale / parentScale);
    }
    parent->Notify(EntityChange::Children);
    NotifyRecursively(EntityChange::Parent);
    Service<Lifecycle>().Refresh(*this);
}

bool Entity::IsChildOf(const Entity* ancestor) const {
    return this == ancestor || (parent && parent->IsChildOf(ancestor));
}

std::vector<Entity*> Entity::Children() const {
    std::vector<Entity*> snapshot;
    snapshot.reserve(children.size());
    for (const std::unique_ptr<Entity>& child : children) snapshot.push_back(child.get());
    return snapshot;
}

int Entity::SiblingIndex() const {
    int index = 0;
    while (parent->children[index].get() != this) ++index;
    return index;
}

void Entity::SetSiblingIndex(int index) {
    Entity* const holder = parent;
    std::unique_ptr<Entity> self = Detach();
    parent = holder;
    // The index counts without the entity, which Detach has taken out. Of four children, the first
    // one moved to 3 lands behind the remaining three.
    holder->children.insert(holder->children.begin() + Clamp(index, 0, holder->ChildCount()), std::move(self));
    holder->Notify(EntityChange::Children);
}

Entity* Entity::FindChild(std::string_view path) const {
    const std::size_t slash = path.find('/');
    for (const std::unique_ptr<Entity>& child : children) {
        if (child->name != path.substr(0, slash)) continue;
        if (Entity* found = slash == std::string_view::npos ? child.get() : child->FindChild(path.substr(slash + 1)))
            return found;
    }
    return nullptr;
}

Entity* Entity::FindDescendant(std::string_view path) const {
    std::vector<const Entity*> queue{this};
    for (std::size_t index = 0; index < queue.size(); ++index) {
        const Entity* scope = queue[index];
        if (Entity* found = scope->FindChild(path)) return found;
        for (const std::unique_ptr<Entity>& child : scope->children) queue.push_back(child.get());
    }
    return nullptr;
}

void Entity::SetLocalPose(Vec3 position, Quat rotation) {
    if (position == localPosition && rotation == localRotation) return;
    localPosition = position;
    localRotation = rotation;
    InvalidatePose();
}

void Entity::SetLocalScale(Vec3 value) {
    if (std::exchange(localScale, value) != value) InvalidatePose();
}

// A stale entity has only stale descendants, so the walk can stop wherever the flag is already
// set. WorldMatrix keeps this true by refreshing the ancestors before it clears the flag. Watchers
// thus hear of a run of moves once, until someone reads the pose.
void Entity::InvalidatePose() {
    if (std::exchange(poseStale, true)) return;
    for (const std::unique_ptr<Entity>& child : children) child->InvalidatePose();
    Notify(EntityChange::Pose);
}

const Mat4& Entity::WorldMatrix() const {
    if (!poseStale) return worldMatrix;
    worldMatrix = Compose(localPosition, localRotation, localScale);
    worldRotation = localRotation;
    if (Parent()) {
        worldMatrix = parent->WorldMatrix() * worldMatrix;
        // Reads the parent's field directly, which is up to date only because the line above has
        // just called its WorldMatrix.
        worldRotation = parent->worldRotation * localRotation;
    }
    poseStale = false;
    ++poseVersion;
    return worldMatrix;
}

Quat Entity::Rotation() const {
    WorldMatrix();
    return worldRotation;
}

// Brings the pose up to date first, or a move that nobody has read yet would leave the version
// unchanged.
std::uint32_t Entity::PoseVersion() const {
    WorldMatrix();
    return poseVersion;
}

// Multiplies axis by axis and ignores rotations between the levels.
Vec3 Entity::WorldScale() const { return Parent() ? parent->WorldScale() * localScale : localScale; }

void Entity::SetPosition(Vec3 value) { SetLocalPosition(Parent() ? parent->InverseTransformPoint(value) : value); }

void Entity::SetRotation(Quat value) {
    // For unit quaternions the conjugate is the inverse, so this takes the parent's rotation out.
    // Normalizing keeps rounding errors from adding up.
    SetLocalRotation(Parent() ? glm::normalize(glm::conjugate(parent->Rotation()) * value) : value);
}

void Entity::SetPose(Vec3 position, Quat rotation) {
    SetPosition(position);
    SetRotation(rotation);
}

void Entity::LookAt(Vec3 point, Vec3 up) {
    if (point != Position()) SetRotation(LookRotation(point - Position(), up));
}

Vec3 Entity::InverseTransformPoint(Vec3 world) const {
    const glm::mat3 axes(WorldMatrix());
    // Something scaled to nothing, as while it pops in, has no inside to speak of.
    return glm::determinant(axes) == 0 ? Vec3() : glm::inverse(axes) * (world - Position());
}

// Does not refresh the component, which lets EntityBuilder read its values first. The entity's
// physicsHooks only gain bits here.
Component* Entity::Attach(std::unique_ptr<Component> component) {
    component->entity = this;
    component->executionOrder = Service<Lifecycle>().ExecutionOrder(*component);
    component->physicsHooks = PhysicsHooksOf(*component);
    physicsHooks |= component->physicsHooks;
    NoteHooksChanged();
    return components.emplace_back(std::move(component)).get();
}

Component* Entity::Add(std::unique_ptr<Component> component) {
    Component* added = Attach(std::move(component));
    Service<Lifecycle>().Refresh(*added);
    return added;
}

void Entity::Notify(EntityChange change) {
    if (!watched) return;
    // Goes by index, since a hook may add components and so move the vector, which would break
    // iterators. One added meanwhile is reached too, if it has been created.
    for (std::size_t index = 0; index < components.size(); ++index) {
        if (components[index]->created) components[index]->OnEntityChanged(change);
    }
}

void Entity::NotifyRecursively(EntityChange change) {
    Notify(change);
    for (const std::unique_ptr<Entity>& child : children) child->NotifyRecursively(change);
}

void Entity::Describe(Fields& fields) {
    fields.Operation("SetActive", &Entity::SetActive);
    fields.Operation("Destroy", &Entity::Destroy);
}

std::vector<Object*> Entity::Facets() {
    std::vector<Object*> facets{this};
    for (const std::unique_ptr<Component>& component : components) facets.push_back(component.get());
    return facets;
}

} // namespace quellora
