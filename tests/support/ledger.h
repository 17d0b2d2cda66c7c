#pragma once

#include "support/shop_books.h"

#include <string>

namespace quellora {

// Beside the books: the save and the town, checked night after night.

/// The first slot as stored, without the time it was written.
std::string StoredGameWithoutItsStamp();
/// Fails with the neighbourhood of the first letter at which the two saves differ.
void ExpectSameSave(const std::string& before, const std::string& after);

/// The town's live objects, active or not. Screens are left out, since they make their rows when first opened.
struct Census {
    Census();

    /// Items and orders. Each is one, whatever it is made of.
    int belongings = 0;
    int others = 0;

private:
    void CountBelow(const Entity& parent);
};

} // namespace quellora
