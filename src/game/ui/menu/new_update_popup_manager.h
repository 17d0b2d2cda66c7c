#pragma once

#include "engine/scene/component.h"

namespace quellora {

/// The badge on the patch-notes button, shown until this minor version's notes have been opened in the slot.
class NewUpdatePopupManager final : public Component {
public:
    /// "1.4" for version 1.4.2.
    static std::string GetJoinedCurrVer();

    void Describe(Fields& fields) override;

    /// Whether the badge is shown.
    bool Initialize();
    void OnClickOpenPatchNotes();

private:
    /// Pulses by itself while it is active.
    Ref<Entity> redIndicator;
};

} // namespace quellora
