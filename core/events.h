#pragma once
// Event types shared by the games. Every game object raises plain engine events; the aliases
// name what their arguments mean. Events whose arguments are game classes (cars, tiles, slabs)
// are declared beside those classes.

#include <cstdint>
#include <string>
#include <utility>

#include "engine/event.h"

namespace Orvanta::Ludexa {

using EmptyEvent = engine::Event<>;
using TextEvent = engine::Event<const std::string&>;
using BoolEvent = engine::Event<bool>;

// The subscriber's side of an event its owner keeps private: add and remove, but no raise.
// Owners hand it out from an accessor named like the event.
template <class... Args>
class EventSubscriptions {
public:
    using Handler = typename engine::Event<Args...>::Handler;

    explicit EventSubscriptions(engine::Event<Args...>& event) : m_event(&event) {}

    engine::SubscriptionId Add(Handler handler) const { return m_event->Add(std::move(handler)); }
    // The subscription ends with `owner`.
    engine::SubscriptionId Add(const engine::Object* owner, Handler handler) const {
        return m_event->Add(owner, std::move(handler));
    }
    void Remove(engine::SubscriptionId id) const { m_event->Remove(id); }

private:
    engine::Event<Args...>* m_event;
};

}  // namespace Orvanta::Ludexa

// The puzzle lives in the global namespace and uses the shared types by their plain names.
using Orvanta::Ludexa::BoolEvent;
using Orvanta::Ludexa::EmptyEvent;
using Orvanta::Ludexa::TextEvent;

using SaveEvent = engine::Event<const std::string&>;  // level name
using ClearEvent = engine::Event<std::int32_t>;       // cell id
using ColorEvent = engine::Event<>;
using ScanEvent = engine::Event<const std::string&>;  // decoded text of a scanned code
