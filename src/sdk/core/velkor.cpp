/*
 * Builds the SDK's single instance from the packaged configuration, runs its start-up exchange
 * with the server and takes it down at the end of the run. A behaviour on the root entity updates
 * the task loop once a frame, and that moves the coroutines here along. The start-up applies
 * country, currency and feature flags, then either enables authentication or, when offline, leaves
 * a reconnection loop behind that probes the network and starts again. The static offline and
 * initialized flags connect these paths, and `Shutdown` resets both.
 */
#include "sdk/core/velkor.h"

#include "engine/base/json.h"
#include "engine/base/log.h"
#include "engine/base/services.h"
#include "engine/platform/data_folder.h"
#include "engine/platform/device_info.h"
#include "engine/platform/preferences.h"
#include "engine/platform/screen.h"
#include "engine/scene/component.h"
#include "engine/scene/entity.h"
#include "engine/scene/templates.h"
#include "engine/timing/clock.h"
#include "sdk/accounts/ui/ui_factory.h"
#include "sdk/accounts/velkor_authentication.h"
#include "sdk/accounts/velkor_authentication_service.h"
#include "sdk/core/events/event_sender.h"
#include "sdk/core/events/session_tracker_behaviour.h"
#include "sdk/core/events/velkor_event_service.h"
#include "sdk/core/global_exception_logger.h"
#include "sdk/core/mediation_manager.h"
#include "sdk/core/native/default_native_plugin.h"
#include "sdk/core/net/http_request.h"
#include "sdk/core/net/retry.h"
#include "sdk/core/net/velkor_exception.h"
#include "sdk/core/sdk_device.h"
#include "sdk/core/velkor_locale.h"
#include "sdk/core/web/velkor_ad_placeholder.h"
#include "sdk/core/web/velkor_web_content.h"

#include <fmt/format.h>

namespace quellora::velkor {
namespace {

constexpr int kNativePluginWaitMs = 10000;
constexpr int kProbeSeconds = 5;
// Seconds, like the longest pause below; the native plugin's wait above is in milliseconds.
constexpr int kFirstPause = 10;
constexpr int kLongestPause = 300;

/// The instance, or the failure of its construction, which every later use raises again.
struct Lazy {
    std::unique_ptr<Velkor> instance;
    // Cleared only by `Shutdown`; until then no further construction is tried.
    std::exception_ptr failure;
};

// The shutdown, the pause calls and `Existing` read this directly, because `Instance` would build
// an SDK where there is none.
Lazy& TheInstance() {
    static Lazy lazy;
    return lazy;
}

/// A presenter, or the web view of a sign-in, that shows. Notices pass over the game and leave it playing.
bool IsShownScreen(const Entity* object) {
    if (object->Name() == "GeneralNotificationPresenter" || object->Name() == "WelcomeNotificationPresenter") {
        return false;
    }
    if (object->Name() == "SocialLoginWebView") {
        // The web view's own state is not asked: it counts as shown only while one of its children
        // is active.
        for (const Entity* view : object->Children()) {
            if (view->IsActive()) return true;
        }
        return false;
    }
    const auto* presenter = object->Get<PresenterBase>();
    return presenter && object->IsActive() && presenter->Visible();
}

const VelkorLogger& ClassLog() {
    static const VelkorLogger log("Velkor");
    return log;
}

/// Drives the SDK's loop with the game's frame times and tells the root's behaviours of the app's pauses: a change of
/// the window's focus.
class VelkorRootBehaviour final : public Component {
public:
    void Describe(Fields&) override {}

    // Takes the focus as it is at the start, so that the first update reports a change and not the
    // initial state.
    void OnStart() override { hasFocus = Service<Screen>().HasFocus(); }

    void OnUpdate() override {
        const bool focused = Service<Screen>().HasFocus();
        if (focused != hasFocus) {
            hasFocus = focused;
            // Told before the loop's update, so work that the pause posts to the loop still runs
            // in this frame.
            Velkor::OnApplicationPause(!focused);
        }
        if (Velkor* sdk = Current()) sdk->Loop().Update(Time().Delta(), Time().RealDelta());
    }

    // The end of the services calls `Shutdown` as well; whichever comes second finds no instance
    // and only repeats the resets.
    void OnDestroy() override { Velkor::Shutdown(); }

private:
    static Velkor* Current() { return TheInstance().instance.get(); }

