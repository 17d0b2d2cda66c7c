#pragma once

#include "engine/scene/templates.h"

namespace quellora {

/// The entries of a list on a screen. A refresh reuses them, so nothing is created once there are enough.
template <class T>
class PooledComponent {
public:
    using Action = std::function<void(int index, T& entry)>;

    /// Shows `loopItem` entries, copying `monoItem` under `parent` when there are too few.
    /// `monoItemAction` fills each one and must also activate it. Surplus entries go to `onPooledItemToMuch`,
    /// or are deactivated.
    void InitializePooledMono(int loopItem, const T* monoItem, Entity* parent, const Action& monoItemAction = {},
                              const Action& onPooledItemToMuch = {},
                              const std::function<void(T&)>& onItemInstantiated = {}) {
        _listUsedMono.clear();
        _listUnusedMono.clear();
        for (int index = 0; index < loopItem; ++index) {
            if (index == std::ssize(_listPooledMono)) {
                _listPooledMono.push_back(Instantiate(monoItem, parent));
                if (onItemInstantiated) onItemInstantiated(*_listPooledMono.back());
            }
            if (monoItemAction) monoItemAction(index, *_listPooledMono[index]);
            _listUsedMono.push_back(_listPooledMono[index]);
        }
        for (int index = Count(); index < std::ssize(_listPooledMono); ++index) {
            ReturnItemMonoToPool(index, *_listPooledMono[index], onPooledItemToMuch);
        }
    }

    /// Later entries move down by one. An index that is not shown is ignored.
    void ReturnItemMono(int index, const Action& onMonoReturn = {}) {
        if (!IsShown(index)) return;
        ReturnItemMonoToPool(index, *_listUsedMono[index], onMonoReturn);
        _listUsedMono.erase(_listUsedMono.begin() + index);
    }

    void ReturnItemMonoAll(const Action& onMonoReturn = {}) {
        for (int index = Count() - 1; index >= 0; --index) ReturnItemMono(index, onMonoReturn);
    }

    /// Null for an index that is not shown.
    T* GetMono(int index) const { return IsShown(index) ? _listUsedMono[index].Get() : nullptr; }
    T* operator[](int index) const { return GetMono(index); }
    int Count() const { return static_cast<int>(_listUsedMono.size()); }

    /// Every entry ever created.
    const std::vector<Ref<T>>& ListPooledMono() const { return _listPooledMono; }
    /// The entries shown, in order.
    const std::vector<Ref<T>>& ListUsedMono() const { return _listUsedMono; }
    /// The entries handed back since the last refresh began.
    const std::vector<Ref<T>>& ListUnusedMono() const { return _listUnusedMono; }

private:
    bool IsShown(int index) const { return index >= 0 && index < Count(); }

    void ReturnItemMonoToPool(int index, T& entry, const Action& onReturn) {
        if (onReturn) {
            onReturn(index, entry);
        } else {
            entry.SetActive(false);
        }
        _listUnusedMono.push_back(&entry);
    }

    std::vector<Ref<T>> _listPooledMono;
    std::vector<Ref<T>> _listUsedMono;
    std::vector<Ref<T>> _listUnusedMono;
};

} // namespace quellora
