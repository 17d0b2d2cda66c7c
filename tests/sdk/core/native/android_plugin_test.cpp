/*
 * Drives AndroidPlugin against an in-memory bridge to check which runtime calls it makes, what
 * shape the arguments have and whether the references it took are given back. A plugin method
 * reaches the bridge, which logs the call and lets the test's script answer or throw; callbacks
 * run the other way, when the script invokes a proxy it finds among the arguments. Test and plugin
 * share one bridge, so its log and its set of open handles can be read after each step. The last
 * test uses AndroidCallback directly, without a bridge.
 */
#include "sdk/core/native/android_plugin.h"

#include <gtest/gtest.h>

#include <set>

namespace quellora::velkor {
namespace {

/// The Android runtime as a recording: it keeps every call by name, answers from a script, and counts the references
/// that it handed out and got back.
class RecordingBridge final : public IAndroidBridge {
public:
    // For an instance call the target is the class name of the object, not its handle, so static
    // and instance calls are recorded alike.
    struct Record {
        std::string target;
        std::string method;
        std::vector<AndroidValue> arguments;
    };
    using Script = std::function<AndroidValue(const std::string& method, std::vector<AndroidValue>& arguments)>;

    // The object is named after class and field together. It takes a handle that must be released,
    // but leaves no entry in `calls`.
    AndroidValue GetStatic(const std::string& className, const std::string& field) override {
        return Hand(className + "." + field);
    }
    AndroidValue Call(const AndroidValue& target, const std::string& method,
                      std::vector<AndroidValue> arguments) override {
        // The arguments are copied, not moved, because the script gets the same vector next and
        // may change it. The record keeps what the plugin passed.
        calls.push_back({target.className, method, arguments});
        return script ? script(method, arguments) : AndroidValue{};
    }
    AndroidValue CallStatic(const std::string& className, const std::string& method,
                            std::vector<AndroidValue> arguments) override {
        // Static calls are recorded but never reach the script, so a test cannot give them an
        // answer.
        calls.push_back({className, method, std::move(arguments)});
        return {};
    }
    AndroidValue New(const std::string& className, std::vector<AndroidValue> arguments) override {
        AndroidValue made = Hand(className);
        // Constructor arguments are kept as the object's items, which lets a test read the columns
        // of a row it was built from.
        made.items = std::move(arguments);
        return made;
    }
    AndroidValue GetField(const AndroidValue& target, const std::string& field) override {
        // Keys and items run in parallel, so items must be at least as long as keys. An unknown
        // field gives a default value, not an error.
        for (std::size_t i = 0; i < target.keys.size(); ++i) {
            if (target.keys[i] == field) return target.items[i];
        }
        return {};
    }
    AndroidValue CurrentActivity() override { return Hand("android.app.Activity"); }
    // Erasing a handle that is not in the set does nothing, so `live` reveals a reference that was
    // kept but not one released twice.
    void Release(const AndroidValue& reference) override { live.erase(reference.handle); }

    AndroidValue Hand(std::string className) {
        AndroidValue object;
        object.kind = AndroidValue::Kind::Object;
        object.className = std::move(className);
        // The counter is raised before use: the first handle is 1, and no number is handed out
        // again after its release.
        object.handle = ++handles;
        live.insert(object.handle);
        return object;
    }
    // Needs at least one recorded call. The reference points into `calls`, so a later call may
    // invalidate it.
    const Record& Last() const { return calls.back(); }

