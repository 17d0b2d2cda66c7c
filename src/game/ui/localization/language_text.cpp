/*
 * Renders a label from a string id and renders it again when the language changes. The setters
 * store an id, placeholders, prefix and postfix, then go through Refresh to ChangeLanguage, which
 * builds the final text. The follower calls ChangeLanguage too, so both routes give the same
 * result. An empty id switches this off and leaves a plain label.
 */
#include "game/ui/localization/language_text.h"

#include "engine/base/strings.h"
#include "game/save/offline_data_manager.h"
#include "game/ui/localization/input_token.h"
#include "game/ui/localization/language_library_manager.h"

namespace quellora {

SubstituteText SubstituteText::Localized(std::string keyText, std::string stringID) {
    // The id is captured rather than its text, so each rendering looks it up in the language being
    // drawn.
    return {std::move(keyText), [stringID = std::move(stringID)](Language language) {
                return LanguageLibraryManager::GetText(stringID, language);
            }};
}

// composeText is a function and has no field here, so reading and writing carry plain text only.
// Codec's Copy assigns the whole value and thereby keeps it.
void SubstituteText::Describe(Fields& fields) {
    fields.Required("KeyText", KeyText);
    fields.Value("ActualText", ActualText);
}

REGISTER_COMPONENT(LanguageText);

void LanguageText::Describe(Fields& fields) {
    Label::Describe(fields);
    fields.Value("_stringID", _stringID);
    fields.Value("ListSubstituteText", ListSubstituteText);
    fields.Value("prefixString", prefixString);
    fields.Value("postfixString", postfixString);
    fields.Operation("SetStringID", &LanguageText::SetStringID);
}

void LanguageText::CheckContent() {
    Label::CheckContent();
    LanguageLibraryManager::CheckId(_stringID, *this);
}

void LanguageText::OnEnable() { FollowLanguage(); }

void LanguageText::OnDisable() { follower.Stop(); }

void LanguageText::OnFieldsChanged() {
    Label::OnFieldsChanged();
    Refresh();
}

void LanguageText::FollowLanguage() {
    // Without an id there is nothing to follow, and no reason to bring the save store into being.
    if (_stringID.empty() || !IsActiveAndEnabled()) return;
    follower.Start(*this, [this](Language lang) { ChangeLanguage(lang); });
}

void LanguageText::SetStringID(std::string stringID) {
    _stringID = std::move(stringID);
    Refresh();
    // A label enabled without an id was not following yet, so it starts here. An inactive one
    // waits for OnEnable.
    FollowLanguage();
}

LanguageText& LanguageText::SetStringIDText(std::string stringID, Substitutes listSubText, std::string prefix,
                                            std::string postfix) {
    // Passes false to hold back rendering, or the old id would be drawn once with the new
    // placeholders.
    SetListSubText(std::move(listSubText), std::move(prefix), std::move(postfix), false);
    SetStringID(std::move(stringID));
    return *this;
}

void LanguageText::SetLiteral(std::string literal) {
    // With the id gone, later language changes return early in ChangeLanguage and leave the
    // literal alone.
    _stringID.clear();
    SetText(std::move(literal));
}

LanguageText& LanguageText::SetListSubText(Substitutes listSubText, std::string prefix, std::string postfix,
                                           bool refreshText) {
    ListSubstituteText = std::move(listSubText);
    prefixString = std::move(prefix);
    postfixString = std::move(postfix);
    return Refresh(refreshText);
}

LanguageText& LanguageText::SetSubText(SubstituteText subText, std::string prefix, std::string postfix,
                                       bool refreshText) {
    return SetListSubText({std::move(subText)}, std::move(prefix), std::move(postfix), refreshText);
}

LanguageText& LanguageText::AddPrefixString(std::string prefix, bool refreshText) {
    prefixString = std::move(prefix);
    return Refresh(refreshText);
}

LanguageText& LanguageText::AddPostfixString(std::string postfix, bool refreshText) {
    postfixString = std::move(postfix);
    return Refresh(refreshText);
}

LanguageText& LanguageText::ClearPrePostfixString(bool refreshText) {
    prefixString.clear();
    postfixString.clear();
    return Refresh(refreshText);
}

LanguageText& LanguageText::Refresh(bool refreshText) {
    if (!refreshText || _stringID.empty()) return *this;
    if (const OfflineDataManager* store = OfflineDataManager::Instance()) ChangeLanguage(store->LanguageUsed());
    return *this;
}

void LanguageText::ChangeLanguage(Language lang) {
    if (_stringID.empty()) return;
    std::string rendered;
    // An unknown id shows the library's message alone, without placeholders, prefix or postfix.
    if (!LanguageLibraryManager::GetText(_stringID, rendered, lang)) return SetText(rendered);

    // Input tokens are resolved before substitution, so inserted text is never read as a token.
    rendered = ResolveInputToken(rendered);
    for (const SubstituteText& substitute : ListSubstituteText) {
        // Applied in list order, so a later placeholder also matches inside text that an earlier
        // one inserted: "{a}" with {a} as "{b}" and {b} as "Bo" ends as "Bo".
        rendered = ReplaceAll(rendered, substitute.KeyText, substitute.Text(lang));
    }
    SetText(prefixString + rendered + postfixString);
}

std::vector<int> LanguageText::AllIndexesOf(std::string_view str, std::string_view searchString) {
    std::vector<int> indexes;
    // An empty search would match at the same position forever, as the step below would be zero.
    if (searchString.empty()) return indexes;
    // Stepping by the full length skips overlaps: "aa" in "aaaa" gives 0 and 2.
    for (size_t at = str.find(searchString); at != str.npos; at = str.find(searchString, at + searchString.size())) {
        indexes.push_back(static_cast<int>(at));
    }
    return indexes;
}

} // namespace quellora
