#pragma once

#include "sdk/accounts/ui/presenter.h"
#include "sdk/core/tasks.h"

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace quellora::velkor {

/// The answer to a request for the right to read the device's pictures.
enum class GalleryPermission { Denied, Granted, ShouldAsk };

/// The desktop's gallery picker: a list of the PNG and JPEG pictures in the player's pictures folder and in the
/// game's own albums, of which the player picks one or none. Made on the SDK's panel on first use.
class PicturePickerDialogPresenter final : public Presenter<EmptyModel> {
public:
    using Picked = std::function<void(std::optional<std::filesystem::path>)>;

    /// Whether a pick is under way.
    static bool IsBusy();
    /// The desktop asks no one: reading the player's own pictures is always allowed.
    static Task<GalleryPermission> RequestPermissionAsync();
    /// Shows the list; `picked` gets the chosen file, or nothing when the player cancels. `mimeType` "image/*" lists
    /// every picture. Returns the permission that the pick ran under.
    static GalleryPermission PickImage(const std::string& title, const std::string& mimeType, Picked picked);
    static PicturePickerDialogPresenter* Current();
    /// Where the pictures are looked for, in order; by default the pictures folder and the game's gallery.
    static std::vector<std::filesystem::path>& Folders();

    const std::vector<std::filesystem::path>& Pictures() const { return _pictures; }
    void Choose(std::size_t index);
    void Cancel();

private:
    bool CapturesInput() const override { return true; }
    void OnBack() override { Cancel(); }
    void OnCreate() override;
    void List(const std::string& title);
    void Finish(std::optional<std::filesystem::path> path);

    VelkorLogger _log{"PicturePickerDialogPresenter"};
    std::vector<std::filesystem::path> _pictures;
    Ref<Entity> _itemTemplate;
    Picked _picked;
};

} // namespace quellora::velkor
