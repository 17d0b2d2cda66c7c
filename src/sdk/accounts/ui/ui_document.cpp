/*
 * Puts a copy of a view template on a canvas and scales it to the panel settings. Setting the view
 * or the settings fits the box at once, and Fit runs again at each late update. The settings are
 * shared by pointer, so a change made to them elsewhere shows without any call to the document.
 */
#include "sdk/accounts/ui/ui_document.h"

#include "engine/base/services.h"
#include "engine/platform/screen.h"
#include "engine/scene/entity.h"
#include "engine/scene/templates.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rectangle.h"

#include <cmath>

namespace quellora::velkor {

void VelkorPanelSettings::Describe(Fields& fields) {
    fields.Value("referenceResolution", referenceResolution);
    fields.Value("match", match);
    fields.Value("order", order);
    fields.Value("theme", theme);
}

// Copies field by field, so a field added to the class must be added here too, or clones keep its
// default.
std::shared_ptr<VelkorPanelSettings> VelkorPanelSettings::Clone() const {
    auto copy = std::make_shared<VelkorPanelSettings>();
    copy->referenceResolution = referenceResolution;
    copy->match = match;
    copy->order = order;
    copy->theme = theme;
    return copy;
}
REGISTER_ASSET(VelkorPanelSettings);

void UIDocument::Describe(Fields& fields) { fields.Value("sortingOrder", sortingOrder); }

void UIDocument::OnCreate() { GetEntity()->GetOrAdd<Canvas>(); }

Entity* UIDocument::Box() {
    if (!box) {
        Entity* made = Entity::Create("Panel", GetEntity());
        Rectangle::Of(made);
        box = made;
    }
    return box.Get();
}

void UIDocument::SetVisualTreeAsset(const Entity* view) {
    // The old view goes before the null test, so passing null simply removes it.
    if (root) root->Destroy();
    root = nullptr;
    if (!view) return;
    Entity* copy = Instantiate(view, Box());
    root = copy;
    Fit();
}

void UIDocument::SetPanelSettings(std::shared_ptr<VelkorPanelSettings> settings) {
    panelSettings = std::move(settings);
    // The canvas order includes the panel's, so it is worked out again: 1200 plus a sorting order
    // of 1 gives 1201.
    SetSortingOrder(sortingOrder);
    Fit();
}

void UIDocument::SetSortingOrder(int order) {
    sortingOrder = order;
    GetEntity()->GetOrAdd<Canvas>()->order = (panelSettings ? panelSettings->order : 0) + order;
}

void UIDocument::Fit() {
    if (!panelSettings) return;
    Canvas* canvas = GetEntity()->GetOrAdd<Canvas>();
    const Vec2 units = canvas->FitToScreen();
    // A floor of 1 on each side keeps the divisions below from dividing by zero.
    const Vec2 reference = glm::max(panelSettings->referenceResolution, Vec2(1));
    // Scales between fitting the width (0) and the height (1), evenly in the logarithm.
    const float byWidth = std::log2(units.x / reference.x);
    const float byHeight = std::log2(units.y / reference.y);
    // For 1600x900 units and a reference of 800x360 the ratios are 2 and 2.5. Match 0 gives scale
    // 2 and a panel of 800x450, match 1 gives 2.5 and 640x360, and match 0.5 about 2.24.
    const float scale = std::exp2(byWidth + (byHeight - byWidth) * panelSettings->match);
    panelSize = units / scale;
    Entity* panel = Box();
    Rectangle& rectangle = Rectangle::Of(panel);
    if (rectangle.GivenSize() != panelSize) rectangle.SetSize(panelSize);
    if (panel->LocalScale() != Vec3(scale)) panel->SetLocalScale(Vec3(scale));
}

REGISTER_COMPONENT(UIDocument);

} // namespace quellora::velkor
