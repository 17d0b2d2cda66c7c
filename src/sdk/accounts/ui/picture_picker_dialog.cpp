/*
 * Lets the player pick one picture through a single dialog that is made on first use and then
 * reused. PickImage stores the callback, has List fill the rows from the folders, and shows the
 * dialog. A row leads to Choose, and the cancel button or going back leads to Cancel; both end in
 * Finish, which hides the dialog and hands over the answer. The rows know their pictures by index,
 * so the rows and _pictures must change together.
 */
#include "sdk/accounts/ui/picture_picker_dialog.h"

#include "engine/platform/gallery.h"
#include "engine/scene/entity.h"
#include "engine/scene/templates.h"
#include "engine/ui/button.h"
#include "engine/ui/label.h"
#include "sdk/accounts/ui/ui_document.h"
#include "sdk/accounts/ui/ui_factory.h"
#include "sdk/accounts/ui/visual_element.h"
#include "sdk/core/velkor.h"

#include <algorithm>
#include <system_error>

namespace quellora::velkor {
namespace {

// The Ref tests as null once the dialog has been destroyed, and the next PickImage then makes a
// new one.
Ref<PicturePickerDialogPresenter>& Made() {
    static Ref<PicturePickerDialogPresenter> made;
    return made;
}

// A presenter doesn't own its model, so this one is static to outlive the dialog.
EmptyModel& DialogModel() {
    static EmptyModel model;
    return model;
}

/// The pictures of a folder and of the folders directly inside it, as the gallery keeps one folder an album.
std::vector<std::filesystem::path> PicturesUnder(const std::filesystem::path& folder) {
    std::vector<std::filesystem::path> found = ListPictures(folder);
    // With an error code, a folder that is missing or can't be read yields no albums instead of
    // throwing.
    std::error_code error;
    std::vector<std::filesystem::path> albums;
    for (std::filesystem::directory_iterator it(folder, error), end; !error && it != end; it.increment(error)) {
        if (it->is_directory(error)) albums.push_back(it->path());
    }
    // Directory iteration has no set order; sorting keeps the albums in the same order from one
    // pick to the next.
    std::sort(albums.begin(), albums.end());
    for (const std::filesystem::path& album : albums) {
        for (std::filesystem::path& picture : ListPictures(album)) found.push_back(std::move(picture));
    }
    return found;
}

} // namespace

// Hands out the list itself: a change to it takes effect at the next pick, when List reads it
// again.
std::vector<std::filesystem::path>& PicturePickerDialogPresenter::Folders() {
    static std::vector<std::filesystem::path> folders{StandardPicturesPath(), Gallery().Folder()};
    return folders;
}

PicturePickerDialogPresenter* PicturePickerDialogPresenter::Current() { return Made().Get(); }

bool PicturePickerDialogPresenter::IsBusy() { return Made() && Made()->Visible(); }

Task<GalleryPermission> PicturePickerDialogPresenter::RequestPermissionAsync() { co_return GalleryPermission::Granted; }

// There is room for one callback: a new pick replaces whatever _picked holds, and IsBusy tells a
// caller beforehand whether a pick is open.
GalleryPermission PicturePickerDialogPresenter::PickImage(const std::string& title, const std::string& mimeType,
                                                          Picked picked) {
    if (!Made()) {
        auto* dialog = Velkor::Instance().UI().Create<PicturePickerDialogPresenter>(&DialogModel());
        // Over the screen that asks for it.
        dialog->Document()->SetSortingOrder(1);
        Made() = Ref<PicturePickerDialogPresenter>(dialog);
    }
    PicturePickerDialogPresenter& dialog = *Made();
    dialog._log.Debug("picking one picture of " + mimeType, "PickImage");
    dialog._picked = std::move(picked);
    // The rows are made before the dialog shows, because showing it searches the view for the
    // first widget to focus.
    dialog.List(title);
    dialog.SetVisible(true);
    return GalleryPermission::Granted;
}

void PicturePickerDialogPresenter::OnCreate() {
    panelVE = Query(View(), "Panel");
    if (Entity* cancel = Query(View(), "CancelButton", "Button")) {
        cancel->Get<Button>()->onClick.Add(this, [this] { Cancel(); });
    }
}

void PicturePickerDialogPresenter::List(const std::string& title) {
    if (!title.empty()) {
        if (Entity* label = Query(View(), "TitleLbl", "Label")) label->Get<Label>()->SetText(title);
    }
    _pictures.clear();
    for (const std::filesystem::path& folder : Folders()) {
        for (std::filesystem::path& picture : PicturesUnder(folder)) {
            // Folders may overlap: with both P and P/game in the list, P/game/a.png turns up twice
            // and is kept once, at its first place. Paths are compared as written, without
            // resolving links.
            if (std::find(_pictures.begin(), _pictures.end(), picture) == _pictures.end()) {
                _pictures.push_back(std::move(picture));
            }
        }
    }
    Entity* list = Query(View(), "PictureList");
    Entity* rows = list ? Query(list, "Content") : nullptr;
    if (!rows) return;
    // The old rows must go, as their handlers hold indexes into the previous list.
    for (Entity* child : rows->Children()) child->Destroy();
    if (!_itemTemplate) _itemTemplate = LoadTemplate("sdk/views/PictureItem");
    // If the template could not be loaded, no rows are made, though _pictures stays filled.
    for (std::size_t i = 0; _itemTemplate && i < _pictures.size(); ++i) {
        Entity* row = Instantiate(_itemTemplate.Get(), rows);
        if (Entity* name = Query(row, "FileName", "Label"))
            name->Get<Label>()->SetText(_pictures[i].filename().string());
        // The index is captured by value; it stays right because _pictures changes only in List,
        // which also remakes the rows.
        row->Get<Button>()->onClick.Add(this, [this, i] { Choose(i); });
    }
    if (Entity* empty = Query(View(), "EmptyLbl")) {
        _pictures.empty() ? RemoveClass(empty, "hide") : AddClass(empty, "hide");
    }
}

void PicturePickerDialogPresenter::Choose(std::size_t index) {
    // Callers outside can pass any index. With three pictures, index 3 is ignored and the dialog
    // stays open.
    if (index >= _pictures.size()) return;
    _log.Debug("clicking picture " + _pictures[index].filename().string(), "Choose");
    Finish(_pictures[index]);
}

void PicturePickerDialogPresenter::Cancel() {
    _log.Debug("clicking cancel", "Cancel");
    Finish(std::nullopt);
}

// The dialog is hidden before the callback runs, so IsBusy is already false inside it. The
// callback is moved out and the member emptied first, so it may start another pick without that
// pick's callback being wiped, and a second Finish calls nothing. The path comes by value, so
// refilling _pictures doesn't touch it.
void PicturePickerDialogPresenter::Finish(std::optional<std::filesystem::path> path) {
    SetVisible(false);
    Picked picked = std::move(_picked);
    _picked = nullptr;
    if (picked) picked(std::move(path));
}

REGISTER_COMPONENT(PicturePickerDialogPresenter);

} // namespace quellora::velkor
