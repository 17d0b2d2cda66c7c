/*
 * Turns the outcome of a physics step into calls of the trigger and collision hooks. Trigger pairs
 * come from testing the colliders that moved, first against the pairs kept from the step before
 * and then against the index; collision pairs come from comparing the solver's contacts with those
 * of the step before. Both are keyed by serial and live in the world between steps. Since a hook
 * may disable or move things, the lists of pairs are settled before the first hook of their kind
 * runs, and colliders are looked up again between calls.
 */
#include "engine/physics/layers.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigidbody.h"

namespace quellora {
namespace {

// The exact shapes are compared last, after the cheaper tests. A collider that meets itself fails
// on the equal bodies, so callers need not leave it out.
bool SetsOffTrigger(const PlacedCollider& a, const PlacedCollider& b) {
    // Equal bodies are either parts of one thing or both scenery.
    return (a.isTrigger || b.isTrigger) && a.body.Get() != b.body.Get() && a.shape && b.shape &&
           Service<LayerTable>().Touching(a.layer).Has(b.layer) && a.bounds.Intersects(b.bounds) &&
           a.shape->Overlaps(a.pose, *b.shape, b.pose);
}

/// Tells the components beside the collider, then those beside its body. False when neither entity could hear it.
template <class Call>
bool Tell(const PlacedCollider& receiver, PhysicsHook hook, const Call& call) {
    // Both entities are read before a hook runs, because a hook that disables this collider frees
    // `receiver`.
    Entity* const own = receiver.collider->GetEntity();
    Entity* const carrier = receiver.body ? receiver.body->GetEntity() : nullptr;
    bool mayHear = false;
    for (Entity* entity : {own, carrier == own ? nullptr : carrier}) {
        // Asked as each entity's turn comes, since a hook may add a component.
        if (!entity || !entity->MayHear(hook)) continue;
        mayHear = true;
        // The size and the entity's state are read afresh for each component: a hook may lengthen
        // the list, which would upset an iterator, or switch the entity off, which ends its turn.
        for (std::size_t i = 0; i < entity->Components().size(); ++i) {
            if (!entity->IsActive() || entity->IsDestroyed()) break;
            Component& component = *entity->Components()[i];
            Guarded(component.GetHandle(), [&] { call(component); });
        }
    }
    return mayHear;
}

} // namespace

/// Null once the collider was disabled, which ends its pairs without a word.
const PlacedCollider* PhysicsWorld::StillPlaced(const Ref<Collider>& collider, int serial) {
    // Enabling a collider again gives it a new serial. A pair kept as {4, 7} no longer finds
    // collider 4 once that has come back as 9, so the two can enter anew.
    const PlacedCollider* placed = collider ? collider->placed.get() : nullptr;
    return placed && placed->serial == serial ? placed : nullptr;
}

void PhysicsWorld::RaiseTriggers() {
    std::vector<std::pair<PairKey, Overlap>> left;
    std::erase_if(overlaps, [&](const auto& pair) {
        const PlacedCollider* first = StillPlaced(pair.second.first, pair.first.first);
        const PlacedCollider* second = StillPlaced(pair.second.second, pair.first.second);
        // A collider whose body stopped detecting collisions has no shape, and its pairs end
        // without an exit too.
        if (!first || !second || !first->shape || !second->shape) return true;
        // When neither side has moved, the last answer still holds and the shapes are not tested
        // again.
        if ((!first->hasMoved && !second->hasMoved) || SetsOffTrigger(*first, *second)) return false;
        left.push_back(pair);
        return true;
    });

    std::map<PairKey, Overlap> entered;
    for (const Ref<Collider>& collider : moved) {
        PlacedCollider* mover = collider ? collider->placed.get() : nullptr;
        // The flag is cleared as the collider's turn comes, even if it has no shape. When A and B
        // both moved, A passes over B, whose flag is still set; B then finds A with its flag
        // cleared and records the pair once.
        if (!mover || !std::exchange(mover->hasMoved, false) || !mover->shape) continue;
        const auto meet = [&](const PlacedCollider& other) {
            // One that has moved too will find this pair in its turn.
            if (other.hasMoved || (!mover->isTrigger && !other.isTrigger)) return;
            // The lower serial leads in the key and in the overlap alike: when 7 meets 3, the key
            // is {3, 7} and the collider with serial 3 is `first`.
            const PairKey key = std::minmax(mover->serial, other.serial);
            if (std::ranges::binary_search(overlaps, key, {}, &std::pair<PairKey, Overlap>::first) ||
                !SetsOffTrigger(*mover, other))
                return;
            entered[key] =
                mover->serial < other.serial ? Overlap{collider, other.collider} : Overlap{other.collider, collider};
        };
        // What is no trigger can only set one off.
        if (mover->isTrigger)
            index.ForEachIn(mover->bounds, meet);
        else
            index.ForEachTriggerIn(mover->bounds, meet);
    }
    // Cleared before the hooks run, so that a collider which a hook moves, and a query then syncs,
    // is kept for the next step.
    moved.clear();
    // Both runs are sorted by key, so a merge is enough to restore the order that the binary
    // search above relies on.
    const auto firstEntered = overlaps.insert(overlaps.end(), entered.begin(), entered.end());
    std::inplace_merge(overlaps.begin(), firstEntered, overlaps.end(),
                       [](const auto& a, const auto& b) { return a.first < b.first; });

    const auto raise = [this](auto& pairs, PhysicsHook bit, void (Component::*hook)(Collider&)) {
        for (auto& [key, overlap] : pairs) {
            // Most pairs that stay are furniture in someone's sight, which nobody listens to: they are passed by
            // without a look at their entities until a component comes or goes.
            if (bit == PhysicsHook::TriggerStay && overlap.unheardAt == HearingRevision()) continue;
            Collider* const first = overlap.first;
            Collider* const second = overlap.second;
            // Both sides hear of it even when the first side's hook switches itself off.
            if (!StillPlaced(second, key.second)) continue;
            const PlacedCollider* placed = StillPlaced(first, key.first);
            if (!placed) continue;
            const bool firstMayHear = Tell(*placed, bit, [&](Component& component) { (component.*hook)(*second); });
            // Looked up again, since the first side's hooks may have disabled the second and freed
            // its record.
            placed = StillPlaced(second, key.second);
            if (!placed) continue;
            const bool secondMayHear = Tell(*placed, bit, [&](Component& component) { (component.*hook)(*first); });
            if (!firstMayHear && !secondMayHear && bit == PhysicsHook::TriggerStay)
                overlap.unheardAt = HearingRevision();
        }
    };
    // A pair that is new in this step is by now in `overlaps` as well, so it hears that it entered
    // and then, in the same step, that it stays.
    raise(left, PhysicsHook::TriggerExit, &Component::OnTriggerExit);
    raise(entered, PhysicsHook::TriggerEnter, &Component::OnTriggerEnter);
    raise(overlaps, PhysicsHook::TriggerStay, &Component::OnTriggerStay);
}

void PhysicsWorld::RaiseCollisions() {
    std::map<PairKey, Contact> before = std::exchange(contacts, {});
    for (Contact& contact : solver.Contacts()) {
        if (!contact.first || !contact.second || !contact.first->placed || !contact.second->placed) continue;
        // Putting the lower serial first gives a pair the same key in every step. The normal is
        // turned with the swap, so that it keeps its sense relative to `first`.
        if (contact.first->placed->serial > contact.second->placed->serial) {
            std::swap(contact.first, contact.second);
            contact.normal = -contact.normal;
        }
        // When the solver reports several contacts for one pair, the first is kept.
        contacts.try_emplace({contact.first->placed->serial, contact.second->placed->serial}, contact);
    }

    const auto raise = [](const PairKey& key, const Contact& contact, PhysicsHook bit,
                          void (Component::*hook)(const Collision&)) {
        const PlacedCollider* placed = StillPlaced(contact.first, key.first);
        if (!placed || !StillPlaced(contact.second, key.second)) return;
        Tell(*placed, bit, [&](Component& component) {
            (component.*hook)({contact.second, contact.point, contact.normal});
        });
        placed = StillPlaced(contact.second, key.second);
        if (!placed) return;
        Tell(*placed, bit, [&](Component& component) {
            (component.*hook)({contact.first, contact.point, -contact.normal});
        });
    };
    // A pair with no dynamic body awake is not told that it stays. It is still kept in `contacts`,
    // so waking up does not count as entering again.
    const auto isAwake = [](const Ref<Collider>& collider) {
        const Rigidbody* body = collider && collider->placed ? collider->placed->body.Get() : nullptr;
        return body && !body->IsKinematic() && !body->IsSleeping();
    };
    for (const auto& [key, contact] : before) {
        if (!contacts.contains(key)) raise(key, contact, PhysicsHook::CollisionExit, &Component::OnCollisionExit);
    }
    for (const auto& [key, contact] : contacts) {
        if (!before.contains(key))
            raise(key, contact, PhysicsHook::CollisionEnter, &Component::OnCollisionEnter);
        else if (isAwake(contact.first) || isAwake(contact.second))
            raise(key, contact, PhysicsHook::CollisionStay, &Component::OnCollisionStay);
    }
}

} // namespace quellora
