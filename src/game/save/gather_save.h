#pragma once

namespace quellora {

class OfflineDataManager;
struct PlayerData_Storage_Per_Slot;

// Both need a scene that has received its save. What belongs to an absent system keeps its saved value.

/// Pulls the state of every system into the store.
void GatherSystems(OfflineDataManager& store);
/// Copies the few numbers that every write refreshes: wallets, experience, time and health.
void GatherGeneral(PlayerData_Storage_Per_Slot& slot);

} // namespace quellora
