#pragma once

#include "engine/base/math.h"
#include "engine/base/object.h"

#include <atomic>
#include <memory>
#include <string>
#include <type_traits>
#include <typeinfo>
#include <vector>

namespace quellora {

class Component;
class Scene;

/// What a component that watches its entity is told about.
enum class EntityChange {
    /// The world pose. Told once, and again only after the pose has been read.
    Pose,
    Layer,
    /// The entity or an ancestor has another parent.
    Parent,
    /// A child came, went, changed place or changed its activity.
    Children,
};

/// The hooks by which physics tells components of touches, as bits of a mask.
enum class PhysicsHook : std::uint8_t {
    TriggerEnter = 1 << 0,
    TriggerStay = 1 << 1,
    TriggerExit = 1 << 2,
    CollisionEnter = 1 << 3,
    CollisionStay = 1 << 4,
    CollisionExit = 1 << 5,
};
constexpr std::uint8_t kEveryPhysicsHook = (1 << 6) - 1;

/// An object of a scene: a pose, ordered children and components. Its scene owns it; others hold a Ref.
class Entity final : public Object {
public:
    /// A new active entity, under the parent or else in the active scene.
    static Entity* Create(std::string name, Entity* parent = nullptr);
    ~Entity() override;

    /// Takes effect when the frame ends; until then the entity stays usable but runs no more updates.
    void Destroy();
    void DestroyAfter(float seconds);
    /// Whether it, or an ancestor, goes when this frame ends.
    bool IsDestroyed() const { return doomedCount > 0 && IsDoomed(); }

    const std::string& Name() const { return name; }
    void SetName(std::string value) { name = std::move(value); }
    /// "Shop/Counter/Bell".
    std::string Path() const;
    /// Counts up from 1 in the order of creation.
    int Id() const { return id; }
    const std::string& Tag() const { return tag; }
    bool HasTag(std::string_view value) const { return tag == value; }
    void SetTag(std::string value) { tag = std::move(value); }
    int Layer() const { return layer; }
    void SetLayer(int value);
    void SetLayerRecursively(int value);

    /// Its own switch.
    bool IsActiveSelf() const { return activeSelf; }
    /// Whether it and all its ancestors are switched on.
    bool IsActive() const { return active; }
    void SetActive(bool value);

    Scene* GetScene() const;
    /// Templates are entities outside every scene. They can be read and copied, and run no hooks.
    bool IsTemplate() const;
    /// The id of the template that this entity is, or is a copy of; otherwise empty.
    const std::string& TemplateId() const { return templateId; }
    /// Makes it a root of the scene that survives scene loads.
    void KeepAcrossScenes();

    Entity* Parent() const { return parent && !parent->scene ? parent : nullptr; }
    Entity* Root();
    /// Null makes it a root of its scene.
    void SetParent(Entity* newParent, bool keepWorldPose = true);
    /// True for the entity itself too.
    bool IsChildOf(const Entity* ancestor) const;
    int ChildCount() const { return static_cast<int>(children.size()); }
    /// Throws when out of range.
    Entity* Child(int index) const { return children.at(index).get(); }
    /// A snapshot, safe to walk while children come and go.
    std::vector<Entity*> Children() const;
    int SiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsFirstSibling() { SetSiblingIndex(0); }
    void SetAsLastSibling() { SetSiblingIndex(parent->ChildCount() - 1); }
    /// Follows "Shade/Bulb" from child to child.
    Entity* FindChild(std::string_view path) const;
    /// The shallowest descendant from which the path can be followed.
    Entity* FindDescendant(std::string_view path) const;

    Vec3 LocalPosition() const { return localPosition; }
    Quat LocalRotation() const { return localRotation; }
    Vec3 LocalEuler() const { return ToEuler(localRotation); }
    Vec3 LocalScale() const { return localScale; }
    void SetLocalPosition(Vec3 value) { SetLocalPose(value, localRotation); }
    void SetLocalRotation(Quat value) { SetLocalPose(localPosition, value); }
    void SetLocalEuler(Vec3 degrees) { SetLocalRotation(FromEuler(degrees)); }
    void SetLocalPose(Vec3 position, Quat rotation);
    void SetLocalScale(Vec3 value);

    const Mat4& WorldMatrix() const;
    Vec3 Position() const { return Vec3(WorldMatrix()[3]); }
    Quat Rotation() const;
    Vec3 Euler() const { return ToEuler(Rotation()); }
    Vec3 WorldScale() const;
    Vec3 Forward() const { return Rotation() * kForward; }
    Vec3 Right() const { return Rotation() * kRight; }
    Vec3 Up() const { return Rotation() * kUp; }
    void SetPosition(Vec3 value);
    void SetRotation(Quat value);
    void SetEuler(Vec3 degrees) { SetRotation(FromEuler(degrees)); }
    void SetPose(Vec3 position, Quat rotation);
    void LookAt(Vec3 point, Vec3 up = kUp);
    /// Turns about its own axes.
    void Rotate(Vec3 degrees) { SetLocalRotation(glm::normalize(localRotation * FromEuler(degrees))); }
    Vec3 TransformPoint(Vec3 local) const { return Vec3(WorldMatrix() * Vec4(local, 1)); }
    Vec3 InverseTransformPoint(Vec3 world) const;
    Vec3 TransformDirection(Vec3 local) const { return Rotation() * local; }
    Vec3 InverseTransformDirection(Vec3 world) const { return glm::conjugate(Rotation()) * world; }
    /// Differs whenever the world pose may differ, for caches.
    std::uint32_t PoseVersion() const;

