#pragma once

#include "engine/scene/component.h"
#include "game/items/item_properties.h"

namespace quellora {

class Material;
class MeshRenderer;

/// The values of both are stored in saves.
enum class MoneyBagState { Dirty, Cleaned, Washed };
/// `ColorCodeCount` is the number of colours, never a bag's.
enum class MailboxColorCode { Green, Red, Yellow, ColorCodeCount };

/// A sack of banknotes that is cleaned at the table, washed, and left in the mailbox of its tag's colour.
class MoneyBag final : public Component, public IItemProperties {
public:
    /// "1|2" is a cleaned yellow bag.
    static std::string PropertiesOf(MoneyBagState state, MailboxColorCode colorCode);

    void Describe(Fields& fields) override;

    MoneyBagState State() const { return _state; }
    MailboxColorCode ColorCode() const { return _colorCode; }
    // Each puts the materials on again.
    void SetState(MoneyBagState state);
    void SetColorCode(MailboxColorCode colorCode);

    void CleanMoney();
    void WashMoney();
    /// A dirty bag of that colour.
    void SpawnMoney(int colorCode);
    /// The bag was picked up.
    void OnPickUp();
    std::string GetItemProperties() override { return PropertiesOf(_state, _colorCode); }
    void SetItemProperties(const std::string& itemProperties) override;

private:
    void OnCreate() override { ApplyMaterials(); }
    void ApplyMaterials();

    /// The tag ("tali", its string) has the colour in its second slot, and the sack the dirt in its first.
    Ref<MeshRenderer> taliIndicator;
    Ref<Material> redNoteMaterial;
    Ref<Material> greenNoteMaterial;
    Ref<Material> yellowNoteMaterial;
    Ref<MeshRenderer> moneyBag;
    Ref<Material> ditryMoneyBagMaterial;
    Ref<Material> cleanMoneyBagMaterial;

    Event<> OnMoneyCleaned;
    Event<> OnMoneyWashed;

    MailboxColorCode _colorCode = MailboxColorCode::Green;
    MoneyBagState _state = MoneyBagState::Dirty;
};

} // namespace quellora
