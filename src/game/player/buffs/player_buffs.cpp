/*
 * Two buffs that add an effect on the player to the base class's activation and deactivation. One
 * sets a flag on the punch script after a hand-washing delay, the other registers a move speed
 * modifier under a fixed key. Each takes its effect back in DeactivateBuff, after the base class
 * has run.
 */
#include "engine/animation/animator.h"
#include "game/core/objects_to_activate_deactivate.h"
#include "game/player/buffs/hand_washing.h"
#include "game/player/buffs/player_buff_manager.h"
#include "game/player/hands/player_punch_script.h"
#include "game/player/player_script.h"

namespace quellora {
namespace {

/// Every punch knocks out. It begins once the hands are washed.
class PlayerBuff1HitPunch final : public PlayerBuffBaseClass {
public:
    void Describe(Fields& fields) override {
        PlayerBuffBaseClass::Describe(fields);
        fields.Value("soapParticle", soapParticle);
    }

    void ActivateBuff(float duration) override {
        SetWashing(true);
        // The base activation waits for the washing too, so the delay isn't taken out of the
        // buff's duration. The duration is captured by value because the callback outlives this
        // call.
        After(kHandWashingSeconds, [this, duration] {
            PlayerBuffBaseClass::ActivateBuff(duration);
            PlayerScript::Existing()->playerPunchScript->is1HitPunch = true;
            SetWashing(false);
        });
    }

    void DeactivateBuff() override {
        PlayerBuffBaseClass::DeactivateBuff();
        PlayerScript::Existing()->playerPunchScript->is1HitPunch = false;
    }

private:
    // Keeps the soap hidden until a washing starts it.
    void OnStart() override { SetAllActive(soapParticle, false); }

    void SetWashing(bool isWashing) {
        PlayerScript::Existing()->mainPlayerHandAnimator->SetBool("IsCuciTangan", isWashing);
        for (Entity* soap : soapParticle) SetFlowing(soap, isWashing);
    }

    std::vector<Ref<Entity>> soapParticle;
};

class PlayerBuffMoveSpeed final : public PlayerBuffBaseClass {
public:
    void ActivateBuff(float duration) override {
        PlayerBuffBaseClass::ActivateBuff(duration);
        PlayerScript::Existing()->AddMoveSpeedModifierPercentage(buffValuePercentage, kModifier);
    }

    void DeactivateBuff() override {
        PlayerBuffBaseClass::DeactivateBuff();
        PlayerScript::Existing()->RemoveMoveSpeedModifierPercentage(kModifier);
    }

private:
    // Adding and removing must use the same key, or the modifier would stay on the player.
    static constexpr std::string_view kModifier = "move-speed-buff";
};

} // namespace

REGISTER_COMPONENT(PlayerBuff1HitPunch);
REGISTER_COMPONENT(PlayerBuffMoveSpeed);

} // namespace quellora