    std::vector<Record> calls;
    Script script;
    std::set<std::uint64_t> live;
    std::uint64_t handles = 0;
};

class AndroidPluginTest : public testing::Test {
protected:
    // Must stand before `plugin`, which is built from it; members are initialised in the order of
    // their declaration.
    std::shared_ptr<RecordingBridge> bridge = std::make_shared<RecordingBridge>();
    AndroidPlugin plugin{bridge};
};

TEST_F(AndroidPluginTest, APayloadGoesAsAHashMapOfTheRuntimesBoxedTypesAndANullStopsTheCall) {
    Data payload = Data::Map();
    payload.Set("level", 3);
    // 5,000,000,000 is above the 32-bit maximum of 2,147,483,647, so this entry must become a Long
    // while the 3 above fits an Integer.
    payload.Set("big", std::int64_t{5'000'000'000});
    payload.Set("price", 1.5);
    payload.Set("name", "soap");
    payload.Set("ok", true);
    // A list has no boxed type here: it crosses as a String holding its JSON text, "[1]".
    payload.Set("list", Data::List({Data(1)}));
    plugin.TrackCustomEvent("first_open", payload);
    ASSERT_EQ(bridge->Last().method, "trackCustomEvent");
    // Read this reference before the next plugin call, since recording that call may move the
    // vector's elements.
    const AndroidValue& map = bridge->Last().arguments[1];
    EXPECT_EQ(map.className, "java.util.HashMap");
    EXPECT_EQ(map.keys, (std::vector<std::string>{"level", "big", "price", "name", "ok", "list"}));
    std::vector<std::string> types;
    for (const AndroidValue& value : map.items) types.push_back(value.className);
    EXPECT_EQ(types, (std::vector<std::string>{"java.lang.Integer", "java.lang.Long", "java.lang.Double",
                                               "java.lang.String", "java.lang.Boolean", "java.lang.String"}));
    EXPECT_EQ(map.items[5].value.Text(), "[1]");

    plugin.TrackAdRevenue("house_ads", 0.25, "USD", Data());
    EXPECT_EQ(bridge->Last().method, "trackAdRevenue");
    // A payload that is null as a whole is accepted and arrives without keys; only a null inside a
    // map is refused, as the next step shows.
    EXPECT_TRUE(bridge->Last().arguments[3].keys.empty());

    Data withNull = Data::Map();
    withNull.Set("missing", Data());
    const std::size_t before = bridge->calls.size();
    EXPECT_THROW(plugin.TrackCustomEventWithRevenue("ad_impression", 0.25, "USD", withNull), std::invalid_argument);
    // An unchanged count shows that the exception came before any call was recorded. The empty
    // `live` after it shows that references are also given back when the method leaves by an
    // exception.
    EXPECT_EQ(bridge->calls.size(), before);
    EXPECT_TRUE(bridge->live.empty());
}

TEST_F(AndroidPluginTest, TheEventStoreAnswersThroughItsProxiesAndEveryFailureStillCallsBack) {
    std::string batchAnswer;
    // The answer text is captured by reference, so the loop below can change it without setting a
    // new script.
    bridge->script = [&batchAnswer](const std::string& method, std::vector<AndroidValue>& arguments) -> AndroidValue {
        if (method == "deleteEventsByIds") arguments[1].proxy->invoke(AndroidValue::Boxed("Integer", Data(2)));
        if (method == "getEventsBatch") arguments[2].proxy->invoke(AndroidValue::Text(batchAnswer));
        // Throwing before any proxy is invoked means that the callbacks checked below can only
        // have been run by the plugin itself.
        if (method == "getEventCount" || method == "getFirebaseAnalyticsSessionID") throw AndroidError("no SDK");
        if (method == "onOnline") throw AndroidError("not started");
        // The plugin swallows AndroidError, as for onOnline above, but an exception of another
        // type must reach the caller.
        if (method == "onOffline") throw std::logic_error("a fault of ours");
        return {};
    };
    int deleted = -1;
    plugin.DeleteEventsByIds({}, [&deleted](int count) { deleted = count; });
    EXPECT_EQ(bridge->Last().arguments[0].value.Text(), "[]");
    // Three ids go out and the script reports 2, so the result proves that the count comes from
    // the proxy and not from the length of the list.
    plugin.DeleteEventsByIds({1, 22, 333}, [&deleted](int count) { deleted = count; });
    EXPECT_EQ(bridge->Last().arguments[0].value.Text(), "[1,22,333]");
    EXPECT_EQ(deleted, 2);

    // A null, a torn text and a row without its other members all count as no events. Only the
    // complete row yields one.
    for (const auto& [answer, count] :
         std::vector<std::pair<std::string, std::size_t>>{{"null", 0},
                                                          {"[]", 0},
                                                          {"{", 0},
                                                          {R"([{"id": 4}])", 0},
                                                          {R"([{"id":4,"eventJson":"{}","createdAt":9}])", 1}}) {
        batchAnswer = answer;
        // A fresh optional for each answer tells a callback that never ran from one that ran with
        // an empty list.
        std::optional<std::vector<NativeEvent>> events;
        plugin.GetEventsBatch(100, 0, [&events](std::vector<NativeEvent> got) { events = std::move(got); });
        ASSERT_TRUE(events) << answer;
        EXPECT_EQ(events->size(), count) << answer;
    }

    int stored = -1;
    plugin.GetEventCount([&stored](int count) { stored = count; });
    EXPECT_EQ(stored, 0);
    std::vector<std::string> sessions;
    // Collecting into a vector also counts the calls: one entry means that the failure led to
    // exactly one callback.
    plugin.GetFirebaseAnalyticsSessionID([&sessions](std::string id) { sessions.push_back(id); });
    EXPECT_EQ(sessions, std::vector<std::string>{""});
    EXPECT_NO_THROW(plugin.OnOnline());
    EXPECT_THROW(plugin.OnOffline(), std::logic_error);
    EXPECT_TRUE(bridge->live.empty());
}

TEST_F(AndroidPluginTest, AccountsCrossAsRowsAndTheLibraryStartsResumed) {
    bridge->script = [this](const std::string& method, std::vector<AndroidValue>&) -> AndroidValue {
        // The list is handed out as a live reference, so the check of `live` at the end covers its
        // release. With a size of 0 there are no elements to read.
        if (method == "getAccounts") return bridge->Hand("java.util.ArrayList");
        if (method == "size") return AndroidValue::Integer(0);
        if (method == "deleteAccount") return AndroidValue::Integer(1);
        return {};
    };
    EXPECT_TRUE(plugin.GetAccounts().empty());
    EXPECT_EQ(plugin.DeleteAccount({7, 9, "{\"access_token\":\"secret\"}", 5}), 1);
    const AndroidValue& row = bridge->Last().arguments[0];
    EXPECT_EQ(row.className, AndroidPlugin::kAccountClass);
    // The account has four fields but the row only three columns, the first being the account's 7.
    ASSERT_EQ(row.items.size(), 3u);
    EXPECT_EQ(row.items[0].value.AsInt64(), 7);
    EXPECT_EQ(row.items[2].value.Text(), "");

    // Clearing lets the size check below count the calls of Init alone. It also destroys the
    // record that `row` refers to, so `row` must not be used from here on.
    bridge->calls.clear();
    plugin.Init({"com.other.game"});
    ASSERT_EQ(bridge->calls.size(), 2u);
    EXPECT_EQ(bridge->calls[0].method, "init");
    EXPECT_EQ(bridge->calls[0].arguments[0].className, "android.app.Activity");
    EXPECT_EQ(bridge->calls[0].arguments[1].className, "java.util.ArrayList");
    // Init was given one entry, yet the list reaches the library empty, and the two recorded calls
    // leave no room for a separate call that fills it.
    EXPECT_TRUE(bridge->calls[0].arguments[1].items.empty());
    EXPECT_EQ(bridge->calls[1].method, "onResume");
    plugin.OnApplicationPause(true);
    EXPECT_EQ(bridge->Last().method, "onPause");
    EXPECT_TRUE(bridge->live.empty());
}

TEST(AndroidCallbackTest, PlainArgumentsReachOnlyTheirKindAndObjectsAreConverted) {
    std::vector<std::int32_t> numbers;
    AndroidCallback<std::int32_t> integers([&numbers](std::int32_t number) { numbers.push_back(number); });
    integers.invoke(AndroidValue::Integer(5));
    // Text is not converted even when it holds digits: the 6 is dropped, while the plain 5 and the
    // boxed 7 arrive.
    integers.invoke(AndroidValue::Text("6"));
    integers.invoke(AndroidValue::Boxed("Integer", Data(7)));
    EXPECT_EQ(numbers, (std::vector<std::int32_t>{5, 7}));

    std::vector<std::string> objects;
    // A callback declared for AndroidValue receives the object itself, here with the full class
    // name that Boxed made from "Long".
    AndroidCallback<AndroidValue> any([&objects](AndroidValue object) { objects.push_back(object.className); });
    any.invoke(AndroidValue::Boxed("Long", Data(1)));
    EXPECT_EQ(objects, std::vector<std::string>{"java.lang.Long"});
}

} // namespace
} // namespace quellora::velkor
