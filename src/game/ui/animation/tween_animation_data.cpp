/*
 * Maps the easing names in animation records to the engine's curves, and binds the record's fields
 * to their content names.
 */
#include "game/ui/animation/tween_animation_data.h"

namespace quellora {

// The rest of the name after the prefix is looked up in Ease, so easeOutSine becomes OutSine.
// Names without the prefix, such as pingPong, and names that Ease lacks give Linear. The value
// punch has no prefix and is handled first.
Ease ToEase(TweenEaseType type) {
    constexpr std::string_view kPrefix = "ease";
    if (type == TweenEaseType::punch) return Ease::Punch;
    const std::string_view name = EnumName(type);
    if (!name.starts_with(kPrefix)) return Ease::Linear;
    return ParseEnum<Ease>(name.substr(kPrefix.size())).value_or(Ease::Linear);
}

void TweenAnimationData::Describe(Fields& fields) {
    fields.Value("AnimationTypeEnum", AnimationTypeEnum);
    fields.Value("ValueFromUsedEnum", ValueFromUsedEnum);
    fields.Value("ValueFrom", ValueFrom);
    fields.Value("ValueToUsedEnum", ValueToUsedEnum);
    fields.Value("IsAddValueFrom", IsAddValueFrom);
    fields.Value("ValueTo", ValueTo);
    fields.Value("ChangeBackToOrigValue", ChangeBackToOrigValue);
    fields.Value("StartDelay", StartDelay);
    fields.Value("Duration", Duration);
    fields.Value("IgnoreTimeScale", IgnoreTimeScale);
    fields.Value("Easing", Easing);
}

} // namespace quellora
