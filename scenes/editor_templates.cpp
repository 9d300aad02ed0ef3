#include "scenes/editor_templates.h"

#include "engine/game_object.h"
#include "engine/render/line_renderer.h"

namespace {

constexpr engine::Rgba kLineStart{1.0f, 0.85f, 0.2f};
constexpr engine::Rgba kLineEnd{1.0f, 0.45f, 0.1f};
constexpr float kLineWidth = 1.5f;

}  // namespace

engine::Template LineHelperTemplate() {
    return engine::Template("Line Helper", [](engine::GameObject& root) {
        auto& line = root.AddComponent<engine::LineRenderer>();
        line.width = kLineWidth;
        line.startColor = kLineStart;
        line.endColor = kLineEnd;
    });
}
