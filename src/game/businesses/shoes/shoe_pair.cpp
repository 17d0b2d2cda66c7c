/*
 * Turns a pair of shoes into a four-part string and back, and keeps the number on its note in step
 * with custNum.
 */
#include "game/businesses/shoes/shoe_pair.h"

#include "engine/base/strings.h"
#include "engine/ui/label.h"

namespace quellora {

REGISTER_COMPONENT(ShoePair);

void ShoePair::Describe(Fields& fields) {
    fields.Value("shoeType", shoeType);
    fields.Value("custNum", custNum);
    fields.Value("stickyNote", stickyNote);
    fields.Value("numberCanvas", numberCanvas);
    fields.Value("numberText", numberText);
}

std::string ShoePair::GetItemProperties() {
    return fmt::format("{}|{}|{}|{}", custNum, static_cast<int>(shoeType), static_cast<int>(state),
                       IsWrongColor ? "True" : "False");
}

// Reads the string that GetItemProperties writes: "3|2|1|True" gives number 3, type 2, Clean and a
// wrong polish. Fewer than four parts change nothing. An unreadable number keeps the old custNum,
// while an unreadable type or state becomes 0, which for the state is Dirty.
void ShoePair::SetItemProperties(const std::string& itemProperties) {
    if (itemProperties.empty()) return;
    const std::vector<std::string> parts = Split(itemProperties, "|");
    if (parts.size() < 4) return;
    custNum = ParseInt(parts[0]).value_or(custNum);
    shoeType = static_cast<ShoeType>(ParseInt(parts[1]).value_or(0));
    state = static_cast<ShoeState>(ParseInt(parts[2]).value_or(0));
    IsWrongColor = EqualsIgnoreCase(parts[3], "true");
    SetCustNum(custNum);
}

void ShoePair::SetCustNum(int num) {
    custNum = num;
    // The number is stored even when negative, so GetItemProperties still writes it. 0 counts as a
    // number and is shown.
    if (num < 0) return DisableNote();
    if (numberText) numberText->SetText(std::to_string(num));
}

void ShoePair::DisableNote() {
    if (stickyNote) stickyNote->SetActive(false);
    if (numberCanvas) numberCanvas->SetActive(false);
}

void ShoePair::InitShoe() {
    state = ShoeState::Dirty;
    SetCustNum(custNum);
}

} // namespace quellora
