/*
 * Keeps a money bag's state and tag colour, and dresses the sack and the tag to match. Changes
 * come from the scene's operations, from code through the setters, or from a saved string, and
 * each path ends in ApplyMaterials. The string written by PropertiesOf is the one
 * SetItemProperties reads back, so the two must change together.
 */
#include "game/story/money/money_bag.h"

#include "engine/base/strings.h"
#include "engine/render/mesh_renderer.h"
#include "game/story/chapters/side/quest_money_laundering_scene_instance.h"

namespace quellora {

REGISTER_COMPONENT(MoneyBag);

std::string MoneyBag::PropertiesOf(MoneyBagState state, MailboxColorCode colorCode) {
    // Writes the enumerators' numbers, so a washed red bag is "2|1". Reordering either enum would
    // change what stored strings mean.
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
    fields.Value("OnMoneyCleaned", OnMoneyCleaned);
    fields.Value("OnMoneyWashed", OnMoneyWashed);
    fields.Operation("CleanMoney", &MoneyBag::CleanMoney);
    fields.Operation("WashMoney", &MoneyBag::WashMoney);
    fields.Operation("SpawnMoney", &MoneyBag::SpawnMoney);
    fields.Operation("OnPickUp", &MoneyBag::OnPickUp);
}

void MoneyBag::SetState(MoneyBagState state) {
    _state = state;
    ApplyMaterials();
}

void MoneyBag::SetColorCode(MailboxColorCode colorCode) {
    _colorCode = colorCode;
    ApplyMaterials();
}

void MoneyBag::CleanMoney() {
    // The state and materials change before the event, so its listeners already find the bag
    // cleaned. WashMoney keeps the same order.
    SetState(MoneyBagState::Cleaned);
    OnMoneyCleaned.Invoke();
}

void MoneyBag::WashMoney() {
    SetState(MoneyBagState::Washed);
    OnMoneyWashed.Invoke();
}

void MoneyBag::SpawnMoney(int colorCode) {
    // Set directly because SetColorCode applies the materials for both values in one go.
    _state = MoneyBagState::Dirty;
    SetColorCode(MailboxColorCode(colorCode));
}

void MoneyBag::OnPickUp() {
    // Does nothing when IfBetween returns null; otherwise the story instance handles the pick-up.
    if (auto* story = QuestMoneyLaunderingSceneInstance::IfBetween(6)) story->InteractMoneyBagQ7();
}

void MoneyBag::SetItemProperties(const std::string& itemProperties) {
    const std::vector<std::string> parts = Split(itemProperties, "|");
    // Too few parts leave the bag unchanged; parts after the second are ignored.
    if (parts.size() < 2) return;
    const std::optional<int> state = ParseInt(parts[0]);
    const std::optional<int> colorCode = ParseInt(parts[1]);
    // Both numbers are parsed before either is stored, so "1|x" changes nothing instead of setting
    // the state alone.
    if (!state || !colorCode) return;
    _state = MoneyBagState(*state);
    _colorCode = MailboxColorCode(*colorCode);
    ApplyMaterials();
}

// A state or a colour that none of these names leaves its material as it was.
void MoneyBag::ApplyMaterials() {
    switch (_state) {
    // Cleaning does not alter the sack's look: it keeps the dirty material until the bag is
    // washed.
    case MoneyBagState::Dirty:
    case MoneyBagState::Cleaned: moneyBag->SetMaterial(ditryMoneyBagMaterial); break;
    case MoneyBagState::Washed: moneyBag->SetMaterial(cleanMoneyBagMaterial); break;
    }
    switch (_colorCode) {
    // Index 1 is the tag's second material slot; its first is left alone.
    case MailboxColorCode::Green: return taliIndicator->SetMaterial(greenNoteMaterial, 1);
    case MailboxColorCode::Red: return taliIndicator->SetMaterial(redNoteMaterial, 1);
    case MailboxColorCode::Yellow: return taliIndicator->SetMaterial(yellowNoteMaterial, 1);
    // Listed so that the switch names every enumerator; the tag keeps its material.
    case MailboxColorCode::ColorCodeCount: return;
    }
}

} // namespace quellora
