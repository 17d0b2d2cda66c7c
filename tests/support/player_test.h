/*
 * Fixture that loads the main scene, places the player beside a clear patch of floor and gives
 * tests short ways to hand over, spawn and count items. The static accessors look their object up
 * at each call, so they can be used again after a restart.
 */
#pragma once

#include "bake/yaml/yaml_reader.h"
#include "game/core/data_manager.h"
#include "game/items/item_data.h"
#include "game/items/placement/object_placer.h"
#include "game/items/world/pickables_script.h"
#include "game/items/world/placed_object_storage.h"
#include "game/player/hands/pickup_place_script.h"
#include "game/save/offline_data_manager.h"
#include "support/game_test.h"

namespace quellora {

/// The whole game, with the player standing empty-handed in the living room.
class PlayerTest : public GameTest {
protected:
    void SetUp() override {
        Start();
        // Stands 1.6 to the side, which leaves the free spot itself open for whatever a test puts
        // there.
        player.Teleport(FreeFloor() + Vec3(1.6f, 0, 0));
        player.Wait(0.3f);
    }

    // Goes through Start and not SetUp, so the player is not moved back to the free floor
    // afterwards.
    void SaveAndRestart() {
        OfflineDataManager::Instance()->SaveAllData();
        Start();
    }

    static PickupPlaceScript& Hand() { return *PickupPlaceScript::Existing(); }
    static ObjectPlacer& Placer() { return *Hand().objPlacerScript; }
    static BuildItem* Item(std::string_view id) { return DataManager::Instance()->GetBuildItemData(id); }
    /// With nothing within a metre.
    static Vec3 FreeFloor() { return Find("Home").TransformPoint({1, 0, -2}); }

    /// Puts a new item into the hand, and waits until it is up.
    Entity* Give(std::string_view id) {
        Hand().PutInHand(Item(id));
        player.Wait(0.4f);
        return Hand().GetCurrHeldItem();
    }

    // The position is set after building, so it replaces one given in the YAML.
    static Entity* Spawn(std::string_view yaml, Vec3 position) {
        Entity* entity = BuildEntity(ReadYaml(yaml, "test"));
        entity->SetPosition(position);
        return entity;
    }

    // Compares item data by pointer, so it relies on the data manager giving the same object for
    // the same id.
    static int CountInWorld(std::string_view id) {
        int count = 0;
        for (const PickablesScript* item : PlacedObjectStorage::Instance()->AllItems())
            count += item->itemToPlace == Item(id);
        return count;
    }

private:
    void Start() {
        StartInMainScene();
        player.Wait(0.5f);
    }
};

} // namespace quellora
