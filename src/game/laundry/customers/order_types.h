#pragma once

// What the customers of the side businesses ask for. The values are stored in item properties.
namespace quellora {

enum class ShirtPrintingShirtSizeEnum { None, Small, Med, Large, XtraLarge };
enum class ShirtPrintingShirtColorEnum { None, Red, Green, Blue, Yellow, White, Black, Purple };
enum class ShoeType { None, WhiteShoe, BlackShoe };

} // namespace quellora
