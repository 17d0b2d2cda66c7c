#pragma once

namespace quellora {

/// What the bakso cart keeps in stock. Stored as its number.
///
/// Micin, KecapManis and Bakso go into every bowl once; Sambal is the topping, from none to three spoons; Kuah is the
/// broth, which goes in first.
enum class BaksoIngredient { Micin, KecapManis, Sambal, Kuah, Bakso, Undefined };

} // namespace quellora
