/*
 * Declares the icon that counts down one buff and the manager that chooses among the authored
 * icons by buff type.
 */
#pragma once

#include "game/player/buffs/player_buff_manager.h"

namespace quellora {

class Label;

/// Shows the time that one buff has left, and is authored switched off.
class PlayerBuffUIIcon final : public Component {
public:
    void Describe(Fields& fields) override;
    void Activate(PlayerBuffBaseClass* buff);
    void Deactivate();

    PlayerBuffTypeEnum type = PlayerBuffTypeEnum::OneHitPunch;

private:
    void UpdateUI(float timer);

    Ref<Label> timerText;
    // Null while no buff is followed, which is how Deactivate knows whether there are
    // subscriptions to remove.
    Ref<PlayerBuffBaseClass> buffClass;
};

class PlayerBuffUIManager final : public Component {
public:
    void Describe(Fields& fields) override { fields.Value("icons", icons); }
    void ActivateIcon(PlayerBuffTypeEnum type, PlayerBuffBaseClass* buffClass);

private:
    void OnStart() override;

    std::vector<Ref<PlayerBuffUIIcon>> icons;
};

} // namespace quellora
