#pragma once
// The system clipboard as game code sees it: the backend plugs in the reader; headless runs
// have an empty clipboard.

#include <functional>
#include <string>

#include "engine/engine.h"

namespace engine {

class Clipboard final : public Subsystem {
public:
    std::function<std::string()> readText;

    std::string Text() const { return readText ? readText() : std::string(); }

    // The engine's clipboard, added on first use.
    static Clipboard& Of(Engine& engine) {
        if (auto* clipboard = engine.GetSubsystem<Clipboard>()) return *clipboard;
        return engine.AddSubsystem<Clipboard>();
    }
};

}  // namespace engine
