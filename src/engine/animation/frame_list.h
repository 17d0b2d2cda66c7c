#pragma once

#include "engine/scene/component.h"
#include "engine/scene/frame_loop.h"

namespace quellora {

/// The enabled components of one type, whose `Step()` runs in one phase of the frame, in the order of enabling.
template <class T, Phase phase>
class FrameList {
public:
    FrameList() {
        Loop().Add(phase, [this] { Run(); });
    }

    static void Add(T* item) { Service<FrameList>().items.push_back(item); }
    static void Remove(T* item) {
        FrameList* list = FindService<FrameList>();
        if (!list) return;
        // Only blanked, because a step may switch components off while the list is being walked.
        for (Ref<T>& entry : list->items) {
            if (entry.Get() == item) entry = nullptr;
        }
    }

private:
    void Run() {
        std::erase_if(items, [](const Ref<T>& entry) { return !entry; });
        for (std::size_t index = 0, count = items.size(); index < count; ++index) {
            T* item = items[index];
            if (item) Guarded(item->GetHandle(), [item] { item->Step(); });
        }
    }

    std::vector<Ref<T>> items;
};

} // namespace quellora
