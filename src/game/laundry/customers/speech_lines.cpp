/*
 * Turns a remark, complaint or request into the list of text ids from which one line can be drawn.
 * Most lists come from Numbered, which builds the ids from a stem and a count, so the counts here
 * must match the texts that exist. Nothing is kept between calls; each call builds a new list.
 */
#include "game/laundry/customers/speech_lines.h"

#include "game/core/collections.h"

#include <fmt/format.h>

namespace quellora::SpeechLines {
namespace {

/// "stem-1" up to "stem-count".
Table Numbered(std::string_view stem, int count) {
    // Counting starts at 1 and includes `count`: the stem "customer-good-rating" with 2 gives
    // "customer-good-rating-1" and "customer-good-rating-2". A count of 0 gives an empty list.
    Table ids;
    for (int number = 1; number <= count; ++number) ids.push_back(fmt::format("{}-{}", stem, number));
    return ids;
}

} // namespace

bool IsPraise(PayRemark remark) {
    using enum PayRemark;
    // Whatever is not listed, None included, is no praise, so a new friendly remark needs an entry
    // here as well as a case in ForPay.
    return Contains(std::array{Good, ShopGood, VendingGood, BaksoSatisfied, ShirtSatisfied, ShoesGood}, remark);
}

Table ForPay(PayRemark remark) {
    using enum PayRemark;
    // None and any remark without a case end in the empty list, so a caller has to test for that
    // before drawing a line.
    switch (remark) {
    case Good: return Numbered("customer-good-rating", 10);
    case TooSlow: return Numbered("customer-bad-rating-slow", 5);
    case Fur: return Numbered("customer-bad-rating-bulu", 5);
    case DirtyFloor: return Numbered("customer-bad-rating-lantai-kotor", 5);
    case ShopGood: return Numbered("customer-shop-good-rating", 5);
    case ShopSlow: return Numbered("customer-shop-bad-rating-slow", 5);
    case VendingGood: return Numbered("customer-vm-good-rating", 5);
    case BaksoSatisfied: return Numbered("customer-bakso-satisfied", 5);
    case BaksoComplaint: return Numbered("customer-bakso-complaint", 5);
    case ShirtSatisfied: return Numbered("customer-custom-shirt-satisfied", 2);
    case ShirtWrong: return Numbered("customer-custom-shirt-complaint-salah-baju", 2);
    case ShirtSlow: return Numbered("customer-custom-shirt-complaint-kelamaan", 2);
    case Slipped: return Numbered("customer-complaint-kepleset", 2);
    case ShoesGood: return Numbered("customer-shoe-cleaning-good-rating", 5);
    case ShoesSlow:
        // Two remarks share the "slow" stem: 2, 4 and 5 belong here, 1 and 3 to the wrong colour.
        // Numbered would mix them, so the ids are written out.
        return {"customer-shoe-cleaning-bad-rating-slow-2", "customer-shoe-cleaning-bad-rating-slow-4",
                "customer-shoe-cleaning-bad-rating-slow-5"};
    case ShoesWrongColor:
        return {"customer-shoe-cleaning-bad-rating-slow-1", "customer-shoe-cleaning-bad-rating-slow-3"};
    default: return {};
    }
}

Table ForComplaint(Complaint complaint) {
    switch (complaint) {
    case Complaint::ItemUnavailable: return Numbered("customer-complaint-item-unavailable", 5);
    case Complaint::ItemExpensive: return Numbered("customer-complaint-item-expensive", 5);
    default: return {};
    }
}

Table ForShirtRequest(int gambarType) {
    // A plain number, so values outside 1 to 3 can arrive; 0, for example, gives an empty list.
    switch (gambarType) {
    case 1: return Numbered("cust-shirt-printing-request-lucu", 2);
    case 2: return Numbered("cust-shirt-printing-request-sedih", 2);
    case 3: return Numbered("cust-shirt-printing-request-keren", 2);
    default: return {};
    }
}

Table ForRide() { return Numbered("customer-coin-kuda-dialogue", 4); }

} // namespace quellora::SpeechLines
