/*
 * Writes a box's state as text, reads it back, and trims a freshly filled box to the saved count.
 */
#include "game/retail/products/stock_box_properties.h"

#include "engine/base/strings.h"
#include "engine/scene/entity.h"

#include <fmt/format.h>

namespace quellora {
namespace {

std::optional<bool> ReadFlag(std::string field) {
    field = ToLower(field);
    if (field == "true") return true;
    if (field == "false") return false;
    return std::nullopt;
}

} // namespace

// An open box with 6 units becomes FALSE|TRUE|6.
std::string WriteStockBoxProperties(bool isEmpty, bool isOpen, int count) {
    return fmt::format("{}|{}|{}", isEmpty ? "TRUE" : "FALSE", isOpen ? "TRUE" : "FALSE", count);
}

std::optional<StockBoxProperties> ReadStockBoxProperties(const std::string& text) {
    if (text.empty()) return std::nullopt;
    const std::vector<std::string> fields = Split(text, "|");
    if (fields.size() < 3) return std::nullopt;
    const std::optional<bool> empty = ReadFlag(fields[0]);
    const std::optional<bool> open = ReadFlag(fields[1]);
    const std::optional<int> count = ParseInt(fields[2]);
    // One unreadable field rejects the whole text. Fields after the third are ignored, and a
    // negative count becomes 0.
    if (!empty || !open || !count) return std::nullopt;
    return StockBoxProperties{.isEmpty = *empty, .isOpen = *open, .count = std::max(*count, 0)};
}

// Only removes units, from the front, and never adds any: 8 units with a saved count of 5 lose the
// first 3, while a saved 10 changes nothing. The empty flag outranks the count.
void KeepStockItems(Entity& root, std::vector<Ref<Entity>>& itemContent, const StockBoxProperties& properties) {
    std::vector<Entity*> items = root.Children();
    const int total = static_cast<int>(items.size());
    const int remove = properties.isEmpty ? total : total - properties.count;
    for (int i = 0; i < remove && i < total; ++i) {
        std::erase_if(itemContent, [item = items[i]](const Ref<Entity>& held) { return held.Get() == item; });
        // Off the box at once, so that its count is right in this frame.
        items[i]->SetParent(nullptr, true);
        items[i]->Destroy();
    }
}

} // namespace quellora
