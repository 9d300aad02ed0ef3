/*
 * Carries the ice round's settings between the data record and the live scene objects, in both
 * directions. Applying writes to the handler and the generator, and collecting reads the same
 * fields back, so a new setting has to be added to both methods or it is lost on one of the ways.
 */
#include "kiosk/ice/ice_settings_loader.h"

namespace Orvanta::Ludexa {

void IceSettingsLoader::ApplySettings() {
    if (handler) {
        handler->maxTime = data.time;
        handler->maxAttempts = data.attempts;
        handler->pathEvalType = data.pathEvalType;
        handler->highlightTime = data.highlightTime;
    }
    ApplyCommon(controller, idleInput);
    if (generator) {
        generator->pathType = data.pathType;
        generator->forcePreparedPathId = data.forcePreparedPathId;
        generator->removeCount = data.removeCount;
        generator->pathLengthMinMax = data.pathLengthMinMax;
    }
    // Comes last, so the handler's initialisation runs after the new values are in place.
    RunInitOnHandler();
}

void IceSettingsLoader::CollectSettings() {
    // Starts from a fresh record: when the handler or the generator is missing, its fields keep
    // their defaults and not the previously loaded values.
    IceSettingsData collected;
    collected.useInputScale = data.useInputScale;
    if (handler) {
        collected.time = handler->maxTime;
        collected.attempts = handler->maxAttempts;
        collected.pathEvalType = handler->pathEvalType;
        collected.highlightTime = handler->highlightTime;
    }
    CollectCommon(collected, controller, idleInput);
    if (generator) {
        collected.pathType = generator->pathType;
        collected.forcePreparedPathId = generator->forcePreparedPathId;
        collected.removeCount = generator->removeCount;
        collected.pathLengthMinMax = generator->pathLengthMinMax;
    }
    // Chosen when the scene is built; no object holds it.
    collected.fieldGenerator = data.fieldGenerator;
    // Replaced only at the end, because useInputScale and fieldGenerator are still read from the
    // old record above.
    data = collected;
}

}  // namespace Orvanta::Ludexa
