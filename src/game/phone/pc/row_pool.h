#pragma once

#include "engine/scene/templates.h"

namespace quellora {

/// Frees every row of a list whose children are all rows.
inline void ReleaseRows(const Entity& root) {
    for (Entity* row : root.Children()) row->SetActive(false);
}

/// The list's first free row, or else a new one.
template <class Row>
Row& TakeRow(Entity& root, const Ref<Row>& rowTemplate) {
    for (Entity* row : root.Children()) {
        if (row->IsActiveSelf()) continue;
        row->SetActive(true);
        return *row->Get<Row>();
    }
    return *Instantiate(rowTemplate, &root);
}

} // namespace quellora