    bool hasFocus = true;
};
REGISTER_COMPONENT(VelkorRootBehaviour);

std::string Lower(std::string text) { return AsciiLower(std::move(text)); }

/// What the application did not describe, taken from the engine: the packaged files beside the program, the run's
/// data folder and the device's own description.
void DescribeFromEngine(SdkDevice& device) {
    if (device.assetsFolder.empty()) {
        // With an error code a failed read of the link gives an empty path instead of an
        // exception, and the folders below become relative ones.
        std::error_code error;
        // Two levels up from the program: /opt/game/bin/run gives /opt/game. If
        // /opt/game/share/quellora/assets is a directory, the files come from its `sdk` folder,
        // else from /opt/game/assets/sdk.
        const std::filesystem::path prefix =
            std::filesystem::read_symlink("/proc/self/exe", error).parent_path().parent_path();
        const std::filesystem::path installed = prefix / "share/quellora/assets";
        device.assetsFolder = (std::filesystem::is_directory(installed) ? installed : prefix / "assets") / "sdk";
        // A translation folder that was set beforehand stays; it follows the assets only when it
        // is empty.
        if (LocaleSources::Current().translationFolder.empty()) {
            LocaleSources::Current().translationFolder = device.assetsFolder;
        }
    }
    if (device.dataFolder.empty()) device.dataFolder = Service<DataFolder>().Path();
    const DeviceInfo& info = Service<DeviceInfo>();
    // The application's own id wins, then the engine's, then one made from the product name:
    // "Quellora" gives "local.quellora".
    if (device.bundleId.empty()) device.bundleId = info.bundleIdentifier;
    // A run that names no app, such as a bare engine's, still needs one to be known by.
    if (device.bundleId.empty()) device.bundleId = "local." + AsciiLower(device.productName);
    if (device.osAgent.empty()) device.osAgent = info.operatingSystem;
    if (device.deviceModel.empty()) device.deviceModel = info.deviceModel;
}

std::string Trim(const std::string& text) {
    const std::size_t start = text.find_first_not_of(" \t\r\n");
    // Text of nothing but blanks has to end here, since `substr` throws for a start of npos.
    if (start == std::string::npos) return "";
    // For " true\n" the first kept index is 1 and the last 4, so 4 - 1 + 1 = 4 characters remain.
    return text.substr(start, text.find_last_not_of(" \t\r\n") - start + 1);
}

} // namespace

// Written by the start-up's answer and by each probe that gives one; the event sender reads it
// through a function handed over in the constructor.
bool Velkor::_offlineMode = false;
// Set only by a start-up that ends online, which lets the reconnection run an offline one again.
bool Velkor::_initialized = false;
std::function<void()> Velkor::OnInitSuccess;
// When set, it takes the place of the UI factory's dialog for a failed start.
std::function<Task<void>(std::string)> Velkor::ShowStartGameErrorDialog;

// Doubles the pause up to the limit: 10, 20, 40, 80, 160, then 300, since 320 is cut, and 300 from
// there on.
int NextReconnectionPause(int pause) { return std::min(pause * 2, kLongestPause); }

// Builds the SDK on first use, on the calling thread. The instance is stored only after the
// constructor returns, so a call from inside the constructor would find none and start a second
// construction.
Velkor& Velkor::Instance() {
    Lazy& lazy = TheInstance();
    if (lazy.failure) std::rethrow_exception(lazy.failure);
    if (!lazy.instance) {
        // The instance, and a failure to build it, belong to this run of the engine only.
        ::quellora::detail::OnServicesEnd([] { Shutdown(); });
        try {
            lazy.instance.reset(new Velkor());
        } catch (...) {
            lazy.failure = std::current_exception();
            throw;
        }
    }
    return *lazy.instance;
}

// This accessor and the two after it build the SDK when there is none, and so can raise the
// failure of its construction.
VelkorEventService& Velkor::Event() { return *Instance()._event; }
VelkorPlatform& Velkor::Platform() { return *Instance()._platform; }
VelkorAuthentication& Velkor::Auth() { return *Instance()._auth; }

// The order follows the dependencies: the device's description locates the configuration, the
// configuration feeds the logger, the locale and the sender, and the plugin, the sender and the UI
// factory must exist before their bare pointers are handed on. Moving a block up can hand a null
// pointer to the objects made after it.
Velkor::Velkor() {
    // Comes first because a coroutine picks its loop when its promise is made; a task made earlier
    // would wait in the fallback loop, which the root doesn't drive.
    TaskLoop::SetCurrent(&loop);
    SdkDevice& device = SdkDevice::Current();
    // Copied before the engine fills the gaps, so that `Shutdown` can put back just what the
    // application described.
    describedDevice = device;
    DescribeFromEngine(device);
    const std::filesystem::path file = device.assetsFolder / GlobalConfig::kFileName;
    _log.Debug("Loading config from: " + file.string(), "Velkor");
    _log.Debug("Reading " + file.string() + " from the packaged files", "Velkor");
    try {
        _config = GlobalConfig::Load(file);
    } catch (...) {
        // A constructor that throws destroys its members, the loop among them, so the loop is
        // withdrawn before the failure leaves.
        TaskLoop::SetCurrent(nullptr);
        throw;
    }
    // The logger gets the configuration as it was loaded; the defaults are filled in only after
    // this.
    VelkorLogger::Init(_config, device.dataFolder, device.productName);
    _config.ApplyDefaults();
    // Taken after `ApplyDefaults`, because the code from here on dereferences this section and its
    // `RemoteFeatureFlags` without a test.
    VelkorConfig& velkor = *_config.Velkor;

    // One shared object for the request headers, the sender, the screens and the authentication:
    // the country and currency that `Start` sets later are set on this same locale.
    _locale = std::make_shared<VelkorLocale>(velkor.Region);
    HttpRequest::SetLocaleProvider(_locale);

    _nativePlugin = GetNativePlugin();
    _log.Debug("_nativePlugin type: " + _nativePlugin->TypeName(), "Velkor");
    // `Shutdown` clears this action. Left in place, a later call would reach `Instance` through
    // `ShowDatePicker` and build a new SDK.
    MobileDateTimePicker::SetShowDatePickerAction(
        [](int year, int month, int day, int id) { ShowDatePicker(year, month, day, id); });

    EventSenderConfig senderConfig;
    senderConfig.BaseUrl = velkor.TrackerUrl;
    senderConfig.ClientId = _config.ClientId.value_or("");
    senderConfig.BundleId = device.bundleId;
    senderConfig.BatchSize = velkor.TrackerBatchSize;
    senderConfig.BatchPeriodMs = velkor.TrackerBatchPeriodMs;
    senderConfig.NativePlugin = _nativePlugin.get();
    senderConfig.NativeFirebase = _nativePlugin.get();
    senderConfig.NativeTracker = _nativePlugin.get();
    senderConfig.FirebaseConfig = _config.Firebase;
    // Handed over as functions because both answers change after the construction; a copied value
    // would stay at the state of this moment.
    senderConfig.IsOfflineModeFunc = [] { return _offlineMode; };
    senderConfig.AdjustOfflineModeDisabledFunc = [] { return AdjustOfflineModeDisabled(); };
    senderConfig.ProbeConnection = [](int seconds) -> Task<bool> {
        // The answer of a probe skipped while quitting counts as unreachable, which changes nothing then.
        const std::optional<bool> reachable = co_await InternetChecker::CheckInternetConnectionAsync(seconds);
        co_return reachable.value_or(false);
    };
    _eventSender = std::make_unique<EventSender>(senderConfig, _locale);

    // The tracker receives the address of the configuration's flag map, and `ApplyFeatureFlags`
    // changes that same map in place. Giving the configuration a new map object would break this
    // link.
    _sessionTracker =
        std::make_unique<SessionTracker>(SessionTrackerConfig{velkor.SessionHeartbeatPeriodMs, velkor.SessionTimeoutMs},
                                         _eventSender.get(), &*velkor.RemoteFeatureFlags);

    root = Entity::Create("VelkorUI");
    root->Add<VelkorRootBehaviour>();
    root->Add<PauseBehaviour>();
    root->Add<GlobalExceptionLogger>();
    // Destroying the root calls `Shutdown`, so the root has to outlive a change of scene.
    root->KeepAcrossScenes();
    // The SDK's screens: the panel, kept in step with the screen's orientation, and the factory, which makes the
    // screens of the start-up, the notices and the advert placeholder at once.
    if (const Ref<VelkorPanelSettings> settings = LoadAsset<VelkorPanelSettings>("sdk/VelkorPanelSettings")) {
        // The monitor and the factory share this copy and leave the loaded asset alone; without
        // the asset they share default settings.
        _panelSettings = settings->Clone();
    } else {
        _panelSettings = std::make_shared<VelkorPanelSettings>();
    }
    root->Add<ScreenRotationMonitor>()->PanelSettings = _panelSettings;
    _uiFactory = std::make_unique<UIFactory>(root, _panelSettings, _locale);
    sessionBehaviour = Ref<SessionTrackerBehaviour>(root->Add<SessionTrackerBehaviour>());
    // A bare pointer into the instance, set back to null by `Shutdown` once the tracker is
    // disposed.
    sessionBehaviour->SessionTracker = _sessionTracker.get();

    // The branches differ in the mediation manager, which exists only with adverts enabled and
    // their settings present. Each of them initializes the native plugin, so the later calls
    // during the start-up find that already done.
    if (velkor.isIAAEnabled && _config.IAA_) {
        _iaa = std::make_unique<MediationManager>(_uiFactory.get(), &*_config.IAA_);
        InitializeNativePlugin();
        _log.Info("IAA is enabled, nativePlugin is initialized", "Velkor");
    } else if (velkor.isIAAEnabled) {
        // Going on without advert settings keeps every other service whole.
        _log.Error("IAA local config is null, please check your config file", "Velkor");
        InitializeNativePlugin();
    } else {
        _log.Info("Initialize nativePlugin while IAA is not enabled", "Velkor");
        InitializeNativePlugin();
    }

    _event = std::make_unique<VelkorEventService>(_nativePlugin.get(), _eventSender.get());
    // Country and address are not known yet; `Start` sets them again from the server's answer.
    _event->SetProperties("", "", velkor.IsSandbox);
    // Has to wait for `_event`; `_iaa` is null unless the first branch above ran.
    if (_iaa) _iaa->SetAdRevenueTracker(_event.get());
    _eventSender->SetProperties(0, 0, 0, "", _config.GameID, 0, "", "", velkor.IsSandbox);
    _isOfflineFirst = velkor.IsOfflineFirst;
    _authService = std::make_unique<VelkorAuthenticationService>(velkor.BaseUrl, _config.ClientId.value_or(""),
                                                                 _nativePlugin.get(), _locale, device.bundleId,
                                                                 _eventSender.get());
    // The provider and the authentication both take the service by reference, so it is made before
    // them.
    _accessTokenProvider =
        std::make_unique<AccessTokenProvider>(*_authService, ProtectedStorage(device.dataFolder / "protected"));
    _auth =
        std::make_unique<VelkorAuthentication>(*_authService, _uiFactory.get(), &_config, _eventSender.get(), _locale);
    _game = std::make_unique<RorazeVaruDervice>(
        RorazeVaruDervice::Config{velkor.BaseUrl, _config.ClientId.value_or(""), velkor.IsOfflineFirst});
    _platform = std::make_unique<VelkorPlatform>(velkor, _eventSender.get(), _uiFactory.get());
    _log.Info("Velkor instance created", "Velkor");
}

Velkor::~Velkor() = default;

// For callers that must not build the SDK by asking: null before the first use, while the
// constructor runs, and after `Shutdown`.
Velkor* Velkor::Existing() { return TheInstance().instance.get(); }

// Tests the root's direct children and stops at the first that shows. Without an SDK the answer is
// false, and none is built to find out.
bool Velkor::IsAnyScreenShown() {
    const Velkor* sdk = Existing();
    if (!sdk || !sdk->root) return false;
    for (const Entity* child : sdk->root->Children()) {
        if (IsShownScreen(child)) return true;
    }
    return false;
}

// Takes the SDK down so that its last events can still be stored: quitting is announced, the
// tracker closes its session, the loop turns a few times, and only then do the sender and the
// waiting coroutines end. The resets after the block also run without an instance, which clears a
// remembered construction failure and lets the next `Instance` try again. A second call is
// harmless.
void Velkor::Shutdown() {
    Lazy& lazy = TheInstance();
    if (Velkor* sdk = lazy.instance.get()) {
        // The session's last events go through the sender, so it outlives the tracker; nothing goes out any more.
        sdk->_eventSender->OnQuitting();
        sdk->_sessionTracker->Dispose();
        if (sdk->sessionBehaviour) sdk->sessionBehaviour->SessionTracker = nullptr;
        // The built events move to the write queue on the loop's next updates, and from there into the store.
        for (int i = 0; i < 3; ++i) sdk->loop.Update(0, 0);
        sdk->_eventSender->OnQuitting();
        sdk->_eventSender->Dispose();
        // Done before the instance goes, because waiting frames such as that of `Start` hold a
        // plain pointer to it and are destroyed here while it is still whole.
        sdk->loop.CancelAll();
        // What came from this run's engine is not the next run's.
        SdkDevice::Current() = sdk->describedDevice;
    }
    lazy.instance.reset();
    lazy.failure = nullptr;
    MobileDateTimePicker::SetShowDatePickerAction({});
    // These flags are static and outlive the instance. Left set, the next run would begin as
    // offline, or would return from `Start` as already initialized.
    _offlineMode = false;
    _initialized = false;
    ExperimentManager::Reset();
    EventSender::ResetQuitting();
    VelkorLogger::Reset();
    HttpRequest::SetLocaleProvider(nullptr);
    SetTransport(nullptr);
}

// The session hears of the change first, then the `PauseBehaviour`, which passes it on to the
// native plugin. With no instance the call is dropped.
void Velkor::OnApplicationPause(bool pause) {
    Velkor* sdk = TheInstance().instance.get();
    if (!sdk || !sdk->root) return;
    if (sdk->sessionBehaviour) sdk->sessionBehaviour->OnApplicationPause(pause);
    if (PauseBehaviour* behaviour = sdk->root->Get<PauseBehaviour>()) behaviour->OnApplicationPause(pause);
}

void Velkor::PauseBehaviour::OnApplicationPause(bool pause) {
    Velkor* sdk = TheInstance().instance.get();
    if (!sdk) return;
    sdk->_log.Info(fmt::format("Application pause: {}", pause ? "True" : "False"), "PauseBehaviour");
    if (sdk->_nativePlugin) sdk->_nativePlugin->OnApplicationPause(pause);
}

void Velkor::PauseBehaviour::OnApplicationResumed() { ClassLog().Info("Application resumed", "OnApplicationResumed"); }

void Velkor::PauseBehaviour::OnApplicationFocusGained() {
    ClassLog().Info("Application focus gained", "OnApplicationFocusGained");
}

using VelkorPauseBehaviour = Velkor::PauseBehaviour;
REGISTER_COMPONENT(VelkorPauseBehaviour);

// A failure of the plugin is logged and ends here, so the caller doesn't learn of it. `Instance`
// stands outside the `try`, and a failed construction still reaches the caller. `CloseDatePicker`
// keeps the same rules.
void Velkor::ShowDatePicker(int year, int month, int day, int id) {
    Velkor& sdk = Instance();
    if (!sdk._nativePlugin) {
        sdk._log.Error("Native plugin is null", "ShowDatePicker");
        return;
    }
    try {
        sdk._nativePlugin->ShowDatePicker(year, month, day, id);
    } catch (const std::exception& error) {
        sdk._log.Debug(std::string("Failed to call method ShowDatePicker: ") + error.what(), "ShowDatePicker");
    }
}

void Velkor::CloseDatePicker() {
    Velkor& sdk = Instance();
    if (!sdk._nativePlugin) {
        sdk._log.Error("Native plugin is null", "CloseDatePicker");
        return;
    }
    try {
        sdk._nativePlugin->CloseDatePicker();
    } catch (const std::exception& error) {
        sdk._log.Debug(std::string("Failed to call method closeDatePicker: ") + error.what(), "CloseDatePicker");
    }
}

void Velkor::OpenDatePicker(int year, int month, int day, int pickerId, MobileDateTimePicker::Callback onChange,
                            MobileDateTimePicker::Callback onClose) {
    // `CreateDate` takes the id first, this method takes it after the day; all four are `int`, so
    // a wrong order would still compile.
    MobileDateTimePicker::CreateDate(pickerId, year, month, day, std::move(onChange), std::move(onClose));
}

std::unique_ptr<INativePlugin> Velkor::GetNativePlugin() {
    // An Android build hands its bridge to an AndroidPlugin here; a desktop has no native library and uses the
    // default plugin, with the account store in the data folder's protected storage.
    const SdkDevice& device = SdkDevice::Current();
    // The constructor gives the `AccessTokenProvider` a storage in the same `protected` folder.
    return std::make_unique<DefaultNativePlugin>(device.dataFolder, ProtectedStorage(device.dataFolder / "protected"));
}

// Must not go through `Instance`: the sender can ask while the constructor is still running, and
// then the missing instance simply gives false. A configuration without flags gives false as well.
bool Velkor::AdjustOfflineModeDisabled() {
    Velkor* sdk = TheInstance().instance.get();
    if (!sdk || !sdk->_config.Velkor || !sdk->_config.Velkor->RemoteFeatureFlags) return false;
    if (!sdk->_config.Velkor->IsFlagOn("adjustOfflineModeDisabled")) return false;
    sdk->_log.Debug("Adjust offline mode is disabled", "AdjustOfflineModeDisabled");
    return true;
}

// The question uses itself up: a missing key reads as 1 and gives true, and the same call stores
// 0, so every later call gives false. Ask once and keep the answer.
bool Velkor::IsFirstOpen() {
    Preferences& preferences = Service<Preferences>();
    if (preferences.GetInt("VelkorFirstOpen", 1) != 1) return false;
    preferences.SetInt("VelkorFirstOpen", 0);
    return true;
}

// Both outcomes end in `InitializeNativePlugin`, which only logs when the plugin has been
// initialized before.
void Velkor::InitMediationSDK(const VelkorLogger& log, const InitGameResponse& initResponse) {
    Velkor& sdk = Instance();
    if (initResponse.Remote.IAA_) {
        sdk.InitializeNativePlugin();
        log.Info("Remote config IAA is configured, nativePlugin is initialized", "InitMediationSDK");
        return;
    }
    log.Info("Remote config IAA is not configured yet", "InitMediationSDK");
    sdk.InitializeNativePlugin();
    log.Info("nativePlugin initialized", "InitMediationSDK");
}

// Calls the plugin's `Init` at most once with success: if it throws, the flag stays false and a
// later call tries again. A missing plugin counts as initialized, so that nothing waits for it.
void Velkor::InitializeNativePlugin() {
    if (_isNativePluginInitialized) {
        _log.Debug("nativePlugin is already initialized", "InitializeNativePlugin");
        return;
    }
    if (_nativePlugin) _nativePlugin->Init({});
    // Set before the completion, since `Set` resumes a waiting coroutine inside the call, and that
    // one may already look at the flag.
    _isNativePluginInitialized = true;
    _nativePluginInitTcs.Set();
    _log.Debug("nativePlugin is initialized", "InitializeNativePlugin");
}

// Lets the initialization race against a delay and, if the delay wins, initializes the plugin
// itself. Either way the plugin counts as initialized when the task ends without a failure.
Task<void> Velkor::WaitForNativePluginInitAsync(int timeoutMs) {
    if (_isNativePluginInitialized) co_return;
    _log.Info(fmt::format("Waiting for native plugin initialization (timeout: {}ms)...", timeoutMs),
              "WaitForNativePluginInitAsync");
    // Captures nothing, because the coroutine's frame outlives the call. 10000 ms become 10
    // seconds of game time, which stand still at time scale 0.
    const auto wait = [](int milliseconds) -> Task<void> { co_await Delay{milliseconds / 1000.0}; };
    const bool initialized = co_await WhenAny(_nativePluginInitTcs.GetTask(), wait(timeoutMs));
    if (initialized) co_return;
    _log.Warning("Native plugin init timed out. Force-initializing.", "WaitForNativePluginInitAsync");
    InitializeNativePlugin();
}

// Not a coroutine itself: a failed construction is thrown by the call, before there is a task that
// could carry it.
Task<void> Velkor::InitAsync(std::function<Task<void>()> onSuccess) {
    Velkor& sdk = Instance();
    return Start(&sdk, std::move(onSuccess));
}

// Asks the server for the game's settings, decides between that answer, the offline one and a
// stop, then applies the settings and announces the result. Without an answer the task still ends
// normally, so a caller can't take the absence of an exception for a completed start-up;
// `onSuccess` runs only on a completed one. After an offline start-up the whole sequence may run
// again.
Task<void> Velkor::Start(Velkor* self, std::function<Task<void>()> onSuccess) {
    VelkorLogger& log = self->_log;
    self->_eventSender->Send("sdk_init_start");
    if (_initialized) {
        log.Info("InitAsync() called but already initialized", "InitAsync");
        co_return;
    }
    Data platform = Data::Map();
    platform.Set("platform_type", GetPlatformType());
    self->_eventSender->Send("game_platform_type", platform);

    const InitGameResponse offline = InitGameResponse::Offline();
    std::optional<InitGameResponse> response;
    // Kept outside the `catch`, because a `co_await` isn't allowed in a handler and the error
    // dialog further down has to be awaited.
    std::exception_ptr failure;
    using Answer = std::optional<InitGameResponse>;
    std::string failureMessage;
    try {
        // In offline mode there is a single try. Otherwise a networking failure is followed by up
        // to three more tries, after about 0.5, 1 and 2 seconds, each wait varied by a quarter
        // either way: four requests at most.
        if (_offlineMode) {
            response = co_await self->_game->InitGameAsync();
        } else {
            const RorazeVaruDervice* game = self->_game.get();
            response = co_await RetryAsyncTask<Answer>([game] { return game->InitGameAsync(); }, 3, 0.5, 2.0, -1.0);
        }
    } catch (const std::exception& error) {
        failure = std::current_exception();
        failureMessage = error.what();
    }
    // `InitGameAsync` gives no value when the envelope's data is null; with offline-first on, the
    // offline answer takes its place without an error.
    if (!failure && !response && self->_isOfflineFirst) response = offline;
    // An answer without its data leaves nothing to start from: with offline-first off that is a failed start.
    if (!failure && !response) {
        failure = std::make_exception_ptr(
            VelkorException(VelkorErrorCode::Application, "Failed to parse response as InitGameResponse: no data"));
        failureMessage = "Failed to parse response as InitGameResponse: no data";
    }
    if (failure) {
        // The kind of failure is read from its text: `VelkorException` puts the code's name there,
        // so code 3001 shows as "Networking". The second search accepts any text that contains
        // "500". Changing the format of `what()` would change this decision.
        if (self->_isOfflineFirst && (failureMessage.find("Networking") != std::string::npos ||
                                      failureMessage.find("500") != std::string::npos)) {
            log.Info(failureMessage, "InitAsync");
            log.Warning("Init: network issue on offline-first mode. Supress and continue to init silently.",
                        "InitAsync");
            response = offline;
        } else {
            // Thrown again only to get the exception object back for the log. It was caught as a
            // `std::exception` or made as a `VelkorException` above, so this handler covers both.
            try {
                std::rethrow_exception(failure);
            } catch (const std::exception& error) {
                log.Exception(error, "InitAsync");
            }
            const std::string text = failureMessage.empty() ? "An unexpected error occurred" : failureMessage;
            // Either dialog is awaited, so the start-up goes on only when its task has ended. The
            // application's own dialog comes first.
            if (ShowStartGameErrorDialog) {
                co_await ShowStartGameErrorDialog(text);
            } else if (!self->_uiFactory) {
                log.Warning("_uiFactory is null, cannot show error dialog: " + text, "InitAsync");
            } else {
                co_await self->_uiFactory->ShowStartGameErrorDialog(text);
            }
        }
    }
    // Without an answer there is nothing to go on with, also with offline-first off: the start-up ends here.
    if (!response) {
        log.Warning("InitAsync() ended without a response from games/init", "InitAsync");
        co_return;
    }

    log.Debug("Initial velkor config: " + self->_config.Velkor->ToJson(), "InitAsync");
    // Assigned before the next event is sent, since the sender asks for the mode through its
    // function.
    _offlineMode = response->OfflineMode;
    log.Info(fmt::format("Offline mode: {}", _offlineMode ? "True" : "False"), "InitAsync");
    if (_offlineMode) {
        log.Info("InitAsync() offline mode is enabled.", "InitAsync");
        self->_eventSender->Send("offline");
    }
    if (response->Remote.IAA_) InitMediationSDK(log, *response);
    co_await self->WaitForNativePluginInitAsync(kNativePluginWaitMs);

    // The server's country comes first, then the one from the trace. A trace without a location
    // leaves the country empty and the locale untouched, while a failed request gives "XX", which
    // the locale does receive.
    if (response->Country.empty()) {
        std::exception_ptr traceFailure;
        try {
            const std::optional<std::string> country = co_await self->_game->GetCountryIDFromCloudflareTraceAsync();
            response->Country = country.value_or("");
            log.Info("Using country from cloudflare: " + response->Country, "InitAsync");
        } catch (...) {
            traceFailure = std::current_exception();
        }
        if (traceFailure) {
            response->Country = "XX";
            log.Info("Using country from default value: " + response->Country, "InitAsync");
        }
    } else {
        log.Info("Using country from geoIP: " + response->Country, "InitAsync");
    }
    self->_event->SetProperties(response->Country, response->IpAddress, false);
    self->_eventSender->SetProperties(0, 0, 0, "", 0, 0, "", response->IpAddress, std::nullopt);
    if (!response->Country.empty()) self->_locale->SetCountry(response->Country);
    const std::map<std::string, std::string>* currencies =
        response->CountryToCurrencyMap ? &*response->CountryToCurrencyMap : nullptr;
    // Without a map this is a default iterator that must not be compared or read, so the condition
    // below tests `currencies` before it.
    const auto currency =
        currencies ? currencies->find(response->Country) : std::map<std::string, std::string>::const_iterator{};
    if (!response->Country.empty() && currencies && currency != currencies->end()) {
        log.Info("Using currency from country map: " + currency->second, "InitAsync");
        self->_locale->SetCurrency(currency->second);
    } else {
        log.Warning("Currency not found in country map. Fallback to USD.", "InitAsync");
        self->_locale->SetCurrency("USD");
    }
    // Merged before `SetFlag`, so that the authentication receives the server's values laid over
    // the packaged ones.
    self->ApplyFeatureFlags(*response);
    if (self->_config.Velkor->RemoteFeatureFlags) self->_auth->SetFlag(*self->_config.Velkor->RemoteFeatureFlags);
    log.Debug("Final velkor config: " + self->_config.Velkor->ToJson(), "InitAsync");
    self->_eventSender->Send("init");
    // The check clears its own mark, so both events have to hang on this one call.
    if (IsFirstOpen()) {
        self->_eventSender->Send("sdk_first_open");
        self->_event->TrackCustomEvent("first_open");
    }
    log.Info("Velkor.InitAsync() completed", "InitAsync");
    // The loop is detached because awaiting it would hold up the rest of the start-up, callbacks
    // included, until the connection is back. `_initialized` stays false here, and that is what
    // makes the reconnection call `InitAsync` again.
    if (_offlineMode) {
        Detach(RunReconnectionLoopAsync());
    } else {
        self->_auth->Enable();
        _initialized = true;
    }
    Data complete = Data::Map();
    complete.Set("offline", _offlineMode);
    self->_eventSender->Send("sdk_init_complete", complete);
    // Called without waiting and before `onSuccess`, which is awaited: a failure there leaves
    // through this task and skips the attribution event.
    if (OnInitSuccess) OnInitSuccess();
    if (onSuccess) co_await onSuccess();
    co_await SendAttribution(self);
}

// Lays the server's flags over the configuration's map: keys it names are set, others keep their
// value. The text is trimmed and lowered first, so " TRUE " sets true, while "1" or an empty value
// is logged and changes nothing.
void Velkor::ApplyFeatureFlags(const InitGameResponse& response) {
    _log.Debug("Overriding RemoteFeatureFlags...", "InitAsync");
    if (!response.Remote.RemoteFeatureFlags) {
        _log.Warning("RemoteFeatureFlags is null — skipping feature flag override.", "InitAsync");
        return;
    }
    std::map<std::string, bool>& flags = *_config.Velkor->RemoteFeatureFlags;
    for (const auto& [key, value] : *response.Remote.RemoteFeatureFlags) {
        if (key.empty()) {
            _log.Warning("Empty key found in RemoteFeatureFlags. Skipping.", "InitAsync");
            continue;
        }
        const std::string word = Lower(Trim(value));
        if (word != "true" && word != "false") {
            _log.Warning("Invalid boolean flag: " + key + " = '" + value + "'. Expected 'true' or 'false'.",
                         "InitAsync");
            continue;
        }
        flags[key] = word == "true";
        _log.Debug(fmt::format("Feature flag set: {} = {}", key, word == "true" ? "True" : "False"), "InitAsync");
    }
}

// Turns the plugin's callback into a result that can be awaited. Without a plugin, or when the
// call throws, the record is empty. The wait has no time limit, so a plugin has to answer every
// call.
Task<VelkorAdjustAttribution> Velkor::GetAdjustAttributionAsync() {
    Velkor& sdk = Instance();
    if (!sdk._nativePlugin) {
        sdk._log.Warning("Native plugin is null", "GetAdjustAttributionAsync");
        co_return VelkorAdjustAttribution{};
    }
    Completion<std::string> answer;
    try {
        // The lambda holds a copy of the completion, which shares its state, so the answer may
        // come during this call or long after it. Only the first answer counts.
        sdk._nativePlugin->GetAdjustAttribution([answer](std::string json) mutable { answer.Set(std::move(json)); });
    } catch (const std::exception& error) {
        sdk._log.Warning(std::string("exception: ") + error.what(), "GetAdjustAttributionAsync");
        co_return VelkorAdjustAttribution{};
    }
    co_return VelkorAdjustAttribution::FromJson(co_await answer.GetTask());
}

Task<void> Velkor::SendAttribution(Velkor* self) {
    // The desktop has no attribution service: the record is empty, and the event still goes out.
    const VelkorAdjustAttribution record = co_await GetAdjustAttributionAsync();
    // Missing fields go out as empty text and a missing amount as 0, so the event carries the same
    // keys each time.
    const auto text = [](const std::optional<std::string>& value) { return value.value_or(""); };
    const double amount = record.CostAmount.value_or(0);
    self->_log.Info(
        fmt::format("Adjust Attribution: tracker_token={}, tracker_name={}, network={}, campaign={}, adgroup={}, "
                    "creative={}, click_label={}, adid={}, cost_type={}, cost_amount={}, cost_currency={}, "
                    "fb_install_referrer={}",
                    text(record.TrackerToken), text(record.TrackerName), text(record.Network), text(record.Campaign),
                    text(record.Adgroup), text(record.Creative), text(record.ClickLabel), text(record.Adid),
                    text(record.CostType), amount, text(record.CostCurrency), text(record.FbInstallReferrer)),
        "InitAsync");
    Data data = Data::Map();
    data.Set("tracker_token", text(record.TrackerToken));
    data.Set("tracker_name", text(record.TrackerName));
    data.Set("network", text(record.Network));
    data.Set("campaign", text(record.Campaign));
    data.Set("adgroup", text(record.Adgroup));
    data.Set("creative", text(record.Creative));
    data.Set("click_label", text(record.ClickLabel));
    data.Set("adid", text(record.Adid));
    data.Set("cost_type", text(record.CostType));
    data.Set("cost_amount", amount);
    data.Set("cost_currency", text(record.CostCurrency));
    data.Set("fb_install_referrer", text(record.FbInstallReferrer));
    self->_eventSender->Send("adjust_attribution", data);
}

namespace InternetChecker {

// Uses the default base address and not the configured one that the game service gets.
std::string PingUrl() { return VelkorConfig::DefaultBaseUrl() + "/games/ping"; }

// Gives true for a completed exchange with a status from 1 to 399, so 204 counts as reachable and
// 404 doesn't; false for other outcomes; and no value once the app is quitting. It uses the
// transport directly, so `HttpRequest` adds no headers, and there is one try only.
Task<std::optional<bool>> CheckInternetConnectionAsync(int timeoutSeconds) {
    static const VelkorLogger log("InternetChecker");
    if (EventSender::IsQuitting()) {
        log.Warning("[InternetChecker] Skipped check: application is quitting or not playing.",
                    "CheckInternetConnectionAsync");
        co_return std::nullopt;
    }
    // Whatever thread asked, the transport is then called from the loop's update.
    co_await ToMainThread{};
    HttpExchange ping;
    ping.url = PingUrl();
    ping.timeoutSeconds = timeoutSeconds;
    HttpOutcome outcome;
    try {
        outcome = co_await CurrentTransport().Send(ping);
    } catch (const std::exception& error) {
        log.Warning(std::string("[InternetChecker] Exception: ") + error.what(), "CheckInternetConnectionAsync");
        co_return false;
    }
    // Asked again because quitting may have begun while the exchange was under way.
    if (EventSender::IsQuitting()) {
        log.Warning("[InternetChecker] App is quitting. Ignoring result.", "CheckInternetConnectionAsync");
        co_return std::nullopt;
    }
    co_return outcome.result == HttpOutcome::Result::Completed&& outcome.status > 0 && outcome.status < 400;
}

} // namespace InternetChecker

// Probes the network and moves `_offlineMode` to the result. The plugin is told after each
// answered probe, unless the feature flag forbids it, but the "offline" event goes out only on the
// change from online to offline.
Task<bool> Velkor::IsOfflineAsync() {
    Velkor& sdk = Instance();
    // Read before the probe, since `_offlineMode` is overwritten by the result.
    const bool wasOffline = _offlineMode;
    const std::optional<bool> reachable = co_await InternetChecker::CheckInternetConnectionAsync(kProbeSeconds);
    // A probe skipped while quitting keeps what was known.
    if (!reachable) co_return _offlineMode;
    _offlineMode = !*reachable;
    const bool tellTracker = sdk._nativePlugin && !AdjustOfflineModeDisabled();
    if (*reachable) {
        sdk._log.Debug("Internet is available.", "IsOfflineAsync");
        if (tellTracker) sdk._nativePlugin->OnOnline();
        co_return false;
    }
    sdk._log.Debug("No internet connection.", "IsOfflineAsync");
    if (tellTracker) sdk._nativePlugin->OnOffline();
    if (!wasOffline) {
        sdk._log.Info("send offline event", "IsOfflineAsync");
        sdk._eventSender->Send("offline");
    }
    co_return true;
}

// One round of the reconnection: probe, start up again if no online start-up has finished, then
// authenticate. Being still offline is raised as a networking failure, since that code is what
// makes the loop try again.
Task<void> Velkor::CheckConnectionAndReauthAsync() {
    if (co_await IsOfflineAsync()) {
        ClassLog().Debug("Still offline, will retry.", "CheckConnectionAndReauthAsync");
        throw VelkorException(VelkorErrorCode::Networking, "Still offline");
    }
    // The probe has just set `_offlineMode` to false, so this start-up sends the request with
    // retries.
    if (!_initialized) co_await InitAsync();
    co_await Auth().AuthenticateAsync();
    ClassLog().Debug("Authentication succeeded from offline.", "CheckConnectionAndReauthAsync");
}

// Waits, tries and leaves after the first round that succeeds or that fails with a code other than
// networking: 3001 goes round again, 3003 ends it. Only a `VelkorException` is caught; a failure
// of another type ends the task itself.
Task<void> Velkor::RunReconnectionLoopAsync() {
    if (!_offlineMode) co_return;
    int pause = kFirstPause;
    const VelkorLogger& log = ClassLog();
    log.Debug("Velkor: Offline mode is enabled, entering reconnection loop...", "RunReconnectionLoopAsync");
    while (true) {
        log.Debug(fmt::format("Reconnection retry in {} seconds...", pause), "RunReconnectionLoopAsync");
        // A wait in game time: at time scale 0 the reconnection stands still as well.
        co_await Delay{static_cast<double>(pause)};
        log.Debug("Checking internet connection...", "RunReconnectionLoopAsync");
        std::int32_t failedCode = 0;
        std::string failedMessage;
        try {
            co_await CheckConnectionAndReauthAsync();
            break;
        } catch (const VelkorException& error) {
            failedCode = error.ErrorCode;
            failedMessage = error.what();
        }
        log.Info("Auth or init failed: " + failedMessage, "RunReconnectionLoopAsync");
        if (failedCode != static_cast<std::int32_t>(VelkorErrorCode::Networking)) {
            log.Warning("Non-network exception, aborting retry loop.", "RunReconnectionLoopAsync");
            break;
        }
        log.Debug("Detected network-related failure, will retry.", "RunReconnectionLoopAsync");
        pause = NextReconnectionPause(pause);
    }
    log.Debug("Reconnection loop exited.", "RunReconnectionLoopAsync");
}

RorazeVaruDervice::RorazeVaruDervice(Config config)
    : _clientId(std::move(config.ClientId)), _baseUrl(std::move(config.BaseUrl)),
      _isOfflineFirst(config.IsOfflineFirst) {}

// Not a coroutine: a missing bundle id is thrown by the call itself. As it isn't a
// `VelkorException`, `RetryAsyncTask` passes it on without another try.
Task<std::optional<InitGameResponse>> RorazeVaruDervice::InitGameAsync() const {
    const SdkDevice& device = SdkDevice::Current();
    if (device.bundleId.empty()) {
        throw std::runtime_error(fmt::format("App id for platform {} is not set", device.osName));
    }
    _log.Debug("bundleId " + device.bundleId + ", deviceId " + device.deviceId + ", clientId " + _clientId,
               "InitGameAsync");
    return InitGame(_baseUrl + "/games/init", _clientId);
}

// Takes its strings by value and uses no member, so the exchange doesn't depend on the service
// object while it waits. Null data gives no value; data that can't be read becomes an application
// failure, which isn't retried.
Task<std::optional<InitGameResponse>> RorazeVaruDervice::InitGame(std::string url, std::string clientId) {
    HttpRequest request(HttpMethod::Get, url);
    request.WithHeader("X-CLIENT-ID", clientId).WithHeader("X-BUNDLE-ID", SdkDevice::Current().bundleId);
    const Data data = co_await request.Send("InitGameResponse");
    // The exchange stands outside this `try`, so its failures keep their code and a networking one
    // can still be retried.
    try {
        if (data.IsNull()) co_return std::nullopt;
        co_return InitGameResponse::FromData(data);
    } catch (const std::exception& error) {
        throw VelkorException(VelkorErrorCode::Application,
                              std::string("Failed to parse response as InitGameResponse: ") + error.what());
    }
}

Task<std::optional<std::string>> RorazeVaruDervice::GetCountryIDFromCloudflareTraceAsync() const {
    return Trace(_baseUrl, _clientId);
}

// Asks the base address's host for its trace, plain text with one `key=value` a line, and returns
// the value of the first `loc` line, or none. A failed exchange leaves as an exception, which the
// start-up turns into "XX".
Task<std::optional<std::string>> RorazeVaruDervice::Trace(std::string baseUrl, std::string clientId) {
    static const VelkorLogger log("RorazeVaruDervice");
    const std::string host = SplitUrl(baseUrl).host;
    log.Debug("Domain extracted from baseUrl: " + host, "GetCountryIDFromCloudflareTraceAsync");
    HttpRequest request(HttpMethod::Get, "https://" + host + "/cdn-cgi/trace");
    request.WithHeader("X-CLIENT-ID", clientId).WithHeader("X-BUNDLE-ID", SdkDevice::Current().bundleId);
    const std::string text = co_await request.SendRaw();
    std::optional<std::string> location;
    std::size_t start = 0;
    // For "h=x\nloc=DE\n" the first line ends at 3, the next starts at 4 and gives "DE". Without a
    // match the last round may see an empty line at the text's end; `start` then becomes size + 1
    // and the loop stops.
    while (start <= text.size() && !location) {
        std::size_t end = text.find('\n', start);
        if (end == std::string::npos) end = text.size();
        const std::string line = text.substr(start, end - start);
        // Skips the four characters of the key; trimming also removes a carriage return left
        // before the line feed.
        if (line.starts_with("loc=")) location = Trim(line.substr(4));
        start = end + 1;
    }
    log.Debug("Location value: " + location.value_or(""), "GetCountryIDFromCloudflareTraceAsync");
    co_return location;
}

} // namespace quellora::velkor
