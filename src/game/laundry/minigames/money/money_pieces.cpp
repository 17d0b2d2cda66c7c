/*
 * Supplies the objects of the money game: trash that follows the pointer, notes that take a random
 * picture whenever they are enabled, and the hole that notices trash. None of them keeps count;
 * TrashHole passes the touching piece on through onTrashThrow, and its listeners decide what
 * becomes of it.
 */
#include "game/laundry/minigames/money/money_pieces.h"

#include "engine/base/random.h"
#include "engine/ui/image.h"
#include "engine/ui/overlap_area.h"
#include "engine/ui/pointer_handlers.h"

namespace quellora {

REGISTER_COMPONENT(MoneyBagTrash);

void MoneyBagTrash::Describe(Fields& fields) {
    fields.Required("image", image);
    fields.Required("eventReceiver", eventReceiver);
    fields.Required("sprites", sprites);
}

void MoneyBagTrash::OnCreate() {
    eventReceiver->onDrag.Add(this, [this](const PointerEvent& event) {
        // Caught in flight, it is the player's.
        CancelTweens(entity);
        entity->SetPosition({event.position, 0});
    });
}

void MoneyBagTrash::Initialize() {
    isUsed = true;
    image->SetSprite(Random().Pick(sprites));
    SetActive(true);
}

void MoneyBagTrash::ResetMoneyTrash() {
    // IsUsed reads this flag and not whether the entity is on, so the two have to change together.
    isUsed = false;
    Rectangle::Of(entity).SetAnchoredPosition(Vec2(0));
    SetActive(false);
}

REGISTER_COMPONENT(DirtyMoney);

void DirtyMoney::Describe(Fields& fields) {
    fields.Required("moneyIcon", moneyIcon);
    fields.Required("moneySprite", moneySprite);
}

void DirtyMoney::OnEnable() { moneyIcon->SetSprite(Random().Pick(moneySprite)); }

REGISTER_COMPONENT(TrashHole);

void TrashHole::Describe(Fields& fields) { fields.Value("onTrashThrow", onTrashThrow); }

void TrashHole::OnCreate() {
    // Adds an OverlapArea if the entity has none. Anything that enters without a MoneyBagTrash is
    // ignored.
    entity->GetOrAdd<OverlapArea>()->onEnter.Add(this, [this](OverlapArea& other) {
        if (auto* trash = other.Get<MoneyBagTrash>()) onTrashThrow.Invoke(trash);
    });
}

} // namespace quellora
