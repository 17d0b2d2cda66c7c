#include "game/ui/windows/pop_up_window_page.h"

#include "engine/scene/templates.h"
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
    fields.Value("illustration", illustration);
}

void PopUpWindowContentPerPlatform::Describe(Fields& fields) {
    fields.Value("allPagesNeedToBeSeenToClose", allPagesNeedToBeSeenToClose);
    fields.Value("mobilePopUpContent", mobilePopUpContent);
}

void PopUpWindowContentPerPlatform::CheckIds(const Object& owner) const {
    for (const PopUpWindowContent& page : mobilePopUpContent) LanguageLibraryManager::CheckId(page.contentStringID, owner);
}

void PopUpWindowPageScript::Describe(Fields& fields) {
    fields.Required("panels", panels);
    fields.Value("texts", texts);
    fields.Value("images", images);
}

void PopUpWindowPageScript::SetUI(const PopUpWindowContent& content) {
    const Entity* panel = panels.at(static_cast<size_t>(content.pageType));
    for (Entity* each : panels) each->SetActive(each == panel);
    if (!content.contentStringID.empty()) {
        for (LanguageText* text : texts) text->SetStringIDText(content.contentStringID, content.contentSubText);
    }
    if (shownIllustration) shownIllustration->Destroy();
    if (content.pageType == PopUpWindowPageType::TextOnly) return;

    const Sprite picture = content.image || content.spritePath.empty() ? content.image : Sprite(content.spritePath);
    for (Image* image : images) {
        if (picture || content.illustration) image->SetSprite(picture);
        if (content.illustration && image->GetEntity()->IsChildOf(panel)) {
            shownIllustration = Instantiate(content.illustration.Get(), image->GetEntity());
        }
    }
}

void PopUpPager::Describe(Fields& fields) {
    fields.Required("popUpWindowPages", popUpWindowPages);
    fields.Required("popUpWindowPageNavBtns", popUpWindowPageNavBtns);
}

void PopUpPager::Show(const std::vector<PopUpWindowContent>& contents) {
    currPopUpPageIdx = 0;
    popUpPageLength = static_cast<int>(std::min(contents.size(), popUpWindowPages.size()));
    ShowCurrentPage();
    popUpWindowPageNavBtns->SetActive(contents.size() > 1);
    for (int page = 0; page < popUpPageLength; ++page) popUpWindowPages[page]->SetUI(contents[page]);
}

void PopUpPager::Turn(bool isNext) {
    if (popUpPageLength == 0) return;
    currPopUpPageIdx = (currPopUpPageIdx + popUpPageLength + (isNext ? 1 : -1)) % popUpPageLength;
    ShowCurrentPage();
}

void PopUpPager::ShowCurrentPage() {
    for (int page = 0; page < std::ssize(popUpWindowPages); ++page) {
        popUpWindowPages[page]->SetActive(page == currPopUpPageIdx);
    }
}

} // namespace quellora
