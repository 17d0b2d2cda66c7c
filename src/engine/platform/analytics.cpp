/*
 * Keeps accepted events in memory and appends each to a log line; before initialization they are
 * dropped.
 */
#include "engine/platform/analytics.h"

#include "engine/base/services.h"
#include "engine/platform/data_folder.h"

namespace quellora {

void Analytics::NewDesignEvent(const std::string& id) {
    if (!isInitialized || fail) return;
    designEvents.push_back(id);
    Service<DataFolder>().Append("analytics.log", id + '\n');
}

} // namespace quellora