    /// On an active entity the create and enable hooks run inside the call.
    template <class T>
    T* Add() {
        return static_cast<T*>(Add(std::make_unique<T>()));
    }
    Component* Add(std::unique_ptr<Component> component);
    const std::vector<std::unique_ptr<Component>>& Components() const { return components; }
    /// False when none of its components overrides the hook, so that physics can pass the entity by.
    bool MayHear(PhysicsHook hook) const { return (physicsHooks & static_cast<std::uint8_t>(hook)) != 0; }

    /// The first component that is a T, which may be an interface; null when there is none.
    template <class T>
    T* Get() const {
        for (const auto& component : components) {
            if (T* found = As<T>(component.get())) return found;
        }
        return nullptr;
    }
    template <class T>
    T* GetOrAdd() {
        T* found = Get<T>();
        return found ? found : Add<T>();
    }
    /// Looks at this entity first.
    template <class T>
    T* GetInParent() const {
        T* found = Get<T>();
        return found || !parent ? found : parent->GetInParent<T>();
    }
    /// Looks at this entity first, then depth first.
    template <class T>
    T* GetInChildren(bool includeInactive = false) const {
        T* found = Get<T>();
        for (auto child = children.begin(); !found && child != children.end(); ++child) {
            if (includeInactive || (*child)->activeSelf) found = (*child)->GetInChildren<T>(includeInactive);
        }
        return found;
    }
    template <class T>
    std::vector<T*> GetAll() const {
        std::vector<T*> found;
        Collect(found, false, false);
        return found;
    }
    template <class T>
    std::vector<T*> GetAllInChildren(bool includeInactive = false) const {
        std::vector<T*> found;
        Collect(found, true, includeInactive);
        return found;
    }

    void Describe(Fields& fields) override;
    std::string DebugName() const override { return Path(); }
    std::vector<Object*> Facets() override;

private:
    friend class Component;
    friend class EntityBuilder;
    friend class Lifecycle;
    friend class Scene;
    friend class TemplateLibrary;

    explicit Entity(std::string name);
    /// Adds a child that stays out of play until the lifecycle refreshes it.
    Entity* AddChild(std::string childName);
    Component* Attach(std::unique_ptr<Component> component);
    std::unique_ptr<Entity> Detach();
    void InvalidatePose();
    bool IsDoomed() const { return destroyed || (parent && parent->IsDoomed()); }
    void Notify(EntityChange change);
    void NotifyRecursively(EntityChange change);

    /// The component as a T, or null. The interface asks this of many components in every frame: a class that
    /// nothing derives from is known by its type alone, which is far quicker than a cast. The program is one
    /// binary, so each type has one description.
    template <class T, class C>
    static T* As(C* component) {
        if constexpr (std::is_final_v<T> && std::is_base_of_v<C, T>) {
            return &typeid(*component) == &typeid(T) ? static_cast<T*>(component) : nullptr;
        } else {
            return dynamic_cast<T*>(component);
        }
    }

    template <class T>
    void Collect(std::vector<T*>& found, bool descend, bool includeInactive) const {
        for (const auto& component : components) {
            if (T* match = As<T>(component.get())) found.push_back(match);
        }
        if (!descend) return;
        for (const auto& child : children) {
            if (includeInactive || child->activeSelf) child->Collect(found, true, includeInactive);
        }
    }

    /// The entities that are destroyed but not yet freed. Asked so often, and so seldom above zero, that while it is
    /// zero no entity goes up its branch to answer.
    static inline std::atomic<int> doomedCount = 0;

    std::string name;
    std::string tag;
    std::string templateId;
    int id;
    int layer = 0;
    bool activeSelf = true;
    bool active = false;
    bool destroyed = false;
    bool watched = false;
    /// Those of its components, together.
    std::uint8_t physicsHooks = 0;

    /// Set only on the hidden entity that holds a scene's roots.
    Scene* scene = nullptr;
    Entity* parent = nullptr;
    std::vector<std::unique_ptr<Entity>> children;
    std::vector<std::unique_ptr<Component>> components;

    Vec3 localPosition;
    Quat localRotation;
    Vec3 localScale{1};
    mutable Mat4 worldMatrix;
    mutable Quat worldRotation;
    mutable std::uint32_t poseVersion = 0;
    /// When set, it is set on all descendants too.
    mutable bool poseStale = true;
};

} // namespace quellora
