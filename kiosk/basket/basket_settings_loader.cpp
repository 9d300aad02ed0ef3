/*
 * Moves the basket game's settings between the loader's record and the scene components that use
 * them. ApplySettings writes the record out and then runs the handler's init step; CollectSettings
 * reads the same fields back into a new record. An unset handler, generator or cursor is skipped
 * in both directions.
 */
#include "kiosk/basket/basket_settings_loader.h"

namespace Orvanta::Ludexa {

void BasketSettingsLoader::ApplySettings() {
    if (handler) {
        handler->pointsPerCorrectPlacedItem = data.pointsPerCorrectPlacedItem;
        handler->pointsPerCorrectTypeItem = data.pointsPerCorrectTypeItem;
        handler->pointsPerWrongItem = data.pointsPerWrongItem;
        handler->evaluationType = data.evaluationType;
        handler->oneOfTypeOnly = data.oneOfTypeOnly;
        handler->emptyIsWrong = data.emptyIsWrong;
        handler->solveDelay = data.solveDelay;
    }
    ApplyCommon(controller, idleInput);
    if (generator) generator->waitIntervalMinMax = data.timeDelay;
    if (cursor) cursor->showCursor = data.showCursor;
    // Comes last, once the values above are in place.
    RunInitOnHandler();
}

void BasketSettingsLoader::CollectSettings() {
    // Starts from the defaults and not from `data`, so without a cursor showCursor ends up false,
    // whatever was loaded before.
    BasketSettingsData collected;
    if (handler) {
        collected.pointsPerCorrectPlacedItem = handler->pointsPerCorrectPlacedItem;
        collected.pointsPerCorrectTypeItem = handler->pointsPerCorrectTypeItem;
        collected.pointsPerWrongItem = handler->pointsPerWrongItem;
        collected.evaluationType = handler->evaluationType;
        collected.oneOfTypeOnly = handler->oneOfTypeOnly;
        collected.emptyIsWrong = handler->emptyIsWrong;
        collected.solveDelay = handler->solveDelay;
    }
    CollectCommon(collected, controller, idleInput);
    if (generator) collected.timeDelay = generator->waitIntervalMinMax;
    if (cursor) collected.showCursor = cursor->showCursor;
    data = collected;
}

}  // namespace Orvanta::Ludexa
