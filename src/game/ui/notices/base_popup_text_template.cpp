/*
 * Fills a pop-up text from a request, with the template's defaults for what is unset, and then
 * picks the animation. SetData chooses between coming in and taking over the hold; the derived
 * kind animates, and asks InvokeOnAnimationHoldComplete before it leaves.
 */
#include "game/ui/notices/base_popup_text_template.h"

#include "engine/ui/image.h"

namespace quellora {

void BasePopupTextTemplate::Describe(Fields& fields) {
    fields.Required("popupText", popupText);
    fields.Required("iconImage", iconImage);
    fields.Required("popupBackground", popupBackground);
    fields.Value("defaultTextColor", defaultTextColor);
    fields.Value("defaultBackgroundSprite", defaultBackgroundSprite);
    fields.Value("defaultDurationHold", defaultDurationHold);
    fields.Value("defaultSFXPopup", defaultSFXPopup);
    fields.Value("isAbleToChangeOnHold", isAbleToChangeOnHold);
    fields.Value("durationSameTextMultiplier", durationSameTextMultiplier);
    fields.Value("onAnimateComplete", onAnimateComplete);
}

void BasePopupTextTemplate::SetData(PopupTextData data) {
    const bool takesOverHold = isAbleToChangeOnHold && IsPopupStillAnimating;
    // Has to be compared before the old request is overwritten below. Only the ID counts, so the
    // same text with other substitutes is still the same.
    const bool isSameText = _currData.stringID == data.stringID;
    _currData = std::move(data);

    popupText->SetStringIDText(_currData.stringID, _currData.listSubtituteText);
    // An alpha of 0 means that no colour was given, so a fully transparent text cannot be
    // requested.
    popupText->SetColor(_currData.textColor.a != 0 ? _currData.textColor : defaultTextColor);
    iconImage->SetSprite(_currData.iconSprite);
    popupBackground->SetSprite(_currData.backgroundSprite ? _currData.backgroundSprite : defaultBackgroundSprite);

    // Zero takes the default as well as the unset -1.
    _durationHoldUsed = _currData.durationHold > 0 ? _currData.durationHold : defaultDurationHold;
    // With the default values, repeating a text that is still up holds it for 2 * 0.5 = 1 second.
    if (takesOverHold && isSameText) _durationHoldUsed *= durationSameTextMultiplier;
    takesOverHold ? AnimateHold() : AnimateIn();
}

bool BasePopupTextTemplate::InvokeOnAnimationHoldComplete() {
    // A copy, since a handler may replace the handlers.
    const auto handlers = onAnimateHoldComplete;
    // Stops at the first handler that refuses, so those after it are not asked. With no handlers
    // the hold may end.
    return std::ranges::all_of(handlers, [this](const auto& mayEnd) { return mayEnd(*this); });
}

} // namespace quellora
