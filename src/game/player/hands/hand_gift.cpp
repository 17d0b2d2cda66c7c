#include "engine/scene/component.h"
#include "engine/scene/templates.h"
#include "game/items/item_data.h"
#include "game/player/hands/pickup_place_script.h"
#include "game/ui/notices/notices.h"

namespace quellora {

/// A gift that content hands over by calling `Give`: copies of an item beside what is in hand, where a number key takes
/// one up, and what finds no room there into the bag. What finds no room at all is not given.
class HandGift final : public Component {
public:
    void Describe(Fields& fields) override {
        fields.Required("item", item);
        fields.Value("amount", amount);
        fields.Value("showPopUpWhenAdd", showPopUpWhenAdd);
        fields.Operation("Give", &HandGift::Give);
    }

    void Give() {
        const int given = amount - PickupPlaceScript::StowBesideInUse(item.Get(), amount);
        if (showPopUpWhenAdd && given > 0) ShowObtained(item->ItemSprite(), static_cast<float>(given));
    }

private:
    Ref<BuildItem> item;
    int amount = 1;
    bool showPopUpWhenAdd = true;
};

REGISTER_COMPONENT(HandGift);

} // namespace quellora
