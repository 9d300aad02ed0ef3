#pragma once
// The ice floe round's scene parts: a floor installation seen from above, water with fish,
// the big slab and its field (or a field covered as the round begins), start and finish
// banks, the round's screen, and the ice steps a kiosk script takes.

#include <optional>
#include <string>

#include "engine/engine.h"
#include "kiosk/ice/ice_game_handler.h"
#include "kiosk/ice/ice_generator_lite.h"
#include "kiosk/ice/ice_settings_loader.h"

// The generator the settings file asks for; the breaking field when it cannot be read.
Orvanta::Ludexa::IceFieldGenerator IceFieldGeneratorOf(const std::string& settingsFile);

// Everything of the round but its handler, host link and settings loader. `lite` is the
// field's generator when the breaking field is wanted, else none.
void BuildIceRound(engine::Scene& scene, Orvanta::Ludexa::IceGameHandler& handler,
                   engine::GameObject& canvas, Orvanta::Ludexa::IceGeneratorLite* lite);

// The start button's round: rules, their end, the last word before the start, the intro.
void BeginIceRound(Orvanta::Ludexa::IceGameHandler& handler);

// "won|failed points=N attempts=A time=T" of the last ice round that ended in this process.
std::optional<std::string> LastIceResult();

// The ice steps of kiosk scripts, taken as a player's foot would take them.
namespace ice_steps {
// Presses the start area, or the start trigger of the last correct slab; false when neither
// takes a step now.
bool Start(engine::Engine& engine);
// The K-th path slab; false when there is none.
bool Path(engine::Engine& engine, int index);
bool Off(engine::Engine& engine);
bool Water(engine::Engine& engine);
bool Finish(engine::Engine& engine);
// Lifts the foot that stands on something.
void Release(engine::Engine& engine);
}  // namespace ice_steps
