#pragma once

#include "engine/ui/label.h"
#include "game/ui/localization/language_follower.h"

namespace quellora {

/// A placeholder, matched literally, and what replaces it.
struct SubstituteText {
    SubstituteText() = default;
    SubstituteText(std::string keyText, std::string actualText)
        : KeyText(std::move(keyText)), ActualText(std::move(actualText)) {}

    void Describe(Fields& fields);

    std::string KeyText;
    std::string ActualText;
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
