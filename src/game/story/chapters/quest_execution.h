#pragma once

#include "engine/base/event.h"

namespace quellora {

/// On whose behalf an execution runs.
struct QuestExecutionParams {
    std::string storyID;
    std::string questID;
};

/// One authored change that the story makes to the world. A kind registers itself with REGISTER_TYPE.
class BaseQuestExecution : public Object {
public:
    virtual bool CanExecute(const QuestExecutionParams&) const { return true; }
    virtual void Execute(const QuestExecutionParams& params) = 0;
};

/// Executions that run in order. In content each is `Kind: {fields}`, or a wire, which is short for a generic event.
class QuestExecutionList {
public:
    void Executes(QuestExecutionParams params) const;
    bool IsEmpty() const { return executions.empty(); }

private:
    friend struct Codec<QuestExecutionList>;

    std::vector<std::shared_ptr<BaseQuestExecution>> executions;
};

template <>
struct Codec<QuestExecutionList> {
    static void Read(QuestExecutionList& list, const Data& data, ReadContext& context);
    static Data Write(const QuestExecutionList&) { return {}; }
    static void Copy(QuestExecutionList& to, const QuestExecutionList& from, const Remap& remap);
};

} // namespace quellora
