#pragma once

#include "engine/scene/component.h"
#include "game/retail/waiting_line.h"

namespace quellora {

class ShopCustomer;

/// The mini shop's till: its line, and serving the customer at the front.
class ShopCashier final : public Component {
public:
    void Describe(Fields& fields) override;

    /// The player at the till, or a cashier once its serving time is up.
    void ServePayment();
    void ResetCustomerQueue();
    ShopCustomer* CustomerToServe() const { return line.Front(); }
    WaitingLine<ShopCustomer>& Line() { return line; }

    Ref<Entity> cashierQueuePos;
    float queueGapDistance = 1.25f;

protected:
    void OnCreate() override;

private:
    static void CreditServed(float money, float tip);

    WaitingLine<ShopCustomer> line;
};

} // namespace quellora
