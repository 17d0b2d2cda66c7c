/*
 * Runs the printing room: it switches on the printer of the current upgrade tier, carries the
 * cartridge count through saves and upgrades, and keeps the pictures of printed shirts by id. Once
 * GameManager is ready, an unlocked room activates its printer and listens for upgrades, while a
 * locked one listens for its unlock first. Printed shirts take an id from NextTextureId, register
 * their picture under it, and later find it again through GetTempTexture.
 */
#include "game/businesses/shirts/shirt_printing_system.h"

#include <set>

#include "engine/base/strings.h"
#include "engine/render/material.h"
#include "engine/scene/scene.h"
#include "game/businesses/shirts/shirt_printer_machine_script.h"
#include "game/businesses/shirts/shirt_printing_pickable_script.h"
#include "game/core/game_manager.h"
#include "game/core/utility/generic_area_boundary_script.h"
#include "game/items/inventory/inventory_manager.h"
#include "game/items/item_data.h"
#include "game/progression/upgrades/laundry_upgrade_manager.h"
#include "game/save/offline_data_manager.h"

namespace quellora {
namespace {

constexpr auto kFeature = LaundryFeatureIDEnum::PrintingBaju;

} // namespace

REGISTER_COMPONENT(ShirtPrintingSystem);

void ShirtPrintingColorContainer::Describe(Fields& fields) {
    fields.Value("colorEnum", colorEnum);
    fields.Value("mat", mat);
    fields.Value("uiShirtColor", uiShirtColor);
}

void ShirtPrintingSystem::Describe(Fields& fields) {
    fields.Required("custWaitingBoundary", custWaitingBoundary);
    fields.Value("printerMachine", printerMachine);
    fields.Value("shirtColors", shirtColors);
    fields.Required("shirtGambarMaterial", shirtGambarMaterial);
    fields.Required("shirtPickableBuildItem", shirtPickableBuildItem);
}

void ShirtPrintingSystem::OnCreate() {
    SceneInstance::OnCreate();
    tempTextureList.clear();
    GameManager::WaitUntilInitialize(this, [this] { OnSaveHandedOut(); });
}

void ShirtPrintingSystem::OnDestroy() {
    SceneInstance::OnDestroy();
    if (auto* upgrades = LaundryUpgradeManager::Existing()) {
        upgrades->OnFeatureUnlocked.Remove(this);
        upgrades->OnFeatureUpgraded.Remove(this);
    }
}

void ShirtPrintingSystem::OnSaveHandedOut() {
    // The tier's printer has to be active before Load below, because Load writes the count to
    // whatever currPrinterMachine returns at that moment.
    if (IsUnlocked()) {
        UnlockPrinting(true);
    } else if (auto* upgrades = LaundryUpgradeManager::Existing()) {
        upgrades->OnFeatureUnlocked.Add(this, &ShirtPrintingSystem::CheckForUnlockedFeature);
    }
    if (auto* store = OfflineDataManager::Existing()) Load(store->slot.shirtPrinterInkCartridgeAmt);
}

bool ShirtPrintingSystem::IsUnlocked() const {
    auto* upgrades = LaundryUpgradeManager::Existing();
    return upgrades && upgrades->IsFeatureUnlocked(kFeature);
}

ShirtPrinterMachineScript* ShirtPrintingSystem::currPrinterMachine() const {
    for (const Ref<ShirtPrinterMachineScript>& printer : printerMachine)
        if (printer && printer->GetEntity()->IsActive()) return printer.Get();
    // With no printer active, as can be the case in a locked room, Save and Load still reach the
    // first one. Only slot 0 is tried, so an empty slot there gives null even when later slots are
    // filled.
    return printerMachine.empty() || !printerMachine[0] ? nullptr : printerMachine[0].Get();
}

Material* ShirtPrintingSystem::GetShirtColorMaterial(ShirtPrintingShirtColorEnum color) const {
    for (const ShirtPrintingColorContainer& container : shirtColors)
        if (container.colorEnum == color) return container.mat ? container.mat.Get() : nullptr;
    return nullptr;
}

Color ShirtPrintingSystem::GetUiShirtColor(ShirtPrintingShirtColorEnum color) const {
    for (const ShirtPrintingColorContainer& container : shirtColors)
        if (container.colorEnum == color) return container.uiShirtColor;
    return Color::White();
}

Color ShirtPrintingSystem::GetShirtInventoryIconColor(const ItemDataRuntime& slot) const {
    // Reads the format that ShirtPrintingPickableScript writes, so the order of parts must match:
    // "41230|2|5" takes its colour from the last part, 5. Working from the text, it also finds the
    // colour of a shirt whose picture is gone.
    const std::vector<std::string> fields = Split(slot.ItemProperties, "|");
    if (fields.size() < 3) return Color::White();
    const std::optional<int> color = ParseInt(fields[2]);
    return color ? GetUiShirtColor(static_cast<ShirtPrintingShirtColorEnum>(*color)) : Color::White();
}

// An id already in the list is not replaced: the older entry comes first and stays the one that
// GetTempTexture finds. Callers therefore need an id from NextTextureId.
void ShirtPrintingSystem::CreateTempTexture(int id, TexturePtr tex) { tempTextureList.push_back({id, std::move(tex)}); }

TexturePtr ShirtPrintingSystem::GetTempTexture(int id) const {
    for (const ShirtPrintingTempTextureContainer& container : tempTextureList)
        if (container.id == id) return container.tex;
    return nullptr;
}

void ShirtPrintingSystem::RemoveTempTexture(int id) {
    const auto found =
        std::find_if(tempTextureList.begin(), tempTextureList.end(),
                     [id](const ShirtPrintingTempTextureContainer& container) { return container.id == id; });
    if (found != tempTextureList.end()) tempTextureList.erase(found);
}

void ShirtPrintingSystem::ClearTempTextureList() { tempTextureList = {}; }

// Gathers the ids in use from the registered pictures, the shirts in the scene and the inventory
// slots, then counts on from the last id given out. Registered pictures alone would not do, since
// a stored shirt keeps its id after its picture is gone.
int ShirtPrintingSystem::NextTextureId() {
    std::set<int> held;
    for (const ShirtPrintingTempTextureContainer& container : tempTextureList) held.insert(container.id);
    for (ShirtPrintingPickableScript* shirt : FindComponents<ShirtPrintingPickableScript>(true))
        held.insert(shirt->texId);
    if (auto* inventory = InventoryManager::Existing()) {
        for (InventoryTypeEnum type :
             {InventoryTypeEnum::Hand, InventoryTypeEnum::GlobalBag, InventoryTypeEnum::QuestBag}) {
            for (const ItemDataRuntime& slot : inventory->GetListInventory(type)) {
                if (slot.IsEmpty() || slot.ItemData.Get() != shirtPickableBuildItem.Get()) continue;
                if (std::optional<int> id = ParseInt(Split(slot.ItemProperties, "|")[0])) held.insert(*id);
            }
        }
    }
    do {
        // Wraps to 1 instead of overflowing, so 0, the texId of a shirt that was never printed, is
        // not handed out. With 1 and 2 held and a count of 0, the loop passes both and returns 3.
        lastTextureId = lastTextureId == std::numeric_limits<int>::max() ? 1 : lastTextureId + 1;
    } while (held.contains(lastTextureId));
    return lastTextureId;
}

void ShirtPrintingSystem::UnlockPrinting(bool /*unlockedAtLoad*/) {
    ActivateMachinePrinting();
    if (auto* upgrades = LaundryUpgradeManager::Existing())
        upgrades->OnFeatureUpgraded.Add(this, &ShirtPrintingSystem::CheckForUpgradedFeature);
}

void ShirtPrintingSystem::ActivateMachinePrinting() {
    auto* upgrades = LaundryUpgradeManager::Existing();
    const LaundryUpgradeFeatureContainer* feature = upgrades ? upgrades->GetFeature(kFeature) : nullptr;
    if (!feature) return;
    // Tiers count from zero as list positions: tier 1 switches on printerMachine[1] and switches
    // off the others. A tier past the end of the list leaves them all off.
    for (size_t i = 0; i < printerMachine.size(); ++i)
        if (printerMachine[i]) printerMachine[i]->GetEntity()->SetActive(static_cast<int>(i) == feature->currTier);
}

void ShirtPrintingSystem::CheckForUnlockedFeature(LaundryFeatureIDEnum featureId) {
    if (featureId != kFeature) return;
    UnlockPrinting(false);
    if (auto* upgrades = LaundryUpgradeManager::Existing()) upgrades->OnFeatureUnlocked.Remove(this);
}

void ShirtPrintingSystem::CheckForUpgradedFeature(LaundryFeatureIDEnum featureId) {
    if (featureId != kFeature) return;
    auto* upgrades = LaundryUpgradeManager::Existing();
    const LaundryUpgradeFeatureContainer* feature = upgrades ? upgrades->GetFeature(kFeature) : nullptr;
    if (!feature) return;
    const int tier = feature->currTier;
    // The new tier is a different machine with its own count, so the old one's is copied over: at
    // tier 2, printerMachine[2] takes the amount of printerMachine[1]. Tier 0 has no machine below
    // it to copy from.
    if (tier > 0 && tier < std::ssize(printerMachine) && printerMachine[tier - 1] && printerMachine[tier])
        printerMachine[tier]->currCartridgeAmt = printerMachine[tier - 1]->currCartridgeAmt;
    ActivateMachinePrinting();
}

int ShirtPrintingSystem::Save() const {
    const ShirtPrinterMachineScript* printer = currPrinterMachine();
    return printer ? printer->currCartridgeAmt : 0;
}

void ShirtPrintingSystem::Load(int cartridgeAmt) {
    if (ShirtPrinterMachineScript* printer = currPrinterMachine()) printer->currCartridgeAmt = cartridgeAmt;
}

} // namespace quellora
