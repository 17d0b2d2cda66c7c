/*
 * Keeps the phone's two conversations, a general one and one with the delivery driver, and shows
 * one at a time. CreateChat sorts notices into them by type, whether or not the screen is open.
 * The driver's question runs on two flags: SetDeliveryAskingDirection raises the first and clears
 * the second, an answer raises the second, and ResetDeliveryAskedDirection clears both.
 * OpenChatDelivery rebuilds its panels from these flags, so the question survives leaving the
 * conversation. OrderOnTheRoad decides whether the driver's status is shown and updated.
 */
#include "game/phone/smartphone_chat_screen.h"

#include "engine/base/random.h"
#include "engine/scene/templates.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/rectangle.h"
#include "engine/ui/scroll_view.h"
#include "game/businesses/delivery/delivery_laundry_staff.h"
#include "game/businesses/delivery/delivery_laundry_system.h"
#include "game/businesses/delivery/delivery_laundry_ui_status_panel.h"
#include "game/core/objects_to_activate_deactivate.h"
#include "game/ui/notices/top_popup_notifier.h"

namespace quellora {
namespace {

constexpr const char* GENERAL_ID = "smartphone-chat-notif";
constexpr const char* STATUS_GENERAL_ID = "smartphone-notif-status";
constexpr const char* DELIVERY_ID = "smartphone-chat-delivery";
constexpr const char* STATUS_DELIVERY_ID = "smartphone-notif-delivery";
// Bounds the draw of the right slot, the number of wrong pictures asked for and the answer
// letters. The option list needs at least this many entries, or the right picture could be drawn
// for a slot that is not there.
constexpr int kDirectionOptions = 3;

/// The service with an order whose driver has set off, or null.
DeliveryLaundrySystem* OrderOnTheRoad() {
    DeliveryLaundrySystem* service = DeliveryLaundrySystem::Existing();
    if (!service || !service->IsInOrder() || !service->Staff()) return nullptr;
    // ReadyAccOrder is the one state that counts as not yet under way; in any other state the
    // order is on the road.
    const bool isWaiting = service->Staff()->State() == DeliveryLaundryStaff::StaffDeliveryStateEnum::ReadyAccOrder;
    return isWaiting ? nullptr : service;
}

} // namespace

REGISTER_COMPONENT(UISmartphoneNotificationChat);
REGISTER_COMPONENT(UISmartphoneNotificationDivider);
REGISTER_COMPONENT(SmartphoneChatScreen);
REGISTER_COMPONENT(PhoneDeliveryAskingDirectionOptionsUi);

void PhoneDeliveryAskingDirectionOptionsUi::Describe(Fields& fields) {
    fields.Required("iconParent", iconParent);
    fields.Required("btn", btn);
}

void PhoneDeliveryAskingDirectionOptionsUi::SetIcon(const Entity* iconTemplate) {
    if (currSpawnedIcon) currSpawnedIcon->Destroy();
    // Cleared before the early return, so a null template leaves an empty slot and no reference to
    // the destroyed picture.
    currSpawnedIcon = nullptr;
    if (!iconTemplate) return;
    currSpawnedIcon = Instantiate(iconTemplate, iconParent.Get());
    // The copy is put at the parent's origin with scale 1, so the template's own placement does
    // not shift or resize it.
    currSpawnedIcon->SetLocalPose(Vec3(0), Quat());
    currSpawnedIcon->SetLocalScale(Vec3(1));
}

void UISmartphoneNotificationChat::Describe(Fields& fields) {
    fields.Required("chatUserIcon", chatUserIcon);
    fields.Required("messageIcon", messageIcon);
    fields.Required("messageText", messageText);
    fields.Required("timeText", timeText);
}

void UISmartphoneNotificationChat::SetChat(const Sprite& sender, const NotifyData& notice, const std::string& time) {
    chatUserIcon->SetSprite(sender);
    messageIcon->SetSprite(notice.messageIcon);
    // A notice without a picture hides the image instead of showing an empty one.
    messageIcon->SetActive(static_cast<bool>(notice.messageIcon));
    if (notice.useTextID) {
        messageText->SetStringIDText(notice.textID, notice.substituteText);
    } else {
        // With useTextID off, textID holds the message itself and is shown as it stands, without
        // substitutes.
        messageText->SetLiteral(notice.textID);
    }
    timeText->SetText(time);
}

void UISmartphoneNotificationDivider::Describe(Fields& fields) { fields.Required("dayText", dayText); }

void UISmartphoneNotificationDivider::SetDay(int day) { dayText->SetSubText({"{value}", std::to_string(day)}); }

void SmartphoneChatScreen::Describe(Fields& fields) {
    OpenClosePopUp::Describe(fields);
    fields.Required("deliveryBtn", deliveryBtn);
    fields.Value("generalNotification", generalNotification);
    fields.Value("deliveryNotification", deliveryNotification);
    fields.Required("generalIcon", generalIcon);
    fields.Required("warningIcon", warningIcon);
    fields.Required("deliveryIcon", deliveryIcon);
    fields.Required("topChatParent", topChatParent);
    fields.Required("isiChatParent", isiChatParent);
    fields.Required("chatIcon", chatIcon);
    fields.Required("userNameText", userNameText);
    fields.Required("statusText", statusText);
    fields.Required("generalParent", generalParent);
    fields.Required("deliveryParent", deliveryParent);
    fields.Required("generalSpawn", generalSpawn);
    fields.Required("deliverySpawn", deliverySpawn);
    fields.Required("chatTemplate", chatTemplate);
    fields.Required("dividerTemplate", dividerTemplate);
    fields.Required("emptyHint", emptyHint);
    fields.Required("deliveryStatusPanel", deliveryStatusPanel);
    fields.Required("deliveryAskingDirectionPanel", deliveryAskingDirectionPanel);
    fields.Required("deliveryAskingDirectionOptionPanel", deliveryAskingDirectionOptionPanel);
    fields.Required("deliveryAskingDirectionResponsePanel", deliveryAskingDirectionResponsePanel);
    fields.Required("deliveryAskingDirectionOptions", deliveryAskingDirectionOptions);
    fields.Required("deliveryAskingDirectionResponseText", deliveryAskingDirectionResponseText);
    fields.Required("correctAnswerResponse", correctAnswerResponse);
    fields.Required("wrongAnswerResponse", wrongAnswerResponse);
    fields.Operation("OpenChatGeneral", &SmartphoneChatScreen::OpenChatGeneral);
    fields.Operation("OpenChatDelivery", &SmartphoneChatScreen::OpenChatDelivery);
    fields.Operation("OnClickAskingDirectionBtn", &SmartphoneChatScreen::OnClickAskingDirectionBtn);
}

void SmartphoneChatScreen::CreateChat(const NotifyData& notice, const std::string& time) {
    const bool isDelivery = notice.type == PopUpType::Delivery;
    // Warnings get their own sender icon but still land in the general conversation; only the
    // Delivery type goes to the other one.
    const Sprite& sender = isDelivery ? deliveryIcon : notice.type == PopUpType::Warning ? warningIcon : generalIcon;
    Instantiate(chatTemplate, (isDelivery ? deliverySpawn : generalSpawn).Get())->SetChat(sender, notice, time);
    // The hint belongs to the general conversation, so a delivery message leaves it alone.
    if (!isDelivery) emptyHint->SetActive(false);
}

// Does not touch emptyHint, so a conversation that holds nothing but a day mark still counts as
// empty.
void SmartphoneChatScreen::CreateDayDivider(bool isGeneral, int day) {
    Instantiate(dividerTemplate, (isGeneral ? generalSpawn : deliverySpawn).Get())->SetDay(day);
}

// The screen opens on the list of conversations, even if it was closed inside one, and opening it
// clears the marks for new messages.
void SmartphoneChatScreen::OpenMenu() {
    OpenClosePopUp::OpenMenu();
    DeactivateNotification();
    SetConversationShown(false);
    deliveryBtn->SetActive(false);
    if (const DeliveryLaundrySystem* service = OrderOnTheRoad()) {
        deliveryBtn->SetActive(true);
        // The distance is handed over here, on opening; OnUpdate later passes only progress,
        // status and remaining time.
        deliveryStatusPanel->SetInOrder(service->currOrderDeliveryDistance);
    }
}

void SmartphoneChatScreen::BackBtnPressed() {
    isiChatParent->IsActiveSelf() ? SetConversationShown(false) : CloseMenu();
}

void SmartphoneChatScreen::OpenChatGeneral() {
    SetConversationShown(true);
    chatIcon->SetSprite(generalIcon);
    userNameText->SetStringID(GENERAL_ID);
    statusText->SetStringID(STATUS_GENERAL_ID);
    generalParent->SetActive(true);
    deliveryParent->SetActive(false);
    // The panels have just been switched, so the layout must be brought up to date before
    // scrolling; otherwise the bottom would be taken from the old sizes.
    Rectangle::Of(this).Relayout();
    generalParent->ScrollToBottom();
}

void SmartphoneChatScreen::OpenChatDelivery() {
    const DeliveryLaundrySystem* service = DeliveryLaundrySystem::Existing();
    // This test is wider than OrderOnTheRoad: it asks neither for a driver nor for one who has set
    // off, so the conversation can open while the order still waits.
    if (!service || !service->IsInOrder()) return;
    SetConversationShown(true);
    chatIcon->SetSprite(deliveryIcon);
    userNameText->SetStringID(DELIVERY_ID);
    statusText->SetStringID(STATUS_DELIVERY_ID);
    deliveryParent->SetActive(true);
    generalParent->SetActive(false);
    deliveryAskingDirectionPanel->SetActive(deliveryHasAskedDirection);
    // The two panels are opposites: the pictures show until there is an answer, the reply
    // afterwards. Reopening the conversation thus shows the same stage of the question.
    deliveryAskingDirectionOptionPanel->SetActive(!deliveryHasAnswered);
    deliveryAskingDirectionResponsePanel->SetActive(deliveryHasAnswered);
    Rectangle::Of(this).Relayout();
    deliveryParent->ScrollToBottom();
}

void SmartphoneChatScreen::OnUpdate() {
    // Leaves the status panel alone while the delivery conversation is not active.
    if (!deliveryParent->GetEntity()->IsActive()) return;
    const DeliveryLaundrySystem* service = OrderOnTheRoad();
    if (!service) return;
    // The staff needs no check here, since OrderOnTheRoad returns null when there is none.
    const DeliveryLaundryStaff& driver = *service->Staff();
    deliveryStatusPanel->OnUpdate(driver.GetOtwProgress(), driver.GetStatus(), driver.GetRemainingTime());
}

// Starts a new question and drops the answer to the last one. The delivery service must exist, as
// it is used without a check.
void SmartphoneChatScreen::SetDeliveryAskingDirection() {
    deliveryHasAskedDirection = true;
    deliveryHasAnswered = false;
    SetAllDeliveryDirectionBtn(true);
    const DeliveryLaundrySystem* service = DeliveryLaundrySystem::Instance();
    const int right = Random().Range(0, kDirectionOptions);
    // A full set is requested although one slot goes to the right picture, because the list is
    // read by slot number. With right = 1, slot 0 shows wrong[0], slot 1 the customer's picture
    // and slot 2 wrong[2], while wrong[1] stays unused.
    const std::vector<Entity*> wrong = service->GetRandomWrongSpriteList(kDirectionOptions);
    for (int i = 0; i < std::ssize(deliveryAskingDirectionOptions); ++i) {
        PhoneDeliveryAskingDirectionOptionsUi& option = *deliveryAskingDirectionOptions[static_cast<size_t>(i)];
        // The handler from the last question has to go first. Otherwise one click would answer
        // twice, perhaps once as right and once as wrong.
        option.Btn()->onClick.Remove(this);
        const bool isRight = i == right;
        const DeliveryLaundryCustomerReqClass* req = service->CurrReq();
        if (isRight) {
            // Without a current request the right slot is emptied, but its button still counts as
            // the right answer.
            option.SetIcon(req ? req->chatQuestionIcon.Get() : nullptr);
        } else if (i < std::ssize(wrong)) {
            option.SetIcon(wrong[static_cast<size_t>(i)]);
        }
        option.Btn()->onClick.Add(this, [this, isRight] { AnswerDirection(isRight); });
    }
    deliveryAskingDirectionPanel->SetActive(true);
    deliveryAskingDirectionOptionPanel->SetActive(true);
    // The panels are set here as well as in OpenChatDelivery, because the question may arrive
    // while the conversation is already open.
    deliveryAskingDirectionResponsePanel->SetActive(false);
    correctAnswerResponse->SetActive(false);
    wrongAnswerResponse->SetActive(false);
}

// Tells the driver whether the picture was right and sets the matching mark. The swap from the
// pictures to the reply is left to OnClickAskingDirectionBtn.
void SmartphoneChatScreen::AnswerDirection(bool isCorrect) {
    if (const DeliveryLaundrySystem* service = DeliveryLaundrySystem::Existing(); service && service->Staff())
        service->Staff()->AnswerDirection(isCorrect);
    // Locks the pictures so that a question takes one answer; SetDeliveryAskingDirection unlocks
    // them for the next.
    SetAllDeliveryDirectionBtn(false);
    deliveryHasAnswered = true;
    correctAnswerResponse->SetActive(isCorrect);
    wrongAnswerResponse->SetActive(!isCorrect);
}

// Shows the player's choice as a reply. It gets the slot number only and does not know whether the
// choice was right.
void SmartphoneChatScreen::OnClickAskingDirectionBtn(int option) {
    deliveryHasAnswered = true;
    deliveryAskingDirectionOptionPanel->SetActive(false);
    deliveryAskingDirectionResponsePanel->SetActive(true);
    // Slots become letters: 0 gives "A", 2 gives "C". A number outside 0 to 2 gives an empty text
    // instead of a stray character.
    const std::string letter =
        option >= 0 && option < kDirectionOptions ? std::string(1, static_cast<char>('A' + option)) : std::string();
    deliveryAskingDirectionResponseText->SetStringIDText("smartphone-chat-delivery-answer-response",
                                                         {{"{value}", letter}});
}

// Also returns to the list of conversations, so the ended order's chat does not stay open, and
// hides the way back into it.
void SmartphoneChatScreen::ResetDeliveryAskedDirection() {
    deliveryHasAskedDirection = false;
    deliveryHasAnswered = false;
    SetConversationShown(false);
    deliveryBtn->SetActive(false);
}

void SmartphoneChatScreen::SetAllDeliveryDirectionBtn(bool interactable) {
    for (const Ref<PhoneDeliveryAskingDirectionOptionsUi>& option : deliveryAskingDirectionOptions)
        option->Btn()->SetInteractable(interactable);
}

// The marks exclude each other: setting one conversation's mark clears the other's.
void SmartphoneChatScreen::ActivateNotification(bool isChatGeneral) {
    SetAllActive(generalNotification, isChatGeneral);
    SetAllActive(deliveryNotification, !isChatGeneral);
}

void SmartphoneChatScreen::DeactivateNotification() {
    SetAllActive(generalNotification, false);
    SetAllActive(deliveryNotification, false);
}

// Header and body change together, which lets BackBtnPressed test the body alone to tell whether a
// conversation is open.
void SmartphoneChatScreen::SetConversationShown(bool isShown) {
    topChatParent->SetActive(isShown);
    isiChatParent->SetActive(isShown);
}

} // namespace quellora
