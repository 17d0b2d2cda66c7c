#pragma once

#include "support/shop_books.h"

#include <map>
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

    /// Items, orders and a sign that is bought. Each is one, whatever it is made of.
    int belongings = 0;
    int others = 0;
    /// Pieces of stock on display, bought by the box and sold one by one.
    int stock = 0;
    /// The others by name, so that a growth can be told.
    std::map<std::string, int> named;

    /// The names of those others that are more than in `earlier`, with the count of each.
    std::string GrownSince(const Census& earlier) const;

private:
    void CountBelow(const Entity& parent);
};

} // namespace quellora
