#pragma once

#include "engine/ui/label.h"
#include "game/ui/localization/language_follower.h"

namespace quellora {

/// A placeholder, matched literally, and what replaces it.
struct SubstituteText {
    /// Makes what replaces the placeholder in the language that the label is drawn in.
    using Compose = std::function<std::string(Language)>;

    SubstituteText() = default;
    SubstituteText(std::string keyText, std::string actualText)
        : KeyText(std::move(keyText)), ActualText(std::move(actualText)) {}
    /// For what is itself made of texts, such as a list of item names: the label draws it again in each language.
    SubstituteText(std::string keyText, Compose composeText)
        : KeyText(std::move(keyText)), composeText(std::move(composeText)) {}
    /// The text of a string id, in the label's language.
    static SubstituteText Localized(std::string keyText, std::string stringID);

    void Describe(Fields& fields);
    std::string Text(Language language) const { return composeText ? composeText(language) : ActualText; }

    std::string KeyText;
    std::string ActualText;
    Compose composeText;
};

/// A copied label keeps what its placeholders are made of.
template <>
struct Codec<SubstituteText> {
    static void Read(SubstituteText& value, const Data& data, ReadContext& context) {
        FieldsOf(value).Read(data, context);
    }
    static Data Write(const SubstituteText& value) { return FieldsOf(value).Write(); }
    static void Copy(SubstituteText& to, const SubstituteText& from, const Remap&) { to = from; }
};

/// A label that shows the text of a string id and follows the language. Without an id it is an ordinary label.
class LanguageText final : public Label {
public:
    using Substitutes = std::vector<SubstituteText>;

    void Describe(Fields& fields) override;
    void CheckContent() override;

    const std::string& StringID() const { return _stringID; }
    /// Renders at once, with the placeholders, prefix and postfix that it has.
    void SetStringID(std::string stringID);
    /// `SetStringIDText("price", {{"{value}", amount}, {"{item}", name}})`, or `{{"{value}", amount}}` for one.
    LanguageText& SetStringIDText(std::string stringID, Substitutes listSubText = {}, std::string prefix = {},
                                  std::string postfix = {});
    /// A template, so that a braced list always means the overload above.
    LanguageText& SetStringIDText(std::string stringID, const std::same_as<SubstituteText> auto& subText,
                                  std::string prefix = {}, std::string postfix = {}) {
        return SetStringIDText(std::move(stringID), Substitutes{subText}, std::move(prefix), std::move(postfix));
    }
    /// Shows this text as it is, from now on in every language.
    void SetLiteral(std::string literal);

    LanguageText& SetListSubText(Substitutes listSubText, std::string prefix = {}, std::string postfix = {},
                                 bool refreshText = true);
    LanguageText& SetSubText(SubstituteText subText, std::string prefix = {}, std::string postfix = {},
                             bool refreshText = true);
    /// These two replace what was there.
    LanguageText& AddPrefixString(std::string prefix, bool refreshText = true);
    LanguageText& AddPostfixString(std::string postfix, bool refreshText = true);
    LanguageText& ClearPrePostfixString(bool refreshText = true);

    void ChangeLanguage(Language lang);

    /// Where each of the non-overlapping occurrences starts.
    static std::vector<int> AllIndexesOf(std::string_view str, std::string_view searchString);

private:
    void OnEnable() override;
    void OnDisable() override;
    void OnFieldsChanged() override;
    LanguageText& Refresh(bool refreshText = true);
    void FollowLanguage();

    std::string _stringID;
    Substitutes ListSubstituteText;
    std::string prefixString;
    std::string postfixString;

    LanguageFollower follower;
};

} // namespace quellora
