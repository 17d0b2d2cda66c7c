/*
 * Lets the player buy or pick up a tool by interacting with it. ToolsManager does the buying or
 * giving, and the ownership that results decides whether the object disappears. Tool()
 * dereferences the lookup, so toolType must be in the manager's list.
 */
#include "game/core/game_manager.h"
#include "game/items/item_data.h"
#include "game/items/tools/tools_manager.h"
#include "game/player/interaction/trigger_event_base_class.h"
#include "game/ui/notices/notices.h"

namespace quellora {

/// A tool on a shop's display, or one lying about that is taken for nothing. It is gone once the player owns it.
class ToolForSale final : public TriggerEventBaseClass {
public:
    void Describe(Fields& fields) override {
        TriggerEventBaseClass::Describe(fields);
        fields.Required("toolType", toolType);
        fields.Value("isFound", isFound);
    }

    std::optional<InteractionPrice> ShownPrice() const override {
        if (isFound) return std::nullopt;
        // The first tier's price is the right one, since a tool on offer is not owned yet.
        const ItemPrice& price = Tool().tiers.front().unlockPrice;
        return InteractionPrice{price.BuyPrice(), price.moneyType};
    }

private:
    void OnStart() override {
        TriggerEventBaseClass::OnStart();
        // Ownership is known only once the game has initialised.
        GameManager::WaitUntilInitialize(this, [this] { SetActive(!Tool().IsOwned()); });
    }

    void OnExecute() override {
        if (isFound) {
            ToolsManager::Instance()->GiveTool(toolType);
        } else {
            ToolsManager::Instance()->UnlockTool(toolType);
        }
        // UnlockTool returns nothing, so a refused purchase shows only in the tool still not being
        // owned; the object then stays on display.
        if (!Tool().IsOwned()) return;
        ShowObtained(Tool().GetCurrTool()->ItemSprite());
        ShowNotice("popup-tool-bought");
        SetActive(false);
    }

    const ToolsContainerClass& Tool() const { return *ToolsManager::Instance()->GetToolContainer(toolType); }

    ToolTypeEnum toolType{};
    bool isFound = false;
};

REGISTER_COMPONENT(ToolForSale);

} // namespace quellora
