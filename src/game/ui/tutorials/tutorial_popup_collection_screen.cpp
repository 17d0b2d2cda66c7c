/*
 * Lists the explanations the player has received and shows the chosen one page by page. The first
 * opening creates a row for each entry of the manager's list, and later refreshes only show, hide
 * and reorder these rows. A click hands the row's entry to the screen, which displays it, marks it
 * read and refreshes the list. Rows keep no read state of their own but ask the entry, which looks
 * in the save slot.
 */
#include "game/ui/tutorials/tutorial_popup_collection_screen.h"

#include "game/player/input/input_manager.h"

namespace quellora {

REGISTER_COMPONENT(TutorialPopupCollectionGrid);
REGISTER_COMPONENT(TutorialPopupCollectionScreen);

void TutorialPopupCollectionGrid::Describe(Fields& fields) {
    fields.Required("nameText", nameText);
    fields.Required("selectedObject", selectedObject);
    fields.Value("notReadPanel", notReadPanel);
    fields.Value("hasReadPanel", hasReadPanel);
    fields.Operation("OnClickBtnOpen", &TutorialPopupCollectionGrid::OnClickBtnOpen);
}

// Must run before the row is clicked or refreshed, since both use what is set here. The entry is
// copied.
void TutorialPopupCollectionGrid::SetContent(const OneTimePopUpContent& entry, TutorialPopupCollectionScreen* owner) {
    content = entry;
    screen = owner;
    nameText->SetStringID(content.TitleStringID());
}

// SetRightPanel switches off the marker of the row chosen before, so it has to run before
// SetSelectedPanel names this one. Activating the marker last also keeps it on when the same row
// is clicked twice.
void TutorialPopupCollectionGrid::OnClickBtnOpen() {
    screen->SetRightPanel(content);
    screen->SetSelectedPanel(selectedObject);
    selectedObject->SetActive(true);
}

// A row whose explanation has not been received is hidden and not removed, so a later refresh can
// bring it out.
void TutorialPopupCollectionGrid::RefreshUI() {
    SetActive(content.HasPopupShown() || content.IsPopupNotRead());
    SetHasReadState(content.HasPopupShown());
}

void TutorialPopupCollectionGrid::SetHasReadState(bool read) {
    for (Entity* panel : hasReadPanel) panel->SetActive(read);
    for (Entity* panel : notReadPanel) panel->SetActive(!read);
    // A topic that was read steps back behind those that wait.
    nameText->SetColor(Color::White().WithAlpha(read ? 0.4f : 1));
}

void TutorialPopupCollectionScreen::Describe(Fields& fields) {
    UIScreen::Describe(fields);
    fields.Required("gridTemplate", gridTemplate);
    fields.Required("gridParent", gridParent);
    fields.Required("titleTutorial", titleTutorial);
    fields.Required("pageText", pageText);
    fields.Required("rightPanel", rightPanel);
    fields.Required("noSelecetedPanel", noSelecetedPanel);
    fields.Value("emptyListObjects", emptyListObjects);
    pager.Describe(fields);
    fields.Operation("NavigatePopUpContentPage", &TutorialPopupCollectionScreen::NavigatePopUpContentPage);
}

void TutorialPopupCollectionScreen::OpenMenu() {
    UIScreen::OpenMenu();
    // std::exchange returns the old value, so the rows are created on the first opening only. The
    // refresh runs each time, as explanations may have arrived in between.
    if (!std::exchange(hasInit, true)) CreateRows();
    RefreshGrids();
}

void TutorialPopupCollectionScreen::CreateRows() {
    const auto* tutorials = OneTimePopUpManagers::Existing();
    if (!tutorials) return;
    for (const OneTimePopUpContent& entry : tutorials->popupsList) {
        initializedGrids.emplace_back(Instantiate(gridTemplate, gridParent.Get()))->SetContent(entry, this);
    }
}

// Puts unread rows first and keeps the manager's order within both groups. Sending each row to the
// end in turn restores that order, then unread rows take the places from 0 up. With A, B, C, D and
// B and D unread, B to 0 gives B A C D and D to 1 gives B D A C.
void TutorialPopupCollectionScreen::RefreshGrids() {
    for (auto& row : initializedGrids) row->GetEntity()->SetAsLastSibling();
    int unreadRows = 0;
    bool anyListed = false;
    for (auto& row : initializedGrids) {
        row->RefreshUI();
        anyListed = anyListed || row->GetEntity()->IsActiveSelf();
        if (row->IsUnread()) row->GetEntity()->SetSiblingIndex(unreadRows++);
    }
    emptyListObjects.ActivateDeactivateObjects(!anyListed);
}

void TutorialPopupCollectionScreen::SetRightPanel(const OneTimePopUpContent& content) {
    // Nothing is selected until the first click.
    if (selectedObj) selectedObj->SetActive(false);
    noSelecetedPanel->SetActive(false);
    rightPanel->SetActive(true);
    titleTutorial->SetStringID(content.TitleStringID());
    pager.Show(content.popupContent.PopUpContent());
    WritePageNumber();
    // Must come before the refresh, or the row would still be listed as unread.
    content.MarkRead();
    RefreshGrids();
}

void TutorialPopupCollectionScreen::OnUpdate() {
    const InputManager* input = InputManager::Instance();
    if (!input) return;
    // Returning here lets left win when both are pressed in one frame, so at most one page is
    // turned.
    if (input->navigateLeftAction->WasPressedThisFrame()) return NavigatePopUpContentPage(false);
    if (input->navigateRightAction->WasPressedThisFrame()) NavigatePopUpContentPage(true);
}

void TutorialPopupCollectionScreen::NavigatePopUpContentPage(bool isNext) {
    // Until a topic is chosen there are no pages to turn.
    if (noSelecetedPanel->IsActiveSelf()) return;
    pager.Turn(isNext);
    WritePageNumber();
}

void TutorialPopupCollectionScreen::WritePageNumber() {
    // The index counts from 0, so the first of three pages reads "1 / 3".
    pageText->SetText(fmt::format("{0} / {1}", pager.currPopUpPageIdx + 1, pager.popUpPageLength));
}

} // namespace quellora
