#pragma once

#include "sdk/core/native/mobile_date_time_picker.h"
#include "sdk/core/sdk_device.h"
#include "sdk/core/tasks.h"
#include "sdk/core/velkor_config.h"
#include "sdk/core/velkor_logger.h"

#include <exception>
#include <functional>
#include <memory>
#include <optional>

namespace quellora {
class Entity;
} // namespace quellora

namespace quellora::velkor {

class AccessTokenProvider;
class EventSender;
class INativePlugin;
class MediationManager;
class SessionTracker;
class UIFactory;
class VelkorPanelSettings;
class SessionTrackerBehaviour;
class VelkorAuthentication;
class VelkorAuthenticationService;
class VelkorEventService;
struct VelkorAdjustAttribution;
class VelkorLocale;
class VelkorPlatform;

/// The SDK's small client of the start-up calls: `games/init` and the trace page of the API's host.
class RorazeVaruDervice {
public:
    struct Config {
        std::string BaseUrl;
        std::string ClientId;
        bool IsOfflineFirst = false;
    };

    explicit RorazeVaruDervice(Config config);

    /// Nothing when the answer carries no data.
    Task<std::optional<InitGameResponse>> InitGameAsync() const;
    /// The country that the trace page names, or nothing.
    Task<std::optional<std::string>> GetCountryIDFromCloudflareTraceAsync() const;

private:
    static Task<std::optional<InitGameResponse>> InitGame(std::string url, std::string clientId);
    static Task<std::optional<std::string>> Trace(std::string baseUrl, std::string clientId);

    std::string _clientId;
    std::string _baseUrl;
    /// Kept, and read by nothing.
    [[maybe_unused]] bool _isOfflineFirst;
    VelkorLogger _log{"RorazeVaruDervice"};
};

/// The one entry point of the publisher's SDK. The first use of a member builds the instance, which reads the
/// configuration and sets up every service; a failure of that is kept, and every later use raises it again.
class Velkor {
public:
    /// On the SDK's root: passes the app's pauses and resumes to the native plugin.
    class PauseBehaviour final : public Component {
    public:
        void Describe(Fields&) override {}
        void OnApplicationPause(bool pause);
        /// Nothing calls these two; each writes its line.
        void OnApplicationResumed();
        void OnApplicationFocusGained();
    };

    /// Raises the construction's `VelkorException` (3002) when it failed.
    static Velkor& Instance();
    /// The instance when it was built, without building it.
    static Velkor* Existing();
    /// Whether one of the SDK's screens is up over the game: a dialog, a notice that waits, or the sign-in page.
    static bool IsAnyScreenShown();
    static VelkorEventService& Event();
    static VelkorPlatform& Platform();
    static VelkorAuthentication& Auth();

    static bool IsInitialized() { return _initialized; }
    static bool IsOfflineMode() { return _offlineMode; }
    /// The start-up: `games/init` with retries, the offline answer, country, currency and flags.
    static Task<void> InitAsync(std::function<Task<void>()> onSuccess = {});
    /// Asks the API's ping page; true when the device is offline.
    static Task<bool> IsOfflineAsync();
    static Task<void> CheckConnectionAndReauthAsync();
    static Task<void> RunReconnectionLoopAsync();
    static bool AdjustOfflineModeDisabled();
    /// The device's plugin: the default one, since the desktop has no native library.
    static std::unique_ptr<INativePlugin> GetNativePlugin();
    /// The install's attribution from the native plugin; an empty record when it has none or fails.
    static Task<VelkorAdjustAttribution> GetAdjustAttributionAsync();
    /// True once per install.
    static bool IsFirstOpen();
    /// The native date dialog, through the native plugin; a plugin that fails is logged.
    static void ShowDatePicker(int year, int month, int day, int id);
    static void CloseDatePicker();
    /// Opens a date dialog of the picker id; the callbacks take the date chosen.
    static void OpenDatePicker(int year, int month, int day, int pickerId, MobileDateTimePicker::Callback onChange,
                               MobileDateTimePicker::Callback onClose);
    /// The app went to the background (true) or came back.
    static void OnApplicationPause(bool pause);

    /// Ends the SDK of this run: the session ends, events waiting to be stored are stored, nothing more is sent, and
    /// every frame still waiting is destroyed. A later use builds a new instance.
    static void Shutdown();

    /// Run at the end of every finished start-up; nothing in the SDK sets it.
    static std::function<void()> OnInitSuccess;
    /// Stands in for the SDK's own start-game error dialog when set, as tests do; resolves once the player closed it.
    static std::function<Task<void>(std::string message)> ShowStartGameErrorDialog;

    /// Starts the native plugin once the server has sent its advertising settings, or says that it has not.
    static void InitMediationSDK(const VelkorLogger& log, const InitGameResponse& initResponse);

    void InitializeNativePlugin();
    Task<void> WaitForNativePluginInitAsync(int timeoutMs);

    const GlobalConfig& Config() const { return _config; }
    EventSender& Sender() { return *_eventSender; }
    VelkorAuthenticationService& AuthService() { return *_authService; }
    AccessTokenProvider& Tokens() { return *_accessTokenProvider; }
    INativePlugin* NativePlugin() { return _nativePlugin.get(); }
    /// None unless the configuration enables in-app advertising and gives its settings.
    MediationManager* Mediation() { return _iaa.get(); }
    TaskLoop& Loop() { return loop; }
    /// The maker of the SDK's screens.
    UIFactory& UI() { return *_uiFactory; }
    /// The SDK's interface root "VelkorUI", which survives scene loads.
    Entity* Root() const { return root; }

    ~Velkor();

private:
    Velkor();
    static Task<void> Start(Velkor* self, std::function<Task<void>()> onSuccess);
    static Task<void> SendAttribution(Velkor* self);
    void ApplyFeatureFlags(const InitGameResponse& response);

    TaskLoop loop;
    VelkorLogger _log{"Velkor"};
    std::unique_ptr<INativePlugin> _nativePlugin;
    std::unique_ptr<EventSender> _eventSender;
    std::unique_ptr<SessionTracker> _sessionTracker;
    std::unique_ptr<VelkorEventService> _event;
    std::unique_ptr<MediationManager> _iaa;
    std::unique_ptr<VelkorAuthenticationService> _authService;
    std::unique_ptr<AccessTokenProvider> _accessTokenProvider;
    std::unique_ptr<VelkorAuthentication> _auth;
    std::unique_ptr<RorazeVaruDervice> _game;
    std::shared_ptr<VelkorLocale> _locale;
    std::shared_ptr<VelkorPanelSettings> _panelSettings;
    std::unique_ptr<UIFactory> _uiFactory;
    std::unique_ptr<VelkorPlatform> _platform;
    GlobalConfig _config;
    bool _isOfflineFirst = false;
    bool _isNativePluginInitialized = false;
    Completion<void> _nativePluginInitTcs;
    Entity* root = nullptr;
    Ref<SessionTrackerBehaviour> sessionBehaviour;
    /// The device as the application described it, before the engine filled in the rest.
    SdkDevice describedDevice;

    static bool _offlineMode;
    static bool _initialized;
};

/// The probe of the API's ping page. It never fails: nothing answers within the time, an error status or a broken
/// answer is false; nothing at all while the app is quitting.
namespace InternetChecker {
Task<std::optional<bool>> CheckInternetConnectionAsync(int timeoutSeconds);
/// The probed address: the default API host's, whatever the configuration says.
std::string PingUrl();
} // namespace InternetChecker

/// The pauses of the reconnection loop, in seconds: 10, then doubled up to 300.
int NextReconnectionPause(int pause);

} // namespace quellora::velkor
