#pragma once

namespace quellora {

class GameManager;
class OfflineDataManager;

/// Gives every system of the scene its part of the loaded save. Later steps rely on earlier ones, so the order
/// matters; a system that the scene lacks is skipped.
void HandOverSave(const OfflineDataManager& store, GameManager& game);

} // namespace quellora
