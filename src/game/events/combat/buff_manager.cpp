/*
 * Counts buffs down and switches their effect on one enemy. ActivateBuff stores the callbacks,
 * starts the counter and applies the effect; from then on OnUpdate counts each active buff down.
 * When a timed one runs out, its expiry callback leads back into RemoveBuffEffect, which clears
 * the enemy's `invincible` flag and runs the removal callback.
 */
#include "game/events/combat/buff_manager.h"

#include "engine/timing/clock.h"
#include "game/events/combat/enemy_base_class.h"

namespace quellora {

REGISTER_COMPONENT(BuffManager);

namespace {

/// Clears a one-shot callback before running it, so that it may set a new one.
void RunOnce(std::function<void()>& callback) {
    if (!callback) return;
    // The local copy keeps the callback alive while it runs, even if it stores a new one in the
    // same place. A moved-from std::function has an unspecified value, hence the explicit null.
    auto once = std::move(callback);
    callback = nullptr;
    once();
}

} // namespace

void Buff::Describe(Fields& fields) {
    fields.Value("type", type);
    fields.Value("alwaysActive", alwaysActive);
    fields.Value("duration", duration);
}

void Buff::Activate() {
    if (!alwaysActive) {
        _counter = duration;
        active = true;
    } else if (!active) {
        active = true;
    }
}

void Buff::ResetBuff() {
    _counter = 0;
    onBuffApply = nullptr;
    onBuffRemoved = nullptr;
    onBuffExpired = nullptr;
    active = false;
}

void Buff::Update(float deltaTime) {
    if (alwaysActive || _counter <= 0) return;
    // With 0.01 s left and a frame of 0.016 s the counter ends at -0.006 and the buff expires in
    // that frame.
    _counter -= deltaTime;
    if (_counter > 0) return;
    // Off before the expiry runs, so that a buff started again from it stays on.
    active = false;
    RunOnce(onBuffExpired);
}

void BuffManager::Describe(Fields& fields) {
    fields.Value("buffedTarget", buffedTarget);
    fields.Value("buffList", buffList);
}

Buff* BuffManager::Find(BuffType type) {
    for (Buff& buff : buffList)
        if (buff.type == type) return &buff;
    return nullptr;
}

void BuffManager::ActivateBuff(BuffType type, std::function<void()> onBuffApply, std::function<void()> onBuffRemoved) {
    if (type != BuffType::Invincibility) return;
    Buff* buff = Find(type);
    if (!buff) return;
    // Stored before ApplyBuffEffect, which uses up `onBuffApply`. Restarting a running buff
    // replaces its callbacks without running the old ones.
    buff->onBuffApply = std::move(onBuffApply);
    buff->onBuffRemoved = std::move(onBuffRemoved);
    buff->onBuffExpired = [this, type] { RemoveBuffEffect(type, true); };
    buff->Activate();
    ApplyBuffEffect(type);
}

void BuffManager::ApplyBuffEffect(BuffType type) {
    if (type == BuffType::Invincibility && buffedTarget) buffedTarget->invincible = true;
    if (Buff* buff = Find(type)) RunOnce(buff->onBuffApply);
}

void BuffManager::RemoveBuffEffect(BuffType type, bool applyEffect) {
    if (type == BuffType::Invincibility && buffedTarget) buffedTarget->invincible = false;
    // Without `applyEffect` the removal callback stays stored; RemoveAllBuff then drops it through
    // ResetBuff.
    if (!applyEffect) return;
    if (Buff* buff = Find(type)) RunOnce(buff->onBuffRemoved);
}

void BuffManager::RemoveAllBuff() {
    for (Buff& buff : buffList) {
        RemoveBuffEffect(buff.type, false);
        buff.ResetBuff();
    }
}

void BuffManager::OnUpdate() {
    const float deltaTime = Time().Delta();
    // Expiry callbacks run inside this loop, so they must not add entries to `buffList` or take
    // any out.
    for (Buff& buff : buffList)
        if (buff.isActive()) buff.Update(deltaTime);
}

} // namespace quellora
