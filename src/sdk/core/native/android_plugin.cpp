/*
 * Carries SDK calls over a bridge to the Android library. Arguments are wrapped as AndroidValue,
 * payloads become a Java HashMap, and CallSdk fetches the SDK's static instance for a call and
 * releases it afterwards. Answers that come later arrive through an AndroidCallback, which turns
 * the Java argument into the type its C++ function takes. The event-store and text queries catch
 * failures, log them and answer a callback with an empty value; tracking, account and start-up
 * calls let them through to the caller.
 */
#include "sdk/core/native/android_plugin.h"

#include "engine/base/json.h"

#include <fmt/format.h>

#include <deque>
#include <limits>
#include <type_traits>

namespace quellora::velkor {
namespace {

using Kind = AndroidValue::Kind;

// className and proxy stay at their defaults; Boxed and Proxy fill in what an object needs.
AndroidValue Plain(Kind kind, Data value) {
    AndroidValue made;
    made.kind = kind;
    made.value = std::move(value);
    return made;
}

/// An object's text as its `toString` gives it.
std::string ObjectText(const AndroidValue& object) {
    if (object.value.IsString()) return object.value.Text();
    if (object.value.IsNull()) return "";
    return WriteJson(object.value);
}

/// Releases every reference that it holds when it goes, also after a failure.
class References {
public:
    explicit References(IAndroidBridge& bridge) : bridge(bridge) {}
    // Runs on normal return and when an exception unwinds the scope; the newest reference goes
    // first.
    ~References() {
        for (auto held = taken.rbegin(); held != taken.rend(); ++held) bridge.Release(*held);
    }
    References(const References&) = delete;
    References& operator=(const References&) = delete;

