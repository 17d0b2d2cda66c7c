#pragma once

#include "engine/base/object.h"

#include <optional>
#include <string>
#include <vector>

namespace quellora {

class Entity;

/// What a box of stock writes of itself: "empty|open|count", the flags as "TRUE" or "FALSE".
struct StockBoxProperties {
    bool isEmpty = false;
    bool isOpen = false;
    /// Never below none.
    int count = 0;
};

std::string WriteStockBoxProperties(bool isEmpty, bool isOpen, int count);
/// None for a text that is short or that does not read; a box then stays as it is.
std::optional<StockBoxProperties> ReadStockBoxProperties(const std::string& text);
/// Destroys the first items under `root` so that `count` remain, or all of them for an empty box.
void KeepStockItems(Entity& root, std::vector<Ref<Entity>>& itemContent, const StockBoxProperties& properties);

} // namespace quellora
