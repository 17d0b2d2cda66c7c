#pragma once

namespace quellora {

/// How far a basket has come. Saved by number.
enum class LaundryBasketStateEnum { Dirty, Washed, Dried, Folded, Ironed, FoldedIroned };

} // namespace quellora
