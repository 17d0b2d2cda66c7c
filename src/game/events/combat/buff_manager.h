#pragma once

#include "engine/scene/component.h"

#include <functional>
#include <vector>

namespace quellora {

class EnemyBaseClass;
class Fields;

enum class BuffType {
    Invincibility,
};

/// One kind of buff that an enemy can receive. Its callbacks run at most once each.
struct Buff {
    void Describe(Fields& fields);

    /// Restarts the counter of a timed buff; an always-active one just turns on.
    void Activate();
    /// Counter 0, callbacks gone, off.
    void ResetBuff();
    /// Counts a timed buff down and runs its expiry once when it runs out.
    void Update(float deltaTime);
    bool isActive() const { return active; }

    BuffType type = BuffType::Invincibility;
    /// No duration: stays until removed.
    bool alwaysActive = false;
    float duration = 0;
    std::function<void()> onBuffApply;
    std::function<void()> onBuffRemoved;
    std::function<void()> onBuffExpired;
    float _counter = 0;

private:
    bool active = false;
};

/// Gives its enemy timed buffs.
class BuffManager final : public Component {
public:
    void Describe(Fields& fields) override;

    /// Stores the callbacks on the buff of that kind, (re)starts it and applies its effect.
    void ActivateBuff(BuffType type, std::function<void()> onBuffApply, std::function<void()> onBuffRemoved);
    void ApplyBuffEffect(BuffType type);
    /// Takes the effect off; with `applyEffect` the buff's removal callback runs once.
    void RemoveBuffEffect(BuffType type, bool applyEffect);
    /// Every effect off, without callbacks, and every buff reset.
    void RemoveAllBuff();
    /// The first buff of that kind, or null.
    Buff* Find(BuffType type);

    Ref<EnemyBaseClass> buffedTarget;
    std::vector<Buff> buffList;

private:
    void OnUpdate() override;
};

} // namespace quellora
