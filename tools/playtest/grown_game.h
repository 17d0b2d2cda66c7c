#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace quellora {

/// The lists of a stored game that the game gives back entry for entry, however long they grow: placed items, orders,
/// bills, painted surfaces, chests and flags. Lists of one entry per quest, hire or machine are not among them.
const std::vector<std::string_view>& ListsKeptWhole();

/// The stored game with the entries of each of those lists repeated until its text is at least `factor` times as long;
/// of the orders, those still on their way.
std::string GrownGame(std::string_view slot, double factor);

} // namespace quellora
