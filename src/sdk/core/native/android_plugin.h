#pragma once

#include "sdk/core/native/native_plugin.h"
#include "sdk/core/velkor_logger.h"

#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace quellora::velkor {

class IAndroidCallback;

/// A value on the Android side of the bridge: a plain argument, or an object that the runtime holds (a boxed number,
/// a text, a list, a map, an account, the activity or a callback proxy).
struct AndroidValue {
    enum class Kind { Null, Boolean, Integer, Long, Double, String, Object };

    Kind kind = Kind::Null;
    /// The number, truth value or text of a plain argument, or of a boxed object.
    Data value;
    /// Of an object, such as "java.lang.Integer" or "java.util.HashMap".
    std::string className;
    /// Of a list, the values of a map, or the constructor arguments of an object made on this side.
    std::vector<AndroidValue> items;
    /// Of a map: the key of each of `items`, in order.
    std::vector<std::string> keys;
    /// Of a callback proxy.
    std::shared_ptr<IAndroidCallback> proxy;
    /// The runtime's own handle of an object, for the bridge.
    std::uint64_t handle = 0;

    static AndroidValue Text(std::string text);
    static AndroidValue Integer(std::int32_t number);
    static AndroidValue Long(std::int64_t number);
    static AndroidValue Double(double number);
    static AndroidValue Boolean(bool truth);
    /// A boxed value of the runtime's standard types: "Byte", "Short", "Integer", "Long", "Float", "Double",
    /// "Character", "Boolean" or "String".
    static AndroidValue Boxed(const std::string& type, Data value);
    static AndroidValue Proxy(std::shared_ptr<IAndroidCallback> callback);
};

/// An error that the Android runtime raised.
struct AndroidError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

/// The bridge to the Android runtime, by name: classes, static fields, methods and fields are named as the runtime
/// knows them. Every reference that it hands out is released with `Release`.
class IAndroidBridge {
public:
    virtual ~IAndroidBridge() = default;
    virtual AndroidValue GetStatic(const std::string& className, const std::string& field) = 0;
    virtual AndroidValue Call(const AndroidValue& target, const std::string& method,
                              std::vector<AndroidValue> arguments) = 0;
    virtual AndroidValue CallStatic(const std::string& className, const std::string& method,
                                    std::vector<AndroidValue> arguments) = 0;
    virtual AndroidValue New(const std::string& className, std::vector<AndroidValue> arguments) = 0;
    virtual AndroidValue GetField(const AndroidValue& target, const std::string& field) = 0;
    /// The app's current activity, from the engine's player class.
    virtual AndroidValue CurrentActivity() = 0;
    virtual void Release(const AndroidValue& reference) = 0;
};

/// What the native library calls back with: one argument, of one of the runtime's kinds.
class IAndroidCallback {
public:
    virtual ~IAndroidCallback() = default;
    /// Answers with the runtime's unit value, which the bridge supplies.
    virtual void invoke(const AndroidValue& argument) = 0;
};

/// Hands the native library's answer to a callback of T: text, truth value, 64-bit float, 64-bit or 32-bit integer,
/// or the object itself (`AndroidValue`). A plain argument of another kind calls nothing; an object is converted.
template <class T>
class AndroidCallback final : public IAndroidCallback {
public:
    explicit AndroidCallback(std::function<void(T)> callback) : callback(std::move(callback)) {}
    void invoke(const AndroidValue& argument) override;

private:
    std::function<void(T)> callback;
};

/// The two-argument proxy; nothing of the SDK uses it.
class AndroidCallback2 final {
public:
    explicit AndroidCallback2(std::function<void(AndroidValue, AndroidValue)> callback)
        : callback(std::move(callback)) {}
    void invoke(const AndroidValue& first, const AndroidValue& second) {
        if (callback) callback(first, second);
    }

private:
    std::function<void(AndroidValue, AndroidValue)> callback;
};

/// The native plugin on Android: every operation goes by name to the publisher's native library, whose singleton is
/// looked up anew for each operation and released at its end.
class AndroidPlugin final : public INativePlugin {
public:
    static constexpr const char* kSdkClass = "com.rorazevarud.sdk.Velkor";
    static constexpr const char* kAccountClass = "com.rorazevarud.sdk.Account";
    static constexpr const char* kDatePickerClass = "com.rorazevarud.datepicker.DatePickerBridge";

    explicit AndroidPlugin(std::shared_ptr<IAndroidBridge> bridge);

    std::string TypeName() const override { return "quellora::velkor::AndroidPlugin"; }

    void TrackAdRevenue(const std::string& source, double revenue, const std::string& currency,
                        const Payload& extraPayload) override;
    void TrackCustomEvent(const std::string& name, const Payload& extraPayload) override;
    void TrackCustomEventWithRevenue(const std::string& name, double revenue, const std::string& currency,
                                     const Payload& extraPayload) override;
    void OnOnline() override;
    void OnOffline() override;

    std::vector<NativeAccount> GetAccounts() override;
    void PutAccount(NativeAccount account) override;
    int DeleteAccount(const NativeAccount& account) override;

    void ShowDatePicker(int year, int month, int day, int id) override;
    void CloseDatePicker() override {}

    void GetFirebaseInstallationID(std::function<void(std::string)> callback) override;
    void GetFirebaseAnalyticsSessionID(std::function<void(std::string)> callback) override;
    void GetAdjustAttribution(std::function<void(std::string)> callback) override;

    void GetEvents(std::function<void(std::vector<std::string>)> callback) override;
    void DeleteEvents() override;
    void InsertEvent(const std::string& eventJson) override;
    void GetEventsBatch(int limit, int offset, std::function<void(std::vector<NativeEvent>)> callback) override;
    void DeleteEventsByIds(const std::vector<std::int64_t>& ids, std::function<void(int)> callback) override;
    void GetEventCount(std::function<void(int)> callback) override;

    void Init(const std::vector<std::string>& activeBundleIds) override;
    void OnApplicationPause(bool pause) override;

    /// The extra payload of a tracker call as a HashMap; a null value is an error.
    static AndroidValue ConvertPayload(const Payload& extraPayload);

private:
    /// Calls a method of the singleton, looked up for this call and released after it, also when it fails.
    AndroidValue CallSdk(const std::string& method, std::vector<AndroidValue> arguments = {});
    void AskText(const std::string& method, std::function<void(std::string)> callback, const std::string& warning);

    std::shared_ptr<IAndroidBridge> bridge;
    VelkorLogger _log{"AndroidPlugin"};
};

} // namespace quellora::velkor
