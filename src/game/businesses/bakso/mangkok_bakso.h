#pragma once

#include "engine/scene/component.h"
#include "game/businesses/bakso/bakso_ingredient.h"
#include "game/items/item_properties.h"

#include <functional>

namespace quellora {

class BuildItem;

/// Flies a model along an eased arc, with a call as it sets out and one as it lands.
class BaksoVisualAnimator final : public Component {
public:
    void Describe(Fields& fields) override;

    /// A flight under way is replaced.
    void AnimateItem(Vec3 start, Vec3 end, float heigh, Entity* item, float duration, std::function<void()> onComplete,
                     std::function<void()> onStart);
    /// Drops the flight where it is, without its landing call.
    void StopAnimating() { _isAnimating = false; }
    bool IsAnimating() const { return _isAnimating; }

    /// The easing by its number, as the stock flights count them.
    int moveEaseType = 0;

private:
    void OnUpdate() override;

    float _moveDuration = 0;
    float _heigh = 0;
    float _timer = 0;
    Ref<Entity> _objectToMove;
    Vec3 _itemPosition{0};
    Vec3 _shelfPosition{0};
    std::function<void()> _onComplete;
    bool _isAnimating = false;
};

/// The bowl on the cart, which fills as the ingredients go in.
class MangkokBakso final : public Component {
public:
    static constexpr float ITEMTWEENDUR = 0.45f;
    static constexpr float MOVEHEIGHT = 0.45f;
    static constexpr float VISUAL_DURATION = 0.75f;
    static constexpr int maxSambal = 3;
    /// Between the first meatball's landing and the second's setting out.
    static constexpr float kSecondBaksoDelay = 0.15f;

    void Describe(Fields& fields) override;

    bool IsBaksoFinish() const { return _hasBakso && _hasKecap && _hasKuah && _hasMicin; }
    bool IsMandatoryIngredientAdded() const { return _hasKuah; }
    bool HasIngredient(BaksoIngredient ingredient) const;
    int SambalCount() const { return _sambalCount; }

    /// Also stops the meatballs in flight.
    void ResetMangkok();
    void AddIngredient(BaksoIngredient ingredient);
    void AddKuah();
    void AddBakso();
    void AddKecap();
    void AddMicin();
    void AddSambal();
    static Vec3 CalculateSambalScale(int count) { return Vec3(float(count) / float(maxSambal)); }
    /// Puts the bowl into the selected hand slot, with its sambal count.
    void TakeMangkok();

    Ref<BuildItem> baksoPickable;
    BaksoIngredient mandatoryIngredient = BaksoIngredient::Kuah;

private:
    void OnCreate() override;
    void ShowGrowing(Entity& model);
    void FlyBakso(int index, std::function<void()> onLanded);

    std::vector<Ref<Entity>> baksoVisual;
    Ref<Entity> kecapVisual;
    Ref<Entity> sambalVisual;
    Ref<Entity> micinVisual;
    Ref<Entity> kuahVisual;
    Ref<Entity> startingPos;
    Ref<BaksoVisualAnimator> baksoAnimator;

    Vec3 _kuahStartingPos{0, 0.015f, 0};
    Vec3 _kuahEndingPos{0, 0.125f, 0};
    /// Where each meatball lies in the bowl.
    std::vector<Vec3> baksoRestPos;
    int _sambalCount = 0;
    bool _hasKecap = false;
    bool _hasKuah = false;
    bool _hasMicin = false;
    bool _hasBakso = false;
};

/// The bowl in the hand, which a customer takes. Its properties are the sambal count: "2".
class BaksoMangkokPickableScript final : public Component, public IItemProperties {
public:
    void Describe(Fields& fields) override;

    std::string GetItemProperties() override;
    void SetItemProperties(const std::string& text) override;
    void SetVisual();
    static Vec3 CalculateSambalScale(int count) { return MangkokBakso::CalculateSambalScale(count); }

    Ref<Entity> sambalVisual;
    int sambalAmt = 0;
};

} // namespace quellora
