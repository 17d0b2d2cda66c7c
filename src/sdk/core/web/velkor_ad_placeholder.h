#pragma once

#include "engine/render/texture.h"
#include "engine/scene/component.h"
#include "sdk/accounts/ui/presenter.h"
#include "sdk/core/tasks.h"
#include "sdk/core/velkor_logger.h"

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <random>
#include <string>
#include <vector>

namespace quellora {
class Button;
class Image;
} // namespace quellora

namespace quellora::velkor {

enum class AdPlaceholderType { Interstitial, Rewarded, RewardedInterstitial, Banner };

const char* ToString(AdPlaceholderType type);

/// What the mediation manager holds of the SDK's screens for its placeholders. It declares nothing.
class IAdPlaceholderUI {
public:
    virtual ~IAdPlaceholderUI() = default;
};

/// The pictures of the placeholders: a random one of those packaged for the format, else the format's fallback picture
/// from the fallback host. One for the app, made on first use and kept across scenes.
class PlaceholderAssetSource final : public Component {
public:
    /// Never null.
    static PlaceholderAssetSource* Instance();
    /// The packaged folder of a format; out of range for any other value.
    static std::string GetFolderName(AdPlaceholderType type);
    /// The fallback picture's address on the fallback host.
    static std::string GetRemoteUrl(AdPlaceholderType type);

    void Describe(Fields&) override {}

    /// Calls back with a picture, or with nothing when every source failed. A newer call stops an older one, whose
    /// callback then never runs.
    void GetAdAssetResource(AdPlaceholderType adType, std::function<void(TexturePtr)> callback);
    /// The ids of the pictures of a format, as found among the packaged ones when the source was made.
    std::vector<std::string>& Pool(AdPlaceholderType type) { return resourcePools[type]; }

private:
    void OnCreate() override;
    void OnDestroy() override;
    static Task<void> Load(Ref<PlaceholderAssetSource> self, AdPlaceholderType adType, std::uint64_t load,
                           std::function<void(TexturePtr)> callback);

    static PlaceholderAssetSource* _instance;
    static std::mt19937 random;

    VelkorLogger _log{"PlaceholderAssetSource"};
    std::map<AdPlaceholderType, std::vector<std::string>> resourcePools;
    /// The number of the running load; a load whose number is no longer this one has been stopped.
    std::uint64_t activeLoad = 0;
};

/// The screen that stands in for an advert: full screen for the interstitial and rewarded formats, a strip for the
/// banner. It closes by its button, from outside or by itself after ten seconds of game time. The SDK's screen
/// factory makes it once.
class VelkorAdPlaceholder final : public Presenter<EmptyModel> {
public:
    static constexpr int PLACEHOLDER_TIMEOUT_MS = 10000;

    /// The SDK's one placeholder screen, when its root has one.
    static VelkorAdPlaceholder* Current();

    void Show(AdPlaceholderType adType);
    /// May be called from any thread; the screen is hidden on the main thread.
    void CloseAdPlaceholder();
    using PresenterBase::Visible;

private:
    void OnCreate() override;
    void OnDestroy() override;
    void CloseDialog();
    void CancelTimeout();
    void ShowPicture(AdPlaceholderType adType, TexturePtr picture);
    static Task<void> AutoClose(Ref<VelkorAdPlaceholder> self, CancelToken token);
    static Task<void> HideOnMainThread(Ref<VelkorAdPlaceholder> self);

    static VelkorAdPlaceholder* current;

    Ref<Button> _closeBtn;
    Ref<Image> _adPlaceholder;
    Ref<Image> _bannerPlaceholder;
    VelkorLogger _placeholderLog{"VelkorAdPlaceholder"};
    std::optional<CancelToken> _timeoutCts;
};

} // namespace quellora::velkor
