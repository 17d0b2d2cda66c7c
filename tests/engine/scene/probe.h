#pragma once

#include "support/engine_test.h"

namespace quellora {

/// What the probes of a test have seen, in order.
struct ProbeLog {
    /// The lines so far, joined by blanks; the log is empty afterwards.
    static std::string Take() { return std::exchange(Service<ProbeLog>().lines, {}); }
    static void Note(std::string_view line) {
        std::string& lines = Service<ProbeLog>().lines;
        lines += fmt::format("{}{}", lines.empty() ? "" : " ", line);
    }

    std::string lines;
};

/// Notes each of its hooks as "name.hook".
class HookProbe : public Component {
public:
    void Describe(Fields& fields) override {
        fields.Value("other", other);
        fields.Value("number", number);
        fields.Value("onPoke", onPoke);
        fields.Operation("SetNumber", [this](int value) { number = value; });
        fields.Operation("SetOther", [this](Entity* value) { other = value; });
    }

    Ref<Entity> other;
    int number = 0;
    Event<int> onPoke;

private:
    void Note(std::string_view hook) { ProbeLog::Note(fmt::format("{}.{}", Name(), hook)); }
    void OnCreate() override { Note("create"); }
    void OnEnable() override { Note("enable"); }
    void OnStart() override { Note("start"); }
    void OnFixedUpdate() override { Note("fixed"); }
    void OnUpdate() override { Note("update"); }
    void OnLateUpdate() override { Note("late"); }
    void OnDisable() override { Note("disable"); }
    void OnDestroy() override { Note("destroy"); }
};

} // namespace quellora
