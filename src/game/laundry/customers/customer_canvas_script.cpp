/*
 * Switches the panels of a customer's bubble and fills in their texts. The number, the patience
 * icon, an order and a shirt request share the number panel, where ShowInNumberPanel leaves one of
 * them visible. Pay, tickets and complaints first hide what was there and then open their own
 * panel. Speech goes through DrawLine, which picks one line at random from a table.
 */
#include "game/laundry/customers/customer_canvas_script.h"

#include "engine/base/random.h"
#include "engine/ui/image.h"
#include "game/businesses/shirts/shirt_printing_system.h"
#include "game/core/game_manager.h"
#include "game/ui/localization/language_text.h"

namespace quellora {
namespace {

/// Null for a size without one.
const char* LetterOf(ShirtPrintingShirtSizeEnum size) {
    // The caller leaves the label's text alone when it gets null.
    switch (size) {
    case ShirtPrintingShirtSizeEnum::Small: return "S";
    case ShirtPrintingShirtSizeEnum::Med: return "M";
    case ShirtPrintingShirtSizeEnum::Large: return "L";
    case ShirtPrintingShirtSizeEnum::XtraLarge: return "XL";
    default: return nullptr;
    }
}

} // namespace

REGISTER_COMPONENT(CustomerCanvasScript);

void CustomerCanvasScript::Describe(Fields& fields) {
    LookAtCamScript::Describe(fields);
    fields.Required("statusPanel", statusPanel);
    fields.Required("custNumPanel", custNumPanel);
    fields.Required("custNumObj", custNumObj);
    fields.Required("custNumText", custNumText);
    fields.Required("custNumBG", custNumBG);
    fields.Value("custNumActiveColor", custNumActiveColor);
    fields.Value("custNumNotActiveColor", custNumNotActiveColor);
    fields.Required("patienceIconObj", patienceIconObj);
    fields.Required("timerBar", timerBar);
    fields.Required("custOrderPanel", custOrderPanel);
    fields.Required("custOrderAmount", custOrderAmount);
    fields.Required("shirtIndicatorPanel", shirtIndicatorPanel);
    fields.Required("shirtIcon", shirtIcon);
    fields.Required("shirtSizeText", shirtSizeText);
    fields.Required("payPanel", payPanel);
    fields.Required("payText", payText);
    fields.Required("tipText", tipText);
    fields.Required("tipLine", tipLine);
    fields.Required("payPanelTicket", payPanelTicket);
    fields.Required("payTextTicket", payTextTicket);
    fields.Required("dialoguePanel", dialoguePanel);
    fields.Required("dialogueText", dialogueText);
    fields.Value("dialoguePositiveColor", dialoguePositiveColor);
    fields.Value("dialogueNegativeColor", dialogueNegativeColor);
}

// Does not touch statusPanel, which keeps its former state until SetActiveStatusPanel is called.
void CustomerCanvasScript::HideAllPanel() {
    for (Entity* panel : {custNumPanel, payPanel, payPanelTicket, dialoguePanel, custOrderPanel}) {
        panel->SetActive(false);
    }
}

// Derived from the two panels, so it must run after they have been switched. Speech alone does not
// count: after ShowComplaintDialogue the status panel is off while the dialogue panel is on.
void CustomerCanvasScript::SetActiveStatusPanel() {
    statusPanel->SetActive(custNumPanel->IsActiveSelf() || payPanel->IsActiveSelf());
}

void CustomerCanvasScript::ShowInNumberPanel(const Entity* part) {
    HideAllPanel();
    custNumPanel->SetActive(true);
    // Has to follow HideAllPanel, which also switches off custOrderPanel; the loop turns it back
    // on when it is the wanted part. Parts are compared by address, so an entity outside this list
    // would leave all four hidden.
    for (Entity* each : {custNumObj, patienceIconObj, custOrderPanel, shirtIndicatorPanel}) {
        each->SetActive(each == part);
    }
    SetActiveStatusPanel();
}

// For kNoNumber the old text stays in the label, unseen, because custNumObj is hidden in favour of
// the icon.
void CustomerCanvasScript::ShowCustNum(int num) {
    if (num != kNoNumber) custNumText->SetText(std::to_string(num));
    ShowInNumberPanel(num == kNoNumber ? patienceIconObj : custNumObj);
}

void CustomerCanvasScript::SetCustNumColor(Color color) { custNumBG->SetColor(color); }

void CustomerCanvasScript::UpdatePatienceTimer(float currTimer, float maxTimer) {
    // 45 seconds left of 60 fill the bar to 0.75. A maximum of 0 gives an empty bar instead of a
    // division by zero.
    timerBar->SetFillAmount(maxTimer > 0 ? currTimer / maxTimer : 0);
}

void CustomerCanvasScript::ShowOrderCanvas(int orderamnt) {
    custOrderAmount->SetText(std::to_string(orderamnt));
    ShowInNumberPanel(custOrderPanel);
}

void CustomerCanvasScript::ShowShirtPrintingIndicator(ShirtPrintingShirtSizeEnum size,
                                                      ShirtPrintingShirtColorEnum color, int gambarType) {
    // Must come before Say, since it hides every panel, including the dialogue panel that Say
    // opens.
    ShowInNumberPanel(shirtIndicatorPanel);
    if (const auto* printing = ShirtPrintingSystem::Existing()) shirtIcon->SetColor(printing->GetUiShirtColor(color));
    if (const char* letter = LetterOf(size)) shirtSizeText->SetText(letter);
    // Yellow and white shirts get a black letter, the other colours a white one, so that the size
    // stays readable on the icon.
    const bool isPale = color == ShirtPrintingShirtColorEnum::Yellow || color == ShirtPrintingShirtColorEnum::White;
    shirtSizeText->SetColor(isPale ? Color{0, 0, 0, 1} : Color::White());
    Say(SpeechLines::ForShirtRequest(gambarType), dialoguePositiveColor);
}

// Hides nothing, unlike the other Show methods, so an order or number already in the bubble stays
// beside the speech.
void CustomerCanvasScript::ShowCustomerShoeDialogue(ShoeType shoeType) {
    dialoguePanel->SetActive(true);
    if (shoeType == ShoeType::WhiteShoe) Say({"shoe-cleaning-customer-white-shoe"}, dialoguePositiveColor);
    if (shoeType == ShoeType::BlackShoe) Say({"shoe-cleaning-customer-black-shoe"}, dialoguePositiveColor);
}

void CustomerCanvasScript::ShowPay(float money, float tip, PayRemark dialogueType) {
    HideAllPanel();
    // A tip of 0 is shown as an amount; kNoTip, being negative, removes the whole line with its
    // caption.
    tipLine->SetActive(tip >= 0);
    payPanel->SetActive(true);
    const GameManager* game = GameManager::Instance();
    payText->SetText(game->GetFormattedCurrency(MoneyType::Lp, money));
    tipText->SetText(game->GetFormattedCurrency(MoneyType::Lp, tip));
    // With None the dialogue panel stays closed, as HideAllPanel left it.
    if (dialogueType != PayRemark::None) {
        const bool isPraise = SpeechLines::IsPraise(dialogueType);
        if (!isPraise) tipText->SetColor(dialogueNegativeColor);
        Say(SpeechLines::ForPay(dialogueType), isPraise ? dialoguePositiveColor : dialogueNegativeColor);
    }
    SetActiveStatusPanel();
}

void CustomerCanvasScript::ShowPayTicket(float amount) {
    HideAllPanel();
    payPanelTicket->SetActive(true);
    payTextTicket->SetText(GameManager::Instance()->GetFormattedCurrency(
        MoneyType::Crystal, amount, /*includeCurrencyName=*/false, /*roundToNoDecimals=*/true));
    DrawLine(SpeechLines::ForRide());
}

void CustomerCanvasScript::ShowComplaintDialogue(Complaint dialogueType) {
    HideAllPanel();
    Say(SpeechLines::ForComplaint(dialogueType), dialogueNegativeColor);
    SetActiveStatusPanel();
}

// The panel opens and takes the colour even for an empty table; just the wording stays as it was.
void CustomerCanvasScript::Say(const SpeechLines::Table& lines, Color color) {
    dialoguePanel->SetActive(true);
    dialogueText->SetColor(color);
    DrawLine(lines);
}

// Sets a string id, not finished text, so the tables hold ids. The check keeps Pick from drawing
// out of an empty table.
void CustomerCanvasScript::DrawLine(const SpeechLines::Table& lines) {
    if (!lines.empty()) dialogueText->SetStringID(Random().Pick(lines));
}

} // namespace quellora