    // From here on the scope owns the reference, so the caller must not release it; the result is
    // valid as long as the scope lives.
    const AndroidValue& Keep(AndroidValue reference) { return taken.emplace_back(std::move(reference)); }

private:
    IAndroidBridge& bridge;
    /// A deque, so that what `Keep` gave stays where it is.
    std::deque<AndroidValue> taken;
};

} // namespace

AndroidValue AndroidValue::Text(std::string text) { return Plain(Kind::String, Data(std::move(text))); }
AndroidValue AndroidValue::Integer(std::int32_t number) { return Plain(Kind::Integer, Data(number)); }
AndroidValue AndroidValue::Long(std::int64_t number) { return Plain(Kind::Long, Data(number)); }
AndroidValue AndroidValue::Double(double number) { return Plain(Kind::Double, Data(number)); }
AndroidValue AndroidValue::Boolean(bool truth) { return Plain(Kind::Boolean, Data(truth)); }

// A Java collection holds objects, not primitives, so map values carry a class name such as
// java.lang.Integer instead of a plain kind.
AndroidValue AndroidValue::Boxed(const std::string& type, Data value) {
    AndroidValue made = Plain(Kind::Object, std::move(value));
    made.className = "java.lang." + type;
    return made;
}

// The value shares ownership of the callback, so it stays alive for as long as the value or a copy
// of it does.
AndroidValue AndroidValue::Proxy(std::shared_ptr<IAndroidCallback> callback) {
    AndroidValue made;
    made.kind = Kind::Object;
    made.className = "com.rorazevarud.sdk.Callback";
    made.proxy = std::move(callback);
    return made;
}

template <class T>
void AndroidCallback<T>::invoke(const AndroidValue& argument) {
    // An empty function is allowed, which is why the plugin's methods pass their callback on
    // without testing it.
    if (!callback) return;
    if (argument.kind != Kind::Object && argument.kind != Kind::Null) {
        // A plain argument reaches only a callback of exactly its kind.
        if constexpr (std::is_same_v<T, std::string>) {
            if (argument.kind == Kind::String) callback(argument.value.Text());
        } else if constexpr (std::is_same_v<T, bool>) {
            if (argument.kind == Kind::Boolean) callback(argument.value.AsBool());
        } else if constexpr (std::is_same_v<T, double>) {
            if (argument.kind == Kind::Double) callback(argument.value.AsDouble());
        } else if constexpr (std::is_same_v<T, std::int64_t>) {
            if (argument.kind == Kind::Long) callback(argument.value.AsInt64());
        } else if constexpr (std::is_same_v<T, std::int32_t>) {
            if (argument.kind == Kind::Integer) callback(static_cast<std::int32_t>(argument.value.AsInt64()));
        }
        // A mismatch ends here without a call: an Integer sent to a bool callback is dropped, and
        // so is every plain argument to a callback that takes AndroidValue.
        return;
    }
    // An object is converted by the kind the callback takes; a null object gives the empty text or 0.
    if constexpr (std::is_same_v<T, std::string>) {
        callback(ObjectText(argument));
    } else if constexpr (std::is_same_v<T, bool>) {
        callback(argument.value.AsBool());
    } else if constexpr (std::is_same_v<T, double>) {
        callback(argument.value.AsDouble());
    } else if constexpr (std::is_same_v<T, std::int64_t>) {
        callback(argument.value.AsInt64());
    } else if constexpr (std::is_same_v<T, std::int32_t>) {
        callback(static_cast<std::int32_t>(argument.value.AsInt64()));
    } else {
        callback(argument);
    }
}

// The body of invoke is in this source file, so other files can link it only for the types
// instantiated here.
template class AndroidCallback<std::string>;
template class AndroidCallback<bool>;
template class AndroidCallback<double>;
template class AndroidCallback<std::int64_t>;
template class AndroidCallback<std::int32_t>;
template class AndroidCallback<AndroidValue>;

AndroidPlugin::AndroidPlugin(std::shared_ptr<IAndroidBridge> bridge) : bridge(std::move(bridge)) {}

// Builds the map as two parallel lists, where keys[i] belongs to items[i]. A payload that is not a
// map gives an empty one, and a null value throws before anything is sent, because callers convert
// first.
AndroidValue AndroidPlugin::ConvertPayload(const Payload& extraPayload) {
    AndroidValue map;
    map.kind = Kind::Object;
    map.className = "java.util.HashMap";
    if (!extraPayload.IsMap()) return map;
    for (const Data& value : extraPayload.Items()) {
        const std::string& key = value.Key();
        AndroidValue converted;
        if (value.IsNull()) throw std::invalid_argument("The payload's value of " + key + " is null");
        if (value.IsBool()) {
            converted = AndroidValue::Boxed("Boolean", value);
        } else if (value.IsString()) {
            converted = AndroidValue::Boxed("String", value);
        } else if (value.GetKind() == Data::Kind::Int) {
            // Int is tested before IsNumber, which leaves the Double branch to the other numbers.
            // 2147483647 is boxed as an Integer and 2147483648 as a Long.
            const std::int64_t number = value.AsInt64();
            const bool fits = number >= std::numeric_limits<std::int32_t>::min() &&
                              number <= std::numeric_limits<std::int32_t>::max();
            converted = AndroidValue::Boxed(fits ? "Integer" : "Long", value);
        } else if (value.IsNumber()) {
            converted = AndroidValue::Boxed("Double", value);
        } else {
            // Any other value goes as its text.
            converted = AndroidValue::Boxed("String", Data(WriteJson(value)));
        }
        map.keys.push_back(key);
        map.items.push_back(std::move(converted));
    }
    return map;
}

// Fetches the instance anew for each call and releases it when the call has returned or thrown.
// The result is not kept in the scope, so methods that work on a returned object, such as
// GetAccounts, use the bridge directly.
AndroidValue AndroidPlugin::CallSdk(const std::string& method, std::vector<AndroidValue> arguments) {
    References references(*bridge);
    const AndroidValue& sdk = references.Keep(bridge->GetStatic(kSdkClass, "INSTANCE"));
    return bridge->Call(sdk, method, std::move(arguments));
}

void AndroidPlugin::TrackAdRevenue(const std::string& source, double revenue, const std::string& currency,
                                   const Payload& extraPayload) {
    // Nothing is caught here: a null in the payload or a failure of the bridge reaches the caller.
    AndroidValue map = ConvertPayload(extraPayload);
    CallSdk("trackAdRevenue",
            {AndroidValue::Text(source), AndroidValue::Double(revenue), AndroidValue::Text(currency), std::move(map)});
}

void AndroidPlugin::TrackCustomEvent(const std::string& name, const Payload& extraPayload) {
    AndroidValue map = ConvertPayload(extraPayload);
    CallSdk("trackCustomEvent", {AndroidValue::Text(name), std::move(map)});
    _log.Info("forwarded event '" + name + "' to native tracker", "TrackCustomEvent");
}

void AndroidPlugin::TrackCustomEventWithRevenue(const std::string& name, double revenue, const std::string& currency,
                                                const Payload& extraPayload) {
    AndroidValue map = ConvertPayload(extraPayload);
    CallSdk("trackCustomEventWithRevenue",
            {AndroidValue::Text(name), AndroidValue::Double(revenue), AndroidValue::Text(currency), std::move(map)});
    _log.Info("forwarded event '" + name + "' to native tracker", "TrackCustomEventWithRevenue");
}

void AndroidPlugin::OnOnline() {
    // Only AndroidError is turned into a warning; any other exception goes on to the caller.
    try {
        CallSdk("onOnline");
        _log.Info("trigger online mode to native plugin", "OnOnline");
    } catch (const AndroidError& error) {
        _log.Warning(std::string("Failed to call onOnline method: ") + error.what(), "OnOnline");
    }
}

void AndroidPlugin::OnOffline() {
    try {
        CallSdk("onOffline");
        _log.Info("trigger offline mode to native plugin", "OnOffline");
    } catch (const AndroidError& error) {
        _log.Warning(std::string("Failed to call onOffline method: ") + error.what(), "OnOffline");
    }
}

std::vector<NativeAccount> AndroidPlugin::GetAccounts() {
    // The objects taken on the way, the SDK, the list and its elements, are released together at
    // the end, also when reading an element fails.
    References references(*bridge);
    const AndroidValue& sdk = references.Keep(bridge->GetStatic(kSdkClass, "INSTANCE"));
    const AndroidValue& list = references.Keep(bridge->Call(sdk, "getAccounts", {}));
    const std::int64_t size = bridge->Call(list, "size", {}).value.AsInt64();
    std::vector<NativeAccount> accounts;
    for (std::int64_t i = 0; i < size; ++i) {
        const AndroidValue& element =
            references.Keep(bridge->Call(list, "get", {AndroidValue::Integer(static_cast<std::int32_t>(i))}));
        NativeAccount account;
        // The field names are those of the Java class; its userId is PlayerId on this side.
        account.PlayerId = bridge->GetField(element, "userId").value.AsInt64();
        account.GameId = bridge->GetField(element, "gameId").value.AsInt64();
        account.RawData = bridge->GetField(element, "rawData").value.Text();
        account.LastUpdated = bridge->GetField(element, "lastUpdated").value.AsInt64();
        accounts.push_back(std::move(account));
    }
    return accounts;
}

// LastUpdated is not passed to the Java constructor, so a value set by the caller has no effect
// here.
void AndroidPlugin::PutAccount(NativeAccount account) {
    References references(*bridge);
    const AndroidValue& sdk = references.Keep(bridge->GetStatic(kSdkClass, "INSTANCE"));
    const AndroidValue& row = references.Keep(
        bridge->New(kAccountClass, {AndroidValue::Long(account.PlayerId), AndroidValue::Long(account.GameId),
                                    AndroidValue::Text(account.RawData)}));
    bridge->Call(sdk, "putAccount", {row});
}

int AndroidPlugin::DeleteAccount(const NativeAccount& account) {
    References references(*bridge);
    const AndroidValue& sdk = references.Keep(bridge->GetStatic(kSdkClass, "INSTANCE"));
    // Only the key crosses: the row's data stays on this side.
    const AndroidValue& row =
        references.Keep(bridge->New(kAccountClass, {AndroidValue::Long(account.PlayerId),
                                                    AndroidValue::Long(account.GameId), AndroidValue::Text("")}));
    return static_cast<int>(bridge->Call(sdk, "deleteAccount", {row}).value.AsInt64());
}

// A static Java method, so no instance is fetched and no reference has to be released.
void AndroidPlugin::ShowDatePicker(int year, int month, int day, int id) {
    bridge->CallStatic(kDatePickerClass, "ShowDatePicker",
                       {AndroidValue::Integer(year), AndroidValue::Integer(month), AndroidValue::Integer(day),
                        AndroidValue::Integer(id)});
}

// Asks the SDK for a text that arrives through the proxy. If the call throws, the caller still
// gets an answer, the empty text, which a null object from Java gives too. The method name also
// serves as the log tag.
void AndroidPlugin::AskText(const std::string& method, std::function<void(std::string)> callback,
                            const std::string& warning) {
    try {
        // The callback is copied into the proxy, not moved, because the catch block may still need
        // it.
        CallSdk(method, {AndroidValue::Proxy(std::make_shared<AndroidCallback<std::string>>(callback))});
    } catch (const std::exception& error) {
        _log.Warning(warning + error.what(), method);
        if (callback) callback("");
    }
}

void AndroidPlugin::GetFirebaseInstallationID(std::function<void(std::string)> callback) {
    AskText("getFirebaseInstallationID", std::move(callback), "[Velkor] Failed to get Firebase Installation ID: ");
}

void AndroidPlugin::GetFirebaseAnalyticsSessionID(std::function<void(std::string)> callback) {
    AskText("getFirebaseAnalyticsSessionID", std::move(callback), "Failed to get Firebase Analytics Session ID: ");
}

void AndroidPlugin::GetAdjustAttribution(std::function<void(std::string)> callback) {
    AskText("getAdjustAttribution", std::move(callback), "[Velkor] Failed to get Adjust Attribution: ");
}

void AndroidPlugin::GetEvents(std::function<void(std::vector<std::string>)> callback) {
    try {
        // The answer may come after this method has returned, so the lambda holds its own share of
        // the bridge and does not touch the plugin.
        std::shared_ptr<IAndroidBridge> held = bridge;
        CallSdk(
            "getEvents",
            {AndroidValue::Proxy(std::make_shared<AndroidCallback<AndroidValue>>([held, callback](AndroidValue list) {
                std::vector<std::string> events;
                const std::int64_t size = held->Call(list, "size", {}).value.AsInt64();
                for (std::int64_t i = 0; i < size; ++i) {
                    // Each element is turned into text, so one without a value becomes an empty
                    // string and the count still matches the Java list.
                    events.push_back(
                        ObjectText(held->Call(list, "get", {AndroidValue::Integer(static_cast<std::int32_t>(i))})));
                }
                if (callback) callback(std::move(events));
            }))});
    } catch (const std::exception& error) {
        if (callback) callback({});
        _log.Warning(std::string("[Velkor] Failed to get events: ") + error.what(), "GetEvents");
    }
}

void AndroidPlugin::DeleteEvents() {
    // There is no callback to tell, so a failure shows only in the log.
    try {
        CallSdk("deleteEvents");
        _log.Debug("Deleted all events", "DeleteEvents");
    } catch (const std::exception& error) {
        _log.Warning(std::string("[Velkor] Failed to delete events: ") + error.what(), "DeleteEvents");
    }
}

void AndroidPlugin::InsertEvent(const std::string& eventJson) {
    try {
        CallSdk("insertEvent", {AndroidValue::Text(eventJson)});
    } catch (const std::exception& error) {
        _log.Warning(std::string("[Velkor] Failed to insert event: ") + error.what(), "InsertEvent");
    }
}

void AndroidPlugin::GetEventsBatch(int limit, int offset, std::function<void(std::vector<NativeEvent>)> callback) {
    const VelkorLogger* log = &_log;
    // Turns the JSON answer into events, all or none. With three items whose second cannot be
    // read, the loop stops there, the first is discarded and the callback gets an empty list after
    // a warning.
    const auto parse = [log, callback](std::string json) {
        std::vector<NativeEvent> events;
        const std::optional<Data> parsed = ParseJson(json);
        // A JSON null counts as a readable answer without events, so it gives an empty list and no
        // warning.
        bool readable = parsed && (parsed->IsNull() || parsed->IsList());
        if (readable && parsed->IsList()) {
            for (const Data& item : parsed->Items()) {
                std::optional<NativeEvent> event = item.IsMap() ? NativeEvent::FromJson(WriteJson(item)) : std::nullopt;
                if (!event) {
                    readable = false;
                    break;
                }
                events.push_back(std::move(*event));
            }
        }
        if (!readable) {
            events.clear();
            log->Warning("[Velkor] Failed to parse events batch: the answer is not a list of events", "GetEventsBatch");
        }
        if (callback) callback(std::move(events));
    };
    try {
        CallSdk("getEventsBatch", {AndroidValue::Integer(limit), AndroidValue::Integer(offset),
                                   AndroidValue::Proxy(std::make_shared<AndroidCallback<std::string>>(parse))});
    } catch (const std::exception& error) {
        if (callback) callback({});
        _log.Warning(std::string("[Velkor] Failed to get events batch: ") + error.what(), "GetEventsBatch");
    }
}

void AndroidPlugin::DeleteEventsByIds(const std::vector<std::int64_t>& ids, std::function<void(int)> callback) {
    try {
        // The ids cross as one JSON text: 3 and 7 become [3,7], and no ids become [].
        CallSdk("deleteEventsByIds", {AndroidValue::Text(fmt::format("[{}]", fmt::join(ids, ","))),
                                      AndroidValue::Proxy(std::make_shared<AndroidCallback<std::int32_t>>(callback))});
    } catch (const std::exception& error) {
        if (callback) callback(0);
        _log.Warning(std::string("[Velkor] Failed to delete events by IDs: ") + error.what(), "DeleteEventsByIds");
    }
}

void AndroidPlugin::GetEventCount(std::function<void(int)> callback) {
    try {
        CallSdk("getEventCount", {AndroidValue::Proxy(std::make_shared<AndroidCallback<std::int32_t>>(callback))});
    } catch (const std::exception& error) {
        // 0 stands for a failure as well as for an empty store; only the warning tells them apart.
        if (callback) callback(0);
        _log.Warning(std::string("[Velkor] Failed to get event count: ") + error.what(), "GetEventCount");
    }
}

// Gives the native library the current activity and then resumes it, in that order. The references
// are held until both calls are done, and a failure is not caught.
void AndroidPlugin::Init(const std::vector<std::string>&) {
    _log.Info("Initialize to nativePlugin", "Init");
    References references(*bridge);
    const AndroidValue& activity = references.Keep(bridge->CurrentActivity());
    // The list of bundle ids starts empty and stays so: the facade hands in none.
    const AndroidValue& bundleIds = references.Keep(bridge->New("java.util.ArrayList", {}));
    const AndroidValue& sdk = references.Keep(bridge->GetStatic(kSdkClass, "INSTANCE"));
    bridge->Call(sdk, "init", {activity, bundleIds});
    // The native library starts resumed.
    bridge->Call(sdk, "onResume", {});
}

// Exceptions are passed on to the caller, unlike the AndroidError that OnOnline and OnOffline
// catch.
void AndroidPlugin::OnApplicationPause(bool pause) { CallSdk(pause ? "onPause" : "onResume"); }

} // namespace quellora::velkor
