#pragma once

#include <string>
#include <vector>

namespace quellora {

/// What a customer says while paying.
enum class PayRemark {
    None = -1,
    Good,
    TooSlow,
    Fur,
    DirtyFloor,
    ShopGood,
    ShopSlow,
    VendingGood,
    BaksoSatisfied,
    BaksoComplaint,
    ShirtSatisfied,
    ShirtWrong,
    ShirtSlow,
    Slipped,
    ShoesGood,
    ShoesSlow,
    ShoesWrongColor,
};

/// Why a shopper leaves without buying.
enum class Complaint { ItemUnavailable, ItemExpensive };

/// The text ids from which a customer's line is drawn.
namespace SpeechLines {

using Table = std::vector<std::string>;

bool IsPraise(PayRemark remark);
/// Each is empty for a value that has no lines.
Table ForPay(PayRemark remark);
Table ForComplaint(Complaint complaint);
/// 1 asks for a cute print, 2 for a sad and 3 for a cool one.
Table ForShirtRequest(int gambarType);
Table ForRide();

} // namespace SpeechLines
} // namespace quellora
