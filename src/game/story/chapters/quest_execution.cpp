/*
 * Loads, copies and runs the authored changes of a quest. Read turns each content item into an
 * execution: a wire becomes a GenericEventExecution, and otherwise the item's single key names a
 * registered type. Executes then runs them in the order of the content.
 */
#include "game/story/chapters/quest_execution.h"

#include "engine/base/type_registry.h"

namespace quellora {
namespace {

/// Calls what content wired.
class GenericEventExecution final : public BaseQuestExecution {
public:
    void Describe(Fields& fields) override { fields.Value("genericEvent", genericEvent); }
    void Execute(const QuestExecutionParams&) override { genericEvent.Invoke(); }

    Event<> genericEvent;
};

std::shared_ptr<BaseQuestExecution> Create(const TypeInfo* kind) {
    // Null for an unknown kind, and also for a registered type that is not a quest execution.
    return kind ? std::dynamic_pointer_cast<BaseQuestExecution>(std::shared_ptr<Object>(kind->create())) : nullptr;
}

} // namespace

REGISTER_TYPE(GenericEventExecution);

void QuestExecutionList::Executes(QuestExecutionParams params) const {
    for (const std::shared_ptr<BaseQuestExecution>& execution : executions) {
        // Asked just before each one runs, so an earlier execution can change the answer of a
        // later one.
        if (execution->CanExecute(params)) execution->Execute(params);
    }
}

void Codec<QuestExecutionList>::Read(QuestExecutionList& list, const Data& data, ReadContext& context) {
    list.executions.clear();
    for (const Data* item : detail::ListItems(data, context)) {
        if (!item->IsMap() || item->Has("call")) {
            auto wire = std::make_shared<GenericEventExecution>();
            wire->genericEvent.ReadWires(*item, context);
            list.executions.push_back(std::move(wire));
        } else if (auto execution = Create(item->Size() == 1 ? FindType(item->At(0).Key()) : nullptr)) {
            FieldsOf(*execution).Read(item->At(0), context);
            list.executions.push_back(std::move(execution));
        } else {
            // A bad item is reported and left out; the others keep their order.
            context.Problem(*item, "expected a wire or one kind of quest execution");
        }
    }
}

void Codec<QuestExecutionList>::Copy(QuestExecutionList& to, const QuestExecutionList& from, const Remap& remap) {
    to.executions.clear();
    for (const std::shared_ptr<BaseQuestExecution>& original : from.executions) {
        // Each copy gets its own object, so its fields can be remapped without changing the
        // original's.
        FieldsOf(*to.executions.emplace_back(Create(FindType(*original)))).CopyFrom(FieldsOf(*original), remap);
    }
}

} // namespace quellora
