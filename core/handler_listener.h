#pragma once

#include "engine/engine.h"

namespace Orvanta::Ludexa {

// A component bound to its game's round handler (T derives from GameHandlerBase; it may still
// be incomplete where a listener is declared). The scene sets `handler`; puzzle components fall
// back to the scene's single handler when it is empty.
template <class T>
class HandlerListener : public engine::Component {
public:
    engine::Ref<T> handler;

protected:
    HandlerListener() = default;
};

}  // namespace Orvanta::Ludexa
