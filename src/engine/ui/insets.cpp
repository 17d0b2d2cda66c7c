/*
 * Reads insets from a short list of numbers and writes them back as four.
 */
#include "engine/ui/insets.h"

namespace quellora {

void Codec<Insets>::Read(Insets& insets, const Data& data, ReadContext& context) {
    std::vector<float> numbers;
    Codec<std::vector<float>>::Read(numbers, data, context);
    const size_t count = numbers.size();
    if (count != 1 && count != 2 && count != 4) return context.Problem(data, "expected one, two or four numbers");
    // For [12, 4], indices 2 and 3 wrap to 0 and 1: right is 12, bottom 4.
    insets = {numbers[0], numbers[1 % count], numbers[2 % count], numbers[3 % count]};
}

Data Codec<Insets>::Write(const Insets& insets) {
    return Codec<Vec4>::Write({insets.left, insets.top, insets.right, insets.bottom});
}

} // namespace quellora
