#pragma once

#include "engine/scene/component.h"

// Each turns one notification of the physics into an event that content can wire.
namespace quellora {

class CollisionEnterRelay final : public Component {
public:
    void Describe(Fields& fields) override;
    void OnCollisionEnter(const Collision& collision) override;

    Event<const Collision&> collisionEntered;
};

class CollisionStayRelay final : public Component {
public:
    void Describe(Fields& fields) override;
    void OnCollisionStay(const Collision& collision) override;

    Event<const Collision&> collisionStaying;
};

class CollisionExitRelay final : public Component {
public:
    void Describe(Fields& fields) override;
    void OnCollisionExit(const Collision& collision) override;

    Event<const Collision&> collisionExited;
};

class TriggerRelay : public Component {
public:
    void Describe(Fields& fields) override;

    bool isTriggeredPlayerOnly = false;

protected:
    bool PassesTag(const Collider& other) const;
    /// The player's zones are silent while a thug is on the rampage, except that leaving one is always told.
    bool PassesTagAndRampage(const Collider& other) const;
};

class TriggerEnterRelay final : public TriggerRelay {
public:
    void Describe(Fields& fields) override;
    void OnTriggerEnter(Collider& other) override;

    Event<Collider&> triggerEntered;
};

class TriggerStayRelay final : public TriggerRelay {
public:
    void Describe(Fields& fields) override;
    void OnTriggerStay(Collider& other) override;

    Event<Collider&> triggerStaying;
};

class TriggerExitRelay final : public TriggerRelay {
public:
    void Describe(Fields& fields) override;
    void OnTriggerExit(Collider& other) override;

    Event<Collider&> triggerExited;
};

} // namespace quellora
