/*
 * Takes a picture from the gallery through the upload into the edit form, and loads pictures from
 * web addresses. Choosing one asks for permission, then opens the picker, whose callback starts
 * Upload; the address that comes back is kept in _newProfileUrl, and LoadImageFromUrl shows the
 * picture and enables saving. The coroutines hold a Ref to the presenter and test it after a wait
 * before they touch the screen. DownloadTexture2D and LoadImageFromUrl share FetchPicture and
 * differ in what they do on failure.
 */
#include "sdk/accounts/ui/user_center_presenter.h"

#include "engine/scene/entity.h"
#include "engine/ui/image.h"
#include "sdk/accounts/ui/email_dialogs.h"
#include "sdk/accounts/ui/picture_picker_dialog.h"
#include "sdk/accounts/ui/ui_utility.h"
#include "sdk/accounts/ui/visual_element.h"
#include "sdk/accounts/velkor_authentication_service.h"
#include "sdk/core/net/http_transport.h"

#include <fmt/format.h>

// The pictures: the avatar and the edit form's picture, picked from the gallery, uploaded and downloaded.

namespace quellora::velkor {

void UserCenterPresenter::SetPicture(const char* name, const Sprite& picture) {
    Entity* element = Query(View(), name);
    if (!element) return;
    if (Entity* shown = Query(element, "Picture")) {
        if (Image* image = shown->Get<Image>()) image->SetSprite(picture);
    }
    if (Entity* person = Query(element, "Person")) person->SetActive(!picture);
}

// An empty sprite is returned when the element, its "Picture" child or the image is missing.
Sprite UserCenterPresenter::PictureOf(const char* name) const {
    Entity* element = Query(View(), name);
    Entity* shown = element ? Query(element, "Picture") : nullptr;
    Image* image = shown ? shown->Get<Image>() : nullptr;
    return image ? image->GetSprite() : Sprite();
}

Task<void> UserCenterPresenter::ShowEditImage(Ref<UserCenterPresenter> self, std::string url) {
    TexturePtr picture = co_await DownloadTexture2D(url);
    if (!self) co_return;
    self->SetPicture("ProfileImage", picture ? Sprite(std::move(picture)) : self->_defaultAvatar);
}

void UserCenterPresenter::OnChangeProfile() {
    // A press while the picker is at work is dropped, so a second request does not start.
    if (PicturePickerDialogPresenter::IsBusy()) return;
    ::quellora::velkor::Detach(RequestPermissionAsynchronously(Ref<UserCenterPresenter>(this)));
}

Task<void> UserCenterPresenter::RequestPermissionAsynchronously(Ref<UserCenterPresenter> self) {
    const GalleryPermission permission = co_await PicturePickerDialogPresenter::RequestPermissionAsync();
    // Any answer other than Granted ends the request without a notice.
    if (!self || permission != GalleryPermission::Granted) co_return;
    self->PickImage();
}

void UserCenterPresenter::PickImage() {
    // The callback may come after the screen is gone, so it holds a Ref and not a bare pointer. An
    // empty path starts no upload.
    Ref<UserCenterPresenter> self(this);
    const GalleryPermission permission =
        PicturePickerDialogPresenter::PickImage("", "image/*", [self](std::optional<std::filesystem::path> path) {
            if (!self || !path) return;
            ::quellora::velkor::Detach(Upload(self, path->string()));
        });
    // Indexed by the value of GalleryPermission, so the names must keep that enumeration's order
    // and cover all its values.
    const char* names[] = {"Denied", "Granted", "ShouldAsk"};
    _log.Debug(std::string("Permission result: ") + names[static_cast<int>(permission)], "PickImage");
}

Task<void> UserCenterPresenter::FileUploader(std::string filePath) {
    return Upload(Ref<UserCenterPresenter>(this), std::move(filePath));
}

Task<void> UserCenterPresenter::Upload(Ref<UserCenterPresenter> self, std::string filePath) {
    // Fetched before the wait, while self is certain to be there.
    AuthUIController* model = self->Model;
    self->ShowButtonSpinner(true);
    std::exception_ptr failure;
    try {
        std::optional<std::string> url = co_await model->AuthService()->FileUploader(filePath);
        if (!self) co_return;
        // An upload that returns no address also empties _newProfileUrl, and no picture is loaded.
        self->_newProfileUrl = url;
        // Detached, so the spinner stops when the upload is done and does not wait for the picture
        // to be fetched back.
        if (url) ::quellora::velkor::Detach(LoadImageFromUrl(self, *url, true));
        self->ShowButtonSpinner(false);
    } catch (...) {
        failure = std::current_exception();
    }
    // If the screen is gone the failure is dropped without a notice, as there is no spinner left
    // to stop.
    if (!failure || !self) co_return;
    self->ShowButtonSpinner(false);
    model->ShowGeneralNotification(FailureMessage(failure), false, 3000);
}

namespace {

/// A picture from an address by a plain web request, without the SDK's headers, or why there is none.
struct FetchedPicture {
    std::optional<Bitmap> pixels;
    std::string failure;
};

Task<FetchedPicture> FetchPicture(std::string url) {
    HttpExchange request;
    request.url = std::move(url);
    const HttpOutcome outcome = co_await CurrentTransport().Send(std::move(request));
    FetchedPicture fetched;
    if (outcome.result != HttpOutcome::Result::Completed) {
        fetched.failure = outcome.error.empty() ? "connection error" : outcome.error;
    } else if (outcome.status >= 400) {
        fetched.failure = fmt::format("HTTP/1.1 {}", outcome.status);
    } else {
        const auto* bytes = reinterpret_cast<const std::uint8_t*>(outcome.body.data());
        // What the address answers is decoded here, never trusted as a picture.
        fetched.pixels = Bitmap::Decode(std::span(bytes, outcome.body.size()));
        if (!fetched.pixels) fetched.failure = "the answer is not a picture";
    }
    co_return fetched;
}

} // namespace

Task<TexturePtr> UserCenterPresenter::DownloadTexture2D(std::string url) {
    // This method is called without a presenter, so it cannot use _log and keeps a logger of its
    // own.
    static const VelkorLogger log("UserCenterPresenter");
    FetchedPicture fetched = co_await FetchPicture(url);
    if (fetched.pixels) co_return Texture::Create(std::move(*fetched.pixels), url);
    log.Error("error loading image from url: " + url + ", error: " + fetched.failure, "DownloadTexture2D");
    // Null tells the caller to show something else; ShowEditImage and Run take the default avatar.
    co_return nullptr;
}

Task<void> UserCenterPresenter::LoadImageFromUrl(Ref<UserCenterPresenter> self, std::string url, bool) {
    FetchedPicture fetched = co_await FetchPicture(url);
    if (!self) co_return;
    // On failure the form keeps the picture it had, and the save button is not touched.
    if (!fetched.pixels) {
        self->_log.Error("Error loading image from url: " + url + ", error: " + fetched.failure, "LoadImageFromUrl");
        co_return;
    }
    self->SetPicture("ProfileImage", Sprite(Texture::Create(std::move(*fetched.pixels), url)));
    UIUtility::UpdateButtonState(self->_saveButton.button(), true);
}

} // namespace quellora::velkor
