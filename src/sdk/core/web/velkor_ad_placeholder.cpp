#include "sdk/core/web/velkor_ad_placeholder.h"

#include "engine/base/content.h"
#include "engine/scene/entity.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "sdk/accounts/ui/visual_element.h"
#include "sdk/core/net/http_transport.h"
#include "sdk/core/velkor_config.h"

#include <fmt/format.h>
#include <span>
#include <stdexcept>

namespace quellora::velkor {
namespace {

// The formats whose pools are filled at creation. One left out would have an empty pool, and its
// pictures would come from the fallback host.
constexpr std::array kTypes = {AdPlaceholderType::Interstitial, AdPlaceholderType::Rewarded,
                               AdPlaceholderType::RewardedInterstitial, AdPlaceholderType::Banner};
/// The packaged pictures' folder; each picture's id is this, the format's folder and its name.
constexpr std::string_view kResourceFolder = "sdk/VelkorAdPlaceholder/";
// Much longer than the screen's own ten seconds, so an answer may come after the screen has
// closed.
constexpr double kRemoteTimeoutSeconds = 60;

/// Game seconds, so that a paused game does not close the placeholder.
constexpr double kTimeoutSeconds = VelkorAdPlaceholder::PLACEHOLDER_TIMEOUT_MS / 1000.0;

} // namespace

const char* ToString(AdPlaceholderType type) {
    switch (type) {
    case AdPlaceholderType::Interstitial: return "Interstitial";
    case AdPlaceholderType::Rewarded: return "Rewarded";
    case AdPlaceholderType::RewardedInterstitial: return "RewardedInterstitial";
    case AdPlaceholderType::Banner: return "Banner";
    }
    // Unlike the folder and address lookups below, which throw, this gives a text for any value,
    // as log lines need.
    return "Unknown";
}

PlaceholderAssetSource* PlaceholderAssetSource::_instance = nullptr;
std::mt19937 PlaceholderAssetSource::random;

// `_instance` is set by the component's `OnCreate`, not here, so adding the component has to run
// `OnCreate` before the return.
PlaceholderAssetSource* PlaceholderAssetSource::Instance() {
    if (!_instance) {
        Entity* holder = Entity::Create("PlaceholderAssetSource");
        holder->KeepAcrossScenes();
        holder->Add<PlaceholderAssetSource>();
    }
    return _instance;
}

// These names are part of the packaged pictures' ids, so a change here needs the folders renamed
// as well.
std::string PlaceholderAssetSource::GetFolderName(AdPlaceholderType type) {
    switch (type) {
    case AdPlaceholderType::Interstitial: return "interstitial";
    case AdPlaceholderType::Rewarded: return "rewarded";
    case AdPlaceholderType::RewardedInterstitial: return "rewardedinterstitial";
    case AdPlaceholderType::Banner: return "banner";
    }
    throw std::out_of_range("type");
}

std::string PlaceholderAssetSource::GetRemoteUrl(AdPlaceholderType type) {
    // Read on each call, so a changed host applies from the next load.
    const std::string& host = VelkorHosts::Current().fallbackPictures;
    switch (type) {
    case AdPlaceholderType::Interstitial: return host + "/ads/InterstitialFallback.png";
    case AdPlaceholderType::Rewarded: return host + "/ads/RewardedFallback.png";
    case AdPlaceholderType::RewardedInterstitial: return host + "/ads/RewardedInterstitialFallback.png";
    case AdPlaceholderType::Banner: return host + "/ads/BannerFallback.png";
    }
    throw std::out_of_range("type");
}

void PlaceholderAssetSource::OnCreate() {
    _instance = this;
    const std::vector<std::string> pictures = Content().List(".png");
    for (const AdPlaceholderType type : kTypes) {
        const std::string folder = GetFolderName(type);
        // The closing slash matters: without it the prefix for "rewarded" would also match the
        // files in "rewardedinterstitial".
        const std::string prefix = std::string(kResourceFolder) + folder + "/";
        std::vector<std::string>& pool = resourcePools[type];
        for (const std::string& file : pictures) {
            // Cuts the four characters of ".png", so "banner/one.png" is kept as "banner/one", the
            // form that `Texture::Load` is given later.
            if (file.starts_with(prefix)) pool.push_back(file.substr(0, file.size() - 4));
        }
        _log.Debug(fmt::format("[AdPlaceholder] Loaded {} local assets for {} in folder '{}'", pool.size(),
                               ToString(type), folder),
                   "LoadResourcePools");
    }
}

void PlaceholderAssetSource::OnDestroy() {
    if (_instance == this) _instance = nullptr;
    // Gives a load still in flight an outdated number, so it ends without calling back.
    ++activeLoad;
}

void PlaceholderAssetSource::GetAdAssetResource(AdPlaceholderType adType, std::function<void(TexturePtr)> callback) {
    // A newer load replaces the running one, which then never calls back.
    const std::uint64_t load = ++activeLoad;
    Detach(Load(Ref<PlaceholderAssetSource>(this), adType, load, std::move(callback)));
}

// The packaged path has no suspension point; the remote one waits, so the reference and the load
// number are checked there. `self` needs no check at the start, because the caller builds it from
// a live object.
Task<void> PlaceholderAssetSource::Load(Ref<PlaceholderAssetSource> self, AdPlaceholderType adType, std::uint64_t load,
                                        std::function<void(TexturePtr)> callback) {
    const std::vector<std::string>& pool = self->Pool(adType);
    if (pool.empty()) {
        self->_log.Warning(
            fmt::format("[AdPlaceholder] No local resources found for {}, trying remote.", ToString(adType)),
            "GetAdAssetResource");
    } else {
        // The distribution includes both ends, hence the size minus one. The test for an empty
        // pool above keeps that from wrapping around.
        const std::string& path = pool[std::uniform_int_distribution<std::size_t>(0, pool.size() - 1)(random)];
        if (TexturePtr picture = Texture::Load(path)) {
            callback(std::move(picture));
            co_return;
        }
        // One failed pick leads straight to the remote picture; the pool's other pictures are not
        // tried.
        self->_log.Warning("[AdPlaceholder] Local texture failed to load from " + path + ", trying remote.",
                           "GetAdAssetResource");
    }

    HttpExchange request;
    request.url = GetRemoteUrl(adType);
    request.timeoutSeconds = kRemoteTimeoutSeconds;
    // Copied before the request is moved away, because the texture is created with it further
    // down.
    const std::string url = request.url;
    const HttpOutcome outcome = co_await CurrentTransport().Send(std::move(request));
    // Must come before any use of `self`. A replaced load leaves here silently, without even a
    // null callback.
    if (!self || self->activeLoad != load) co_return;
    std::string failure;
    // Three kinds of failure end in one warning: no completed exchange, a status from 400 up (404
    // gives "HTTP error 404"), and a body that does not decode.
    if (outcome.result != HttpOutcome::Result::Completed) {
        failure = outcome.error.empty() ? "connection error" : outcome.error;
    } else if (outcome.status >= 400) {
        failure = fmt::format("HTTP error {}", outcome.status);
    } else {
        const auto* bytes = reinterpret_cast<const std::uint8_t*>(outcome.body.data());
        // Whatever the host answers is decoded here, never trusted as a picture.
        if (std::optional<Bitmap> pixels = Bitmap::Decode(std::span(bytes, outcome.body.size()))) {
            callback(Texture::Create(std::move(*pixels), url));
            co_return;
        }
        failure = "the answer is not a picture";
    }
    self->_log.Warning("[AdPlaceholder] Failed to load remote asset: " + failure, "GetAdAssetResource");
    // The null picture tells the caller that both sources failed.
    callback(nullptr);
}

VelkorAdPlaceholder* VelkorAdPlaceholder::current = nullptr;

VelkorAdPlaceholder* VelkorAdPlaceholder::Current() { return current; }

void VelkorAdPlaceholder::OnCreate() {
    current = this;
    // The parts are found by name, so these texts must match the names in the screen's layout.
    _closeBtn = QueryComponent<Button>(View(), "Close");
    _adPlaceholder = QueryComponent<Image>(View(), "Ad Placeholder");
    _bannerPlaceholder = QueryComponent<Image>(View(), "Banner Placeholder");
    if (_closeBtn) _closeBtn->onClick.Add(this, [this] { CloseDialog(); });
}

void VelkorAdPlaceholder::OnDestroy() {
    PresenterBase::OnDestroy();
    // Ends the waiting `AutoClose`, which would otherwise sleep on for a screen that is gone.
    CancelTimeout();
    if (_closeBtn) _closeBtn->onClick.Remove(this);
    // Cleared only if it still points here, so a screen created later keeps its place.
    if (current == this) current = nullptr;
}

void VelkorAdPlaceholder::Show(AdPlaceholderType adType) {
    // The old timeout has to go first. With shows at 0 and 8 seconds, the first timer would hide
    // the second showing after 2 seconds; cancelled, the screen stays until 18.
    CancelTimeout();
    SetVisible(true);
    _placeholderLog.Info(fmt::format("Ad placeholder shown for type: {}", ToString(adType)), "Show");
    CancelToken token;
    // The screen keeps one copy of the token and `AutoClose` gets another; cancelling through the
    // first is meant to end the wait on the second.
    _timeoutCts = token;
    velkor::Detach(AutoClose(Ref<VelkorAdPlaceholder>(this), token));
    PlaceholderAssetSource::Instance()->GetAdAssetResource(
        adType, [self = Ref<VelkorAdPlaceholder>(this), adType](TexturePtr picture) {
            // The screen may be destroyed while the picture loads; the picture is then dropped.
            if (self) self->ShowPicture(adType, std::move(picture));
        });
}

void VelkorAdPlaceholder::ShowPicture(AdPlaceholderType adType, TexturePtr picture) {
    // Without a picture both images stay as they were, and the screen remains visible until its
    // button, an outside call or the timeout closes it.
    if (!picture) {
        _placeholderLog.Warning(fmt::format("Failed to load ad placeholder image for type: {}", ToString(adType)),
                                "Show");
        return;
    }
    const bool banner = adType == AdPlaceholderType::Banner;
    Image& shown = banner ? *_bannerPlaceholder : *_adPlaceholder;
    // Exactly one of the two images is active afterwards, so a banner after a full-screen format
    // does not leave the old picture showing.
    _bannerPlaceholder->GetEntity()->SetActive(banner);
    _adPlaceholder->GetEntity()->SetActive(!banner);
    shown.SetSprite(Sprite(std::move(picture)));
    _placeholderLog.Info((banner ? "Banner placeholder image set for type: " : "Ad placeholder image set for type: ") +
                             std::string(ToString(adType)),
                         "Show");
}

Task<void> VelkorAdPlaceholder::AutoClose(Ref<VelkorAdPlaceholder> self, CancelToken token) {
    try {
        co_await Delay{kTimeoutSeconds, true, token};
    } catch (const TaskCancelled&) {
        // Cancelled means that the screen was closed, shown again or destroyed, and whoever
        // cancelled deals with its visibility.
        co_return;
    }
    // The screen is touched only after this switch. It may have been destroyed or hidden
    // meanwhile, so both are checked next.
    co_await ToMainThread{};
    if (!self || !self->Visible()) co_return;
    self->_placeholderLog.Warning(
        fmt::format("Ad placeholder timed out after {}ms, auto-closing.", PLACEHOLDER_TIMEOUT_MS), "AutoClose");
    self->SetVisible(false);
}

void VelkorAdPlaceholder::CloseDialog() {
    CancelTimeout();
    SetVisible(false);
    _placeholderLog.Info("Ad placeholder closed", "CloseDialog");
}

// The timeout is cancelled on the calling thread, while hiding waits for the main thread. The log
// line may therefore appear before the screen is gone.
void VelkorAdPlaceholder::CloseAdPlaceholder() {
    CancelTimeout();
    velkor::Detach(HideOnMainThread(Ref<VelkorAdPlaceholder>(this)));
    _placeholderLog.Info("Ad placeholder closed by external call", "CloseAdPlaceholder");
}

Task<void> VelkorAdPlaceholder::HideOnMainThread(Ref<VelkorAdPlaceholder> self) {
    co_await ToMainThread{};
    if (self) self->SetVisible(false);
}

// Clearing the token makes a repeated call do nothing, so the closing paths need not know whether
// a timeout is running.
void VelkorAdPlaceholder::CancelTimeout() {
    if (!_timeoutCts) return;
    _timeoutCts->Cancel();
    _timeoutCts.reset();
}

REGISTER_COMPONENT(VelkorAdPlaceholder);
REGISTER_COMPONENT(PlaceholderAssetSource);

} // namespace quellora::velkor
