#pragma once
// Multicast events. Subscribers can be added and removed at any time, also while the event is
// being raised; a raise calls the subscribers of the moment it began. A subscription made with
// an owner is dropped once that owner is destroyed, so a long-lived event never calls into a
// dead scene.

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "engine/object.h"

namespace engine {

using SubscriptionId = std::uint64_t;

template <class... Args>
class Event {
public:
    using Handler = std::function<void(Args...)>;

    Event() = default;
    // Subscriptions belong to the event they were made on: a copied component starts with none.
    Event(const Event&) {}
    Event& operator=(const Event&) { return *this; }

    SubscriptionId Add(Handler handler) { return AddEntry(std::move(handler), {}, false); }
    // The subscription lives only as long as `owner`.
    SubscriptionId Add(const Object* owner, Handler handler) {
        return AddEntry(std::move(handler), owner->AliveToken(), true);
    }
    void Remove(SubscriptionId id) {
        for (auto it = m_entries->begin(); it != m_entries->end(); ++it)
            if (it->id == id) {
                m_entries->erase(it);
                return;
            }
    }
    void Clear() { m_entries->clear(); }
    std::size_t Count() const { return m_entries->size(); }

    void Raise(Args... args) const {
        if (m_entries->empty()) return;
        auto keepAlive = m_entries;  // the event itself may be destroyed by a subscriber
        std::vector<Entry> snapshot = *m_entries;
        for (const Entry& e : snapshot) {
            if (e.owned && e.owner.expired()) {
                DropExpired();
                continue;
            }
            e.handler(args...);
        }
    }
    void operator()(Args... args) const { Raise(args...); }

private:
    struct Entry {
        SubscriptionId id;
        Handler handler;
        std::weak_ptr<char> owner;
        bool owned;
    };

    SubscriptionId AddEntry(Handler handler, std::weak_ptr<char> owner, bool owned) {
        SubscriptionId id = ++m_nextId;
        m_entries->push_back({id, std::move(handler), std::move(owner), owned});
        return id;
    }
    void DropExpired() const {
        std::erase_if(*m_entries, [](const Entry& e) { return e.owned && e.owner.expired(); });
    }

    std::shared_ptr<std::vector<Entry>> m_entries = std::make_shared<std::vector<Entry>>();
    SubscriptionId m_nextId = 0;
};

}  // namespace engine
