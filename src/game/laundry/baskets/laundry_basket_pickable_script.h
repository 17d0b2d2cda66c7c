#pragma once

#include "engine/scene/component.h"
#include "game/items/item_properties.h"
#include "game/laundry/baskets/basket_properties.h"

namespace quellora {

class Label;
class LaundryBasketPileVariantScript;
class Material;
class MeshRenderer;
class ObstacleHealthIndicator;

/// What shows while at least this much fur ("bulu") is left.
struct LaundryBasketBuluThreshold {
    void Describe(Fields& fields);

    int buluHealth = 0;
    std::vector<Ref<Entity>> objectsActive;
};

struct LaundryBasketModelForDelivery {
    void Describe(Fields& fields);

    Ref<MeshRenderer> mesh;
    int matIdxToChange = 0;
};

/// One customer's laundry. Each station destroys the basket and makes it again from its properties.
class LaundryBasketPickableScript final : public Component, public IItemProperties {
public:
    void Describe(Fields& fields) override;

    BasketProperties Properties() const;
    void SetProperties(const BasketProperties& properties);
    std::string GetItemProperties() override { return Properties().ToString(); }
    void SetItemProperties(const std::string& itemProperties) override;

    void SetState(LaundryBasketStateEnum newState);
    void SetCustNum(int num, bool isDelivery);
    void SetDeliveryBasketMesh();

    /// An index out of range picks a pile at random.
    void SetActiveVariant(int idx);
    std::string PileVariantID() const;
    void ActivateClothesPile();
    void DeactivateClothesPile();

    int BuluHealth() const { return buluHealth; }
    int BuluMaxHealth() const { return buluMaxHealth; }
    bool IsBerbulu() const { return buluHealth > 0; }
    void SpawnSetBulu(int health);
    void SetBuluHealth(int health);
    /// One stroke of the roller.
    void ReduceBuluHealth(int value);
    void DisplayHealthBar(bool show);

    LaundryBasketStateEnum state = LaundryBasketStateEnum::Dirty;
    int custNum = -1;
    int currPileIdx = 0;
    ClothesType laundryType = ClothesType::Cloth;
    LaundryBasketSizeEnum basketSize = LaundryBasketSizeEnum::Small;
    /// The base price ("bayar") at the counter, and at a coin washer.
    float bayarAmount = 0;
    float bayarAmountAutoLaundry = 0;
    bool isDeliveryBasket = false;

private:
    void OnCreate() override;
    void OnStart() override;
    void ShowModelOfTier();
    void RefreshBuluObjects();

    std::vector<Ref<Entity>> numberCanvas;
    std::vector<Ref<Label>> numberText;
    std::vector<Ref<LaundryBasketPileVariantScript>> pileVariantList;
    Ref<LaundryBasketPileVariantScript> currPileVariant;
    /// By the tier of the upgrade for this size.
    std::vector<Ref<Entity>> basketModels;

    std::vector<Ref<Entity>> activeWhenBerbulu;
    Ref<Entity> particleBulu;
    Ref<ObstacleHealthIndicator> buluHealthBar;
    /// In ascending order.
    std::vector<LaundryBasketBuluThreshold> activeWhenBuluHealth;
    int buluMaxHealth = 0;
    int buluHealth = 0;

    Ref<Material> deliveryBasketMat;
    std::vector<LaundryBasketModelForDelivery> basketMesh;
};

} // namespace quellora
