#pragma once

#include "game/core/objects_to_activate_deactivate.h"
#include "game/ui/screens/ui_screen.h"
#include "game/ui/tutorials/one_time_pop_up_managers.h"

namespace quellora {

class TutorialPopupCollectionScreen;

/// One row of the collection. It is hidden until its explanation has been received.
class TutorialPopupCollectionGrid final : public Component {
public:
    void Describe(Fields& fields) override;

    void SetContent(const OneTimePopUpContent& entry, TutorialPopupCollectionScreen* owner);
    void OnClickBtnOpen();
    void RefreshUI();
    void SetHasReadState(bool read);
    bool IsUnread() const { return !content.HasPopupShown() && content.IsPopupNotRead(); }

private:
    Ref<LanguageText> nameText;
    Ref<Entity> selectedObject;
    std::vector<Ref<Entity>> notReadPanel;
    std::vector<Ref<Entity>> hasReadPanel;
    OneTimePopUpContent content;
    Ref<TutorialPopupCollectionScreen> screen;
};

/// Lists the explanations that the player has received, unread ones first, and shows their pages again.
class TutorialPopupCollectionScreen final : public UIScreen {
public:
    void Describe(Fields& fields) override;
    void OpenMenu() override;

    /// Shows the entry's pages, which counts as reading it.
    void SetRightPanel(const OneTimePopUpContent& content);
    void NavigatePopUpContentPage(bool isNext);
    void RefreshGrids();
    void SetSelectedPanel(Entity* mark) { selectedObj = mark; }

private:
    void OnUpdate() override;
    void CreateRows();
    void WritePageNumber();

    Ref<TutorialPopupCollectionGrid> gridTemplate;
    Ref<Entity> gridParent;
    Ref<LanguageText> titleTutorial;
    Ref<Label> pageText;
    Ref<Entity> rightPanel;
    Ref<Entity> noSelecetedPanel;
    /// The first list shows while no topic is listed yet, the second once one is.
    ObjectsToActivateDeactivate emptyListObjects;
    PopUpPager pager;

    std::vector<Ref<TutorialPopupCollectionGrid>> initializedGrids;
    Ref<Entity> selectedObj;
    bool hasInit = false;
};

} // namespace quellora
