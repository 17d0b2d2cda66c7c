/*
 * Lists the parts of a confirmation by name, so that authored data can fill them, and marks only
 * the two texts as required.
 */
#include "game/ui/windows/ui_single_pop_up_confirmation.h"

#include "engine/ui/button.h"
#include "game/ui/localization/language_text.h"

namespace quellora {

REGISTER_COMPONENT(UISinglePopUpConfirmationWithoutTitle);

void UISinglePopUpConfirmationWithoutTitle::Describe(Fields& fields) {
    fields.Required("descText", descText);
    fields.Required("priceText", priceText);
    fields.Value("OKButton", OKButton);
    fields.Value("CancelButton", CancelButton);
}

} // namespace quellora
