#include "game/story/money/money_bag.h"

#include "engine/base/strings.h"
#include "engine/render/mesh_renderer.h"

namespace quellora {

REGISTER_COMPONENT(MoneyBag);

std::string MoneyBag::PropertiesOf(MoneyBagState state, MailboxColorCode colorCode) {
    return fmt::format("{}|{}", int(state), int(colorCode));
}

void MoneyBag::Describe(Fields& fields) {
    fields.Required("taliIndicator", taliIndicator);
    fields.Required("redNoteMaterial", redNoteMaterial);
    fields.Required("greenNoteMaterial", greenNoteMaterial);
    fields.Required("yellowNoteMaterial", yellowNoteMaterial);
    fields.Required("moneyBag", moneyBag);
    fields.Required("ditryMoneyBagMaterial", ditryMoneyBagMaterial);
    fields.Required("cleanMoneyBagMaterial", cleanMoneyBagMaterial);
    fields.Value("_colorCode", _colorCode);
    fields.Value("_state", _state);
    // TODO(QuestMoneyLaunderingSceneInstance): OnPickUp, and the story's SpawnMoney, CleanMoney and WashMoney.
}

void MoneyBag::SetItemProperties(const std::string& itemProperties) {
    const std::vector<std::string> parts = Split(itemProperties, "|");
    if (parts.size() < 2) return;
    const std::optional<int> state = ParseInt(parts[0]);
    const std::optional<int> colorCode = ParseInt(parts[1]);
    if (!state || !colorCode) return;
    _state = MoneyBagState(*state);
    _colorCode = MailboxColorCode(*colorCode);
    ApplyMaterials();
}

void MoneyBag::ApplyMaterials() {
    moneyBag->SetMaterial(_state == MoneyBagState::Washed ? cleanMoneyBagMaterial : ditryMoneyBagMaterial);
    switch (_colorCode) {
    case MailboxColorCode::Green: return taliIndicator->SetMaterial(greenNoteMaterial, 1);
    case MailboxColorCode::Red: return taliIndicator->SetMaterial(redNoteMaterial, 1);
    case MailboxColorCode::Yellow: return taliIndicator->SetMaterial(yellowNoteMaterial, 1);
    }
}

} // namespace quellora
