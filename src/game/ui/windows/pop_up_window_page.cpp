/*
 * Fills pop-up pages from content records and lets the player turn them. PopUpPager::Show fills
 * every page it will use at once through SetUI, so Turn only changes which page is visible. SetUI
 * picks the panel for the page type, then sets text, picture and figures. Several kinds of missing
 * content leave a page's earlier values in place.
 */
#include "game/ui/windows/pop_up_window_page.h"

#include "engine/ui/image.h"
#include "game/ui/localization/language_library_manager.h"

namespace quellora {

REGISTER_COMPONENT(PopUpWindowPageScript);

void PopUpWindowContent::Describe(Fields& fields) {
    fields.Value("pageType", pageType);
    fields.Value("contentStringID", contentStringID);
    fields.Value("contentSubText", contentSubText);
    fields.Value("image", image);
    fields.Value("spritePath", spritePath);
    fields.Value("figures", figures);
    fields.Value("figureLink", figureLink);
}

void PopUpWindowContentPerPlatform::Describe(Fields& fields) {
    fields.Value("allPagesNeedToBeSeenToClose", allPagesNeedToBeSeenToClose);
    fields.Value("mobilePopUpContent", mobilePopUpContent);
}

void PopUpWindowContentPerPlatform::CheckIds(const Object& owner) const {
    // Only contentStringID is checked, not the values in contentSubText.
    for (const PopUpWindowContent& page : mobilePopUpContent)
        LanguageLibraryManager::CheckId(page.contentStringID, owner);
}

void PopUpWindowPageScript::Describe(Fields& fields) {
    fields.Required("panels", panels);
    fields.Value("texts", texts);
    fields.Value("images", images);
    fields.Required("figureRow", figureRow);
    fields.Value("figureSlots", figureSlots);
    fields.Value("figureLinks", figureLinks);
    fields.Value("figureIconColor", figureIconColor);
}

void PopUpWindowPageScript::SetUI(const PopUpWindowContent& content) {
    const Entity* panel = panels.at(static_cast<size_t>(content.pageType));
    // Compares entities rather than indices, so a panel listed under several page types stays on
    // for each of them.
    for (Entity* each : panels) each->SetActive(each == panel);
    if (!content.contentStringID.empty()) {
        for (LanguageText* text : texts) text->SetStringIDText(content.contentStringID, content.contentSubText);
    }
    if (content.pageType == PopUpWindowPageType::TextOnly) return;

    // A directly assigned image wins; the path is used only when there is none.
    const Sprite picture = content.image || content.spritePath.empty() ? content.image : Sprite(content.spritePath);
    // With figures but no picture, the images are emptied so that no earlier picture stays behind.
    // With neither, they keep the sprite they have.
    if (picture || !content.figures.empty()) {
        for (Image* image : images) image->SetSprite(picture);
    }
    ShowFigures(content);
}

void PopUpWindowPageScript::ShowFigures(const PopUpWindowContent& content) {
    figureRow->SetActive(!content.figures.empty());
    for (size_t index = 0; index < figureSlots.size(); ++index) {
        const Sprite figure = index < content.figures.size() ? content.figures[index] : Sprite();
        figureSlots[index]->GetEntity()->Parent()->SetActive(bool(figure));
        figureSlots[index]->SetSprite(figure);
        figureSlots[index]->SetColor(figure.IsIcon() ? figureIconColor : Color::White());
        // Link index - 1 sits before slot index, so there must be at least one link fewer than
        // slots. With two figures in four slots, link 0 gets the sprite and links 1 and 2 are
        // emptied.
        if (index > 0) figureLinks.at(index - 1)->SetSprite(figure ? content.figureLink : Sprite());
    }
}

void PopUpPager::Describe(Fields& fields) {
    fields.Required("popUpWindowPages", popUpWindowPages);
    fields.Required("popUpWindowPageNavBtns", popUpWindowPageNavBtns);
}

void PopUpPager::Show(const std::vector<PopUpWindowContent>& contents) {
    currPopUpPageIdx = 0;
    // Contents beyond the available pages are not shown: five contents with three pages give a
    // length of 3.
    popUpPageLength = static_cast<int>(std::min(contents.size(), popUpWindowPages.size()));
    ShowCurrentPage();
    popUpWindowPageNavBtns->SetActive(contents.size() > 1);
    for (int page = 0; page < popUpPageLength; ++page) popUpWindowPages[page]->SetUI(contents[page]);
}

void PopUpPager::Turn(bool isNext) {
    // The length is the divisor below, so zero has to leave here. Adding it lets a step back wrap:
    // from page 0 of 3, (0 + 3 - 1) % 3 gives 2.
    if (popUpPageLength == 0) return;
    currPopUpPageIdx = (currPopUpPageIdx + popUpPageLength + (isNext ? 1 : -1)) % popUpPageLength;
    ShowCurrentPage();
}

void PopUpPager::ShowCurrentPage() {
    // Goes through all pages, not just popUpPageLength, so that pages left from longer contents
    // are switched off.
    for (int page = 0; page < std::ssize(popUpWindowPages); ++page) {
        popUpWindowPages[page]->SetActive(page == currPopUpPageIdx);
    }
}

} // namespace quellora
