#pragma once

#include "game/laundry/customers/order_types.h"
#include "game/laundry/customers/speech_lines.h"
#include "game/ui/effects/look_at_cam_script.h"

namespace quellora {

class Image;
class Label;
class LanguageText;

/// The bubble over a customer's head: number and patience, the order, the pay and a line of speech.
class CustomerCanvasScript final : public LookAtCamScript {
public:
    /// As a number, shows the patience icon instead.
    static constexpr int kNoNumber = -1;
    /// Any negative tip is left out of the bubble.
    static constexpr float kNoTip = -1;

    void Describe(Fields& fields) override;

    void HideAllPanel();
    void ShowCustNum(int num);
    /// Active while the player holds this customer's finished basket.
    void SetCustNumColor(bool active) { SetCustNumColor(active ? custNumActiveColor : custNumNotActiveColor); }
    void SetCustNumColor(Color color);
    /// `currTimer` is the time left.
    void UpdatePatienceTimer(float currTimer, float maxTimer);

    void ShowOrderCanvas(int orderamnt);
    void ShowShirtPrintingIndicator(ShirtPrintingShirtSizeEnum size, ShirtPrintingShirtColorEnum color, int gambarType);
    void ShowCustomerShoeDialogue(ShoeType shoeType);

    void ShowPay(float money, float tip, PayRemark dialogueType);
    void ShowPayTicket(float amount);
    void ShowComplaintDialogue(Complaint dialogueType);

private:
    /// Hides everything but the number panel, and shows that one part of it.
    void ShowInNumberPanel(const Entity* part);
    void SetActiveStatusPanel();
    /// Both keep the present line when the table is empty.
    void Say(const SpeechLines::Table& lines, Color color);
    void DrawLine(const SpeechLines::Table& lines);

    Ref<Entity> statusPanel;
    Ref<Entity> custNumPanel;
    Ref<Entity> custNumObj;
    Ref<Label> custNumText;
    Ref<Image> custNumBG;
    Color custNumActiveColor;
    Color custNumNotActiveColor;
    Ref<Entity> patienceIconObj;
    Ref<Image> timerBar;

    Ref<Entity> custOrderPanel;
    Ref<Label> custOrderAmount;
    Ref<Entity> shirtIndicatorPanel;
    Ref<Image> shirtIcon;
    Ref<Label> shirtSizeText;

    Ref<Entity> payPanel;
    Ref<Label> payText;
    Ref<Label> tipText;
    /// The tip with its caption.
    Ref<Entity> tipLine;
    Ref<Entity> payPanelTicket;
    Ref<Label> payTextTicket;

    Ref<Entity> dialoguePanel;
    Ref<LanguageText> dialogueText;
    Color dialoguePositiveColor;
    Color dialogueNegativeColor;
};

} // namespace quellora
