#pragma once

#include "engine/ui/sprite.h"
#include "game/ui/localization/language_text.h"

namespace quellora {

class Image;

enum class PopUpWindowPageType { TextOnly, ImageOnly, TextandImage };

/// One page of a window.
struct PopUpWindowContent {
    void Describe(Fields& fields);

    PopUpWindowPageType pageType = PopUpWindowPageType::TextOnly;
    std::string contentStringID{};
    LanguageText::Substitutes contentSubText{};
    Sprite image{};
    /// The id of a picture, for a page without `image`.
    std::string spritePath{};
    /// In place of one picture: a few item pictures or icons side by side, with `figureLink` between them.
    std::vector<Sprite> figures{};
    Sprite figureLink{};
};

/// An authored set of pages. Every platform shows the mobile list.
struct PopUpWindowContentPerPlatform {
    void Describe(Fields& fields);
    const std::vector<PopUpWindowContent>& PopUpContent() const { return mobilePopUpContent; }
    /// For the owner's CheckContent.
    void CheckIds(const Object& owner) const;

    bool allPagesNeedToBeSeenToClose = false;
    std::vector<PopUpWindowContent> mobilePopUpContent;
};

/// The widget that shows one page, in one of three layouts.
class PopUpWindowPageScript final : public Component {
public:
    void Describe(Fields& fields) override;
    void SetUI(const PopUpWindowContent& content);

private:
    void ShowFigures(const PopUpWindowContent& content);

    /// Indexed by PopUpWindowPageType.
    std::vector<Ref<Entity>> panels;
    std::vector<Ref<LanguageText>> texts;
    std::vector<Ref<Image>> images;
    Ref<Entity> figureRow;
    /// Each lies on a plate, its parent.
    std::vector<Ref<Image>> figureSlots;
    std::vector<Ref<Image>> figureLinks;
    /// Pictures keep their own colours.
    Color figureIconColor;
};

/// Page widgets of which one shows at a time. Pages beyond the number of widgets are left out.
struct PopUpPager {
    void Describe(Fields& fields);
    /// Fills the widgets and turns to the first page.
    void Show(const std::vector<PopUpWindowContent>& contents);
    /// Wraps at both ends.
    void Turn(bool isNext);

    int currPopUpPageIdx = 0;
    int popUpPageLength = 0;

private:
    void ShowCurrentPage();

    std::vector<Ref<PopUpWindowPageScript>> popUpWindowPages;
    Ref<Entity> popUpWindowPageNavBtns;
};

} // namespace quellora
