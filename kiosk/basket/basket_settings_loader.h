/*
 * Pairs a record of the basket's settings with the loader that carries it to and from the scene.
 * Visit hands the record's fields to a visitor under their file names, and the loader's two
 * overrides copy them to and from the components. A new setting therefore needs a field, a line in
 * Visit and a copy in each direction.
 */
#pragma once
// The basket game's settings file: language, host-link and idle times, the pauses between
// products, the scoring and the pointer.

#include <cstdint>
#include <string>

#include "engine/math.h"
#include "kiosk/basket/basket_controller_hook.h"
#include "kiosk/basket/basket_game_handler.h"
#include "kiosk/basket/basket_generator.h"
#include "kiosk/cursor_utility.h"
#include "kiosk/idle_input_handler.h"
#include "kiosk/settings_data.h"
#include "kiosk/settings_loader_base.h"

namespace Orvanta::Ludexa {

struct BasketSettingsData : SettingsDataBase {
    static constexpr const char* kRootName = "BasketSettingsData";

    // Shortest and longest pause between two products, copied whole to the generator's
    // waitIntervalMinMax.
    engine::Vec2 timeDelay;
    std::int32_t pointsPerCorrectPlacedItem = 0;
    std::int32_t pointsPerCorrectTypeItem = 0;
    std::int32_t pointsPerWrongItem = 0;
    BasketGameHandler::GoalEvaluation evaluationType = BasketGameHandler::GoalEvaluation::Count;
    bool oneOfTypeOnly = false;
    bool emptyIsWrong = false;
    float solveDelay = 0;
    bool showCursor = false;

    // Self is deduced, so one list of fields serves a const record being read as well as one being
    // filled.
    template <class Self, class V>
    static void Visit(Self& self, V& visit) {
        VisitBase(self, visit);
        visit("timeDelay", self.timeDelay);
        visit("pointsPerCorrectPlacedItem", self.pointsPerCorrectPlacedItem);
        visit("pointsPerCorrectTypeItem", self.pointsPerCorrectTypeItem);
        visit("pointsPerWrongItem", self.pointsPerWrongItem);
        visit("evaluationType", self.evaluationType);
        visit("oneOfTypeOnly", self.oneOfTypeOnly);
        visit("emptyIsWrong", self.emptyIsWrong);
        visit("solveDelay", self.solveDelay);
        visit("showCursor", self.showCursor);
    }
};

class BasketSettingsLoader : public SettingsLoaderBase<BasketGameHandler, BasketSettingsData> {
public:
    engine::Ref<BasketGenerator> generator;
    engine::Ref<CursorUtility> cursor;
    engine::Ref<BasketControllerHook> controller;
    engine::Ref<IdleInputHandler> idleInput;

protected:
    std::string ProductName() const override { return "TilewaysBasket"; }
    void ApplySettings() override;
    void CollectSettings() override;
};

}  // namespace Orvanta::Ludexa
