#pragma once

#include "game/core/scene_instance.h"
#include "game/save/records/item_records.h"

#include <unordered_map>

namespace quellora {

class BuildItem;
class GenericAreaBoundaryScript;
class PickablesScript;

/// Marks an item that content puts under the storage. From its first load on, the save has it instead.
class PickableObjInSceneScript final : public Component {
public:
    void Describe(Fields& fields) override { fields.Required("objId", objId); }

    std::string objId;
};

/// The parent of every item that stands or lies in the scene. It saves them, and brings them back a batch at a time.
class PlacedObjectStorage final : public SceneInstance<PlacedObjectStorage> {
public:
    using Records = std::vector<ItemGroundedWithPropertiesSaveData>;

    /// Runs the action once the saved items are back: inside the call if they are already.
    static void WaitUntilInitialize(const Object* owner, std::function<void()> action);

    void Describe(Fields& fields) override;

    /// Nothing while the stored list must be left alone.
    std::optional<ItemGroundedWithSceneName> SaveListGroundedItem() const;
    /// What a save would have given of the loaded items as each was put down, before play could move or change it.
    /// Nothing until they are all down.
    std::optional<ItemGroundedWithSceneName> PutDownListGroundedItem() const;
    void LoadListGroundedItem(Records records = {});
    /// Where the records would put their items down.
    std::vector<Vec3> PlacesOf(const Records& records) const;

    /// At any depth, active or not, without those that go when this frame ends.
    std::vector<PickablesScript*> AllItems() const;
    bool IsItemExists(const BuildItem* item) const;
    void EndShiftClearLaundryBaskets(const std::vector<Ref<BuildItem>>& basketBuildItems);
    void ResetAllUnplacedPickablesToDeliveryBox();
    bool ShouldShowPopUpWarning() const { return false; }
    bool ShowPopupErrorLoad() const { return showPopupErrorLoad; }
    /// Whether the saved items are still being brought back.
    bool IsLoading() const { return saveGroundObjInThisScene && !isFinishLoading; }

    Ref<Entity> objectParent;
    /// The shop's rooms. An item saved outside these and the home comes back in a crate; with none, all may stay.
    std::vector<Ref<GenericAreaBoundaryScript>> areasToSavePlacedObject;
    bool isFinishLoading = false;

private:
    void OnCreate() override;
    void OnStart() override;
    void OnUpdate() override;

    void TakeOverSceneItems();
    void LoadItem(const ItemGroundedWithPropertiesSaveData& record);
    void FinishLoading();
    bool IsInsideAnArea(Vec3 position) const;
    /// False when nothing can deliver it.
    static bool SendBackAsCrate(BuildItem& item, const std::string& properties);

    /// Apart from the others, which also tell where the shop's light switch rules.
    Ref<GenericAreaBoundaryScript> homeArea;
    bool saveGroundObjInThisScene = true;
    bool isStartLoading = false;
    bool showPopupErrorLoad = false;
    Event<> onFinishedLoading;
    std::vector<std::string> newSceneItemIds;
    Records listItemSaves;
    Records putDown;
    std::size_t idx = 0;
    /// Frames until the next batch.
    int spawnCounter = 0;

    /// A loaded item's pose as its record gave it and as it stood once made. Angles do not survive being turned into
    /// a rotation and back, so an item that has stayed where it was loaded is saved with its record's numbers.
    struct LoadedPose {
        const Entity* parent;
        Vec3 position;
        Quat rotation;
        Vec3 savedPosition;
        Vec3 savedEuler;
    };
    /// By entity id, which is never used twice.
    std::unordered_map<int, LoadedPose> loadedPoses;
};

} // namespace quellora
