/*
 * Finds the engine's PointerCursor, or adds one when it has none.
 */
#include "engine/input/pointer_cursor.h"

namespace engine {

PointerCursor& PointerCursor::Of(Engine& engine) {
    if (auto* cursor = engine.GetSubsystem<PointerCursor>()) return *cursor;
    return engine.AddSubsystem<PointerCursor>();
}

}  // namespace engine
