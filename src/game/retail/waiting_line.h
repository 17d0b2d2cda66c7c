#pragma once

#include "engine/scene/entity.h"
#include "engine/scene/entity_tweens.h"

#include <algorithm>
#include <functional>
#include <vector>

namespace quellora {

/// A line of customers spaced back from a front place, with the customers still walking towards it.
///
/// The shelves and the till of the mini shop and the vending machines each hold one. `Customer` is a
/// WalkingCharacter: its `walkSpeed` paces the moves along the line. The line moves its customers itself; what they
/// do on the way and once there is the holder's, through the hooks.
template <class Customer>
class WaitingLine {
public:
    struct Hooks {
        /// The front changes on joining an empty line, on the front leaving and on a reset; none when empty.
        std::function<void(Customer* front)> onFrontChanged;
        /// A customer starts moving to its place in the line, on a later frame than the call that moved the line.
        std::function<void(Customer&)> onMoveStart;
        /// It has reached its place; `isFront` tells whether it is the front by then.
        std::function<void(Customer&, bool isFront)> onMoveFinish;
        /// A customer still on its way is told where the end of the line now is.
        std::function<void(Customer&, Vec3 end)> onReaim;
        /// Optional: true keeps this customer where it is when the line moves, its place left empty.
        std::function<bool(Customer&)> staysPut;
    };

    WaitingLine() = default;
    WaitingLine(Entity* frontPlace, float gapDistance, Hooks hooks)
        : frontPlace(frontPlace), gapDistance(gapDistance), hooks(std::move(hooks)) {}

    /// Where the next customer stands: the front place, or one gap behind the last customer where it is now.
    Vec3 GetQueuePos() const {
        for (auto last = queue.rbegin(); last != queue.rend(); ++last) {
            if (Customer* customer = *last) return customer->Position() - frontPlace->Forward() * gapDistance;
        }
        return frontPlace->Position();
    }

    /// A customer is on its way to the line. Reserving twice keeps one entry.
    void ReserveQueue(Customer& customer) {
        DropEmptied(reserve);
        if (!Contains(reserve, customer)) reserve.emplace_back(&customer);
    }

    /// The customer has reached the end of the line and joins it.
    void AddQueue(Customer& customer) {
        DropEmptied(queue);
        if (Contains(queue, customer)) return;
        const bool becomesFront = queue.empty();
        queue.emplace_back(&customer);
        if (becomesFront) SetFront(&customer);
        Erase(reserve, customer);
        UpdateCustomerQueuePosition();
    }

    /// The front leaves the line; the next one, if any, becomes the front and the line moves up.
    void RemoveCustomerFromQueue() {
        // The head is the front even when it has been removed from the world meanwhile.
        if (!queue.empty()) queue.erase(queue.begin());
        DropEmptied(queue);
        if (queue.empty()) return SetFront(nullptr);
        SetFront(queue.front());
        UpdateCustomerQueuePosition();
    }

    /// A customer sent away: it leaves both lists wherever it stands, and the line closes up behind it.
    void Cancel(Customer& customer) {
        Erase(reserve, customer);
        if (!Contains(queue, customer)) return;
        const bool wasFront = front.Get() == &customer;
        Erase(queue, customer);
        DropEmptied(queue);
        if (queue.empty()) return SetFront(nullptr);
        if (wasFront) SetFront(queue.front());
        UpdateCustomerQueuePosition();
    }

    /// Customer i moves to the front place less i gaps, facing as it faces; then those on their way re-aim.
    void UpdateCustomerQueuePosition() {
        DropEmptied(queue);
        for (std::size_t i = 0; i < queue.size(); ++i) {
            Customer& customer = *queue[i];
            if (hooks.staysPut && hooks.staysPut(customer)) continue;
            const Vec3 place = frontPlace->Position() - frontPlace->Forward() * (gapDistance * static_cast<float>(i));
            SnapToPosition(customer, place);
        }
        DropEmptied(reserve);
        const Vec3 end = GetQueuePos();
        // A hook may send a customer away, which takes it off the list.
        for (const Ref<Customer>& walking : std::vector<Ref<Customer>>(reserve)) {
            if (walking && hooks.onReaim) hooks.onReaim(*walking, end);
        }
    }

    /// Nobody in front, nobody in line or on the way.
    void Reset() {
        queue.clear();
        reserve.clear();
        SetFront(nullptr);
    }

    Customer* Front() const { return front; }
    bool IsQueued(const Customer& customer) const { return Contains(queue, customer); }
    bool IsReserved(const Customer& customer) const { return Contains(reserve, customer); }
    /// Front first; an entry may have been removed from the world since.
    const std::vector<Ref<Customer>>& Queue() const { return queue; }
    const std::vector<Ref<Customer>>& Reserved() const { return reserve; }

private:
    /// Its place and the front place's facing, both in distance / walkSpeed seconds. A newer move replaces an older.
    void SnapToPosition(Customer& customer, Vec3 place) {
        const float seconds = glm::length(place - customer.Position()) / customer.walkSpeed;
        Entity* body = customer.GetEntity();
        const Ref<Customer> moved = &customer;
        std::erase_if(moves, [](const Move& move) { return !move.customer; });
        auto move = std::ranges::find_if(moves, [&](const Move& each) { return each.customer.Get() == &customer; });
        if (move == moves.end()) move = moves.insert(moves.end(), {moved});
        quellora::Cancel(move->position);
        quellora::Cancel(move->rotation);
        move->position = TweenPosition(&customer, body, place, seconds)
                             .OnStart([this, moved] {
                                 if (moved && hooks.onMoveStart) hooks.onMoveStart(*moved);
                             })
                             .OnComplete([this, moved] {
                                 if (moved && hooks.onMoveFinish)
                                     hooks.onMoveFinish(*moved, front.Get() == moved.Get());
                             });
        move->rotation = TweenRotation(&customer, body, frontPlace->Rotation(), seconds);
    }

    void SetFront(Customer* customer) {
        front = customer;
        if (hooks.onFrontChanged) hooks.onFrontChanged(customer);
    }

    static bool Contains(const std::vector<Ref<Customer>>& list, const Customer& customer) {
        return std::ranges::any_of(list, [&](const Ref<Customer>& each) { return each.Get() == &customer; });
    }
    static void Erase(std::vector<Ref<Customer>>& list, const Customer& customer) {
        std::erase_if(list, [&](const Ref<Customer>& each) { return each.Get() == &customer; });
    }
    static void DropEmptied(std::vector<Ref<Customer>>& list) {
        std::erase_if(list, [](const Ref<Customer>& each) { return !each; });
    }

    Ref<Entity> frontPlace;
    float gapDistance = 1.25f;
    Hooks hooks;
    std::vector<Ref<Customer>> queue;
    std::vector<Ref<Customer>> reserve;
    Ref<Customer> front;

    struct Move {
        Ref<Customer> customer;
        TweenId position{};
        TweenId rotation{};
    };
    std::vector<Move> moves;
};

} // namespace quellora
