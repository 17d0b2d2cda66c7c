/*
 * Animates the laundry on a table during staff work by showing one randomly chosen piece at a
 * time. Enabling the randomizer picks the first piece, and a timer then picks the next. The
 * sprites come from the basket currently at the linked folding or ironing table.
 */
#include "engine/base/random.h"
#include "engine/render/effects/sprite_renderer.h"
#include "game/laundry/minigames/table/clothes_minigame.h"
#include "game/laundry/tables/folding_table_script.h"
#include "game/laundry/tables/ironing_table_script.h"

namespace quellora {

/// A piece of laundry lying on a table.
class ClothesObjectVisual final : public Component {
public:
    void Describe(Fields& fields) override {
        fields.Value("unfodled", unfodled);
        fields.Value("folded", folded);
    }

    void SetSprite(const ClothesVisual& visual) {
        // Either renderer may be absent, so a piece can show just one of the two forms.
        if (unfodled) unfodled->sprite = visual.unfolded.GetTexture();
        if (folded) folded->sprite = visual.folded.GetTexture();
    }

private:
    Ref<SpriteRenderer> unfodled;
    Ref<SpriteRenderer> folded;
};

/// Shows one piece of the current basket after another, while a staff member works at the table.
class FoldingIroningTableShirtRandomizer final : public Component {
public:
    void Describe(Fields& fields) override {
        fields.Value("foldingTable", foldingTable);
        fields.Value("ironingTable", ironingTable);
        fields.Required("shirtList", shirtList);
        fields.Value("activeShirtDur", activeShirtDur);
    }

private:
    void OnEnable() override { ChooseShirt(); }

    void OnUpdate() override {
        timer += Time().Delta();
        if (timer >= activeShirtDur) ChooseShirt();
    }

    void ChooseShirt() {
        // Restarts from zero and drops any overrun: with a duration of 1, a change at 1.02 seconds
        // still gives the next piece its full second.
        timer = 0;
        for (Entity* shirt : shirtList) shirt->SetActive(false);
        // The same piece may come up twice in a row. The result is used unchecked, so the list
        // must not be empty.
        Entity* shirt = Random().Pick(shirtList);
        auto* visual = shirt->Get<ClothesObjectVisual>();
        // Without a folding table the ironing table is used unchecked, so one of them must be
        // linked.
        const auto* basket = foldingTable ? foldingTable->CurrBasketScript() : ironingTable->CurrBasketScript();
        // Without a basket the piece is still shown, with the sprite it had before.
        if (visual && basket) {
            const std::vector<ClothesVisual> clothes = ClothesMinigame::ClothesOf(*basket);
            visual->SetSprite(Random().Pick(clothes));
        }
        // Shown after its sprite is set, so the previous clothing does not flash up.
        shirt->SetActive(true);
    }

    /// One of the two is set.
    Ref<FoldingTableScript> foldingTable;
    Ref<IroningTableScript> ironingTable;
    std::vector<Ref<Entity>> shirtList;
    float activeShirtDur = 1;
    float timer = 0;
};

REGISTER_COMPONENT(ClothesObjectVisual);
REGISTER_COMPONENT(FoldingIroningTableShirtRandomizer);

} // namespace quellora
