/*
 * Turns through a row of panels, with one selector dot for each. SelectBtn is the single place
 * where the shown item changes: the start, a click and the timer in OnUpdate all go through it, so
 * the panels, dots, index and timer stay in agreement.
 */
#include "engine/timing/clock.h"
#include "engine/ui/image.h"
#include "game/core/objects_to_activate_deactivate.h"

namespace quellora {

/// The dot that selects one item of a carousel, and fills while that item shows.
class PromoCarouselSelectorBtn final : public Component {
public:
    void Describe(Fields& fields) override {
        fields.Value("activeOn", looks.objectsToActivate);
        fields.Value("activeOff", looks.objectsToDeactivate);
        fields.Required("timerBar", timerBar);
    }

    void SetVisual(bool isOn) { looks.ActivateDeactivateObjects(isOn); }
    void SetTimerBar(float fill) { timerBar->SetFillAmount(fill); }

private:
    ObjectsToActivateDeactivate looks;
    Ref<Image> timerBar;
};

/// Shows its panels in turn, in real time. An item without a selector button is left out.
class PromoCarouselScript final : public Component {
public:
    void Describe(Fields& fields) override {
        fields.Required("itemsList", itemsList);
        fields.Required("selectorBtnList", selectorBtnList);
        fields.Required("showingDur", showingDur);
        fields.Operation("SelectBtn", &PromoCarouselScript::SelectBtn);
    }

    // Starts the time anew, so a clicked item gets its full turn. The index must be below Count(),
    // since OnUpdate looks up the dot by it.
    void SelectBtn(int idx) {
        currShowingIdx = idx;
        showingTimer = 0;
        // Goes over the whole list, so items beyond the last dot are switched off too.
        for (int item = 0; item < std::ssize(itemsList); ++item) itemsList[item]->SetActive(item == idx);
        for (int item = 0; item < std::ssize(selectorBtnList); ++item) {
            // With a single item there is nothing to choose, so even its dot is hidden.
            selectorBtnList[item]->SetActive(Count() > 1 && item < Count());
            selectorBtnList[item]->SetVisual(item == idx);
        }
    }

private:
    // With 5 items and 3 dots this is 3, and the last two items never get a turn.
    int Count() const { return static_cast<int>(std::min(itemsList.size(), selectorBtnList.size())); }

    void OnStart() override { SelectBtn(0); }

    void OnUpdate() override {
        // Also keeps the remainder below from dividing by zero when a list is empty.
        if (Count() < 2) return;
        showingTimer += Time().RealDelta();
        selectorBtnList.at(currShowingIdx)->SetTimerBar(showingTimer / showingDur);
        // Wraps around: with 3 items, 2 is followed by 0.
        if (showingTimer >= showingDur) SelectBtn((currShowingIdx + 1) % Count());
    }

    std::vector<Ref<Entity>> itemsList;
    std::vector<Ref<PromoCarouselSelectorBtn>> selectorBtnList;
    float showingDur = 0;
    float showingTimer = 0;
    int currShowingIdx = 0;
};

REGISTER_COMPONENT(PromoCarouselSelectorBtn);
REGISTER_COMPONENT(PromoCarouselScript);

} // namespace quellora
