#pragma once

#include "engine/scene/component.h"

namespace quellora {

class Rigidbody;
class Shape;
struct PlacedCollider;

/// Two surfaces rub by the geometric mean of their frictions, so a friction of 0 always slides.
struct PhysicsMaterial {
    float friction = 0.6f;
    float bounciness = 0.0f;

    void Describe(Fields& fields);
    bool operator==(const PhysicsMaterial&) const = default;
};

/// One contact, as the receiver of a collision hook sees it.
struct Collision {
    /// The other party.
    Ref<Collider> collider;
    Vec3 point;
    /// Points from the other party towards the receiver.
    Vec3 normal;
};

/// A solid or a trigger volume. It belongs to the nearest Rigidbody on its entity or above; without one it is scenery.
class Collider : public Component {
public:
    Collider();
    ~Collider() override;
    void Describe(Fields& fields) override;
    void OnFieldsChanged() override { Reshape(); }

    bool IsTrigger() const { return isTrigger; }
    void SetTrigger(bool value);
    const PhysicsMaterial& Material() const { return material; }
    void SetMaterial(const PhysicsMaterial& value);
    /// Whether, as scenery, it shapes the navigation mesh.
    bool BlocksNavigation() const { return blocksNavigation; }
    Vec3 Center() const { return center; }
    void SetCenter(Vec3 value);

    /// Null for scenery.
    Rigidbody* Body() const;
    /// These two answer for a disabled collider and for a template as well.
    Bounds WorldBounds() const;
    /// The point itself when it is inside a convex collider.
    Vec3 ClosestPoint(Vec3 point) const;

    /// The texture coordinate of a world point on one of its triangles; zero if it is not made of any.
    virtual Vec2 TextureCoordinate(int /*triangle*/, Vec3 /*point*/) const { return {}; }

protected:
    /// The geometry around the centre at that world scale; null for none.
    virtual std::shared_ptr<const Shape> MakeShape(Vec3 scale) const = 0;
    /// Call after changing what MakeShape depends on.
    void Reshape();

    void OnEnable() override;
    void OnDisable() override;
    void OnEntityChanged(EntityChange change) override;

private:
    friend class PhysicsWorld;

    Vec3 center;
    bool isTrigger = false;
    bool blocksNavigation = true;
    PhysicsMaterial material;
    /// Exists while the collider is enabled.
    std::unique_ptr<PlacedCollider> placed;
};

class BoxCollider final : public Collider {
public:
    void Describe(Fields& fields) override;
    Vec3 Size() const { return size; }
    void SetSize(Vec3 value);

private:
    std::shared_ptr<const Shape> MakeShape(Vec3 scale) const override;

    Vec3 size{1.0f};
};

class SphereCollider final : public Collider {
public:
    void Describe(Fields& fields) override;
    float Radius() const { return radius; }
    void SetRadius(float value);

private:
    std::shared_ptr<const Shape> MakeShape(Vec3 scale) const override;

    float radius = 0.5f;
};

/// Stands along its entity's y axis. The height includes the caps.
class CapsuleCollider final : public Collider {
public:
    void Describe(Fields& fields) override;
    float Radius() const { return radius; }
    void SetRadius(float value);
    float Height() const { return height; }
    void SetHeight(float value);

private:
    std::shared_ptr<const Shape> MakeShape(Vec3 scale) const override;

    float radius = 0.5f;
    float height = 2.0f;
};

} // namespace quellora
