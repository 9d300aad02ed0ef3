/*
 * Shows the path on a slab and reports steps, asking the handler whether the slab is on the path
 * and whether a step on it is allowed now. HighlightMe runs a timed show as a routine that ends in
 * ResetNextTry; ToggleHighlight applies the effect of a step and then raises onSlabStep through
 * the base. A reset returns to recorded originals, which the color kind takes at Start and the
 * position kind when generation finishes.
 */
#include "kiosk/ice/path_listeners.h"

#include <algorithm>

#include "engine/game_object.h"
#include "engine/transform.h"

namespace Orvanta::Ludexa {

void PathListenerBase::Awake() {
    m_slab = GetComponent<IceSlab>();
    if (!mat) mat = GetComponentInChildren<engine::MeshRenderer>();
}

// Null when no renderer was set or found, so callers test it at each use.
engine::Material* PathListenerBase::Mat() const {
    return mat ? &mat->material() : nullptr;
}

void PathListenerBase::ToggleHighlight() {
    if (triggerEvent && m_slab) onSlabStep.Raise(*m_slab);
}

// --- color ---------------------------------------------------------------------------------

void PathListenerColor::Start() {
    if (auto* material = Mat()) origColor = material->color;
}

void PathListenerColor::HighlightMe(float highlightTime) {
    if (gameObject().activeInHierarchy()) StartRoutine(Show(highlightTime));
}

engine::Routine PathListenerColor::Show(float highlightTime) {
    if (OnPath()) {
        if (auto* material = Mat()) {
            const engine::Rgba remembered = material->color;
            material->color = goodColor;
            co_await engine::WaitForSeconds(highlightTime);
            // The material is fetched again because the renderer may have gone during the wait.
            if (auto* again = Mat()) again->color = remembered;
        }
    }
    ResetNextTry();
}

void PathListenerColor::ResetNextTry() {
    if (OnPath() && !Allowed())
        if (auto* material = Mat()) material->color = origColor;
}

void PathListenerColor::ToggleHighlight() {
    if (auto* material = Mat()) material->color = Allowed() ? goodColor : badColor;
    PathListenerBase::ToggleHighlight();
}

// --- position ------------------------------------------------------------------------------

void PathListenerPosition::Start() {
    handler->onGenerationDone().Add(this, [this] {
        origPos = transform().position();
        if (auto* material = Mat()) origColor = material->color;
    });
}

engine::Vec3 PathListenerPosition::HiddenPosition() const {
    engine::Vec3 down = transform().position();
    down.y = hidePosY;
    return down;
}

void PathListenerPosition::HighlightMe(float highlightTime) {
    if (gameObject().activeInHierarchy()) StartRoutine(Show(highlightTime));
}

engine::Routine PathListenerPosition::Show(float highlightTime) {
    // The rise back takes animTime, so it starts that much early: with highlightTime 3 and
    // animTime 1 a slab off the path sinks in the first second, starts rising at 2 and is back at
    // 3.
    const float up = std::max(0.0f, highlightTime - animTime);
    if (!OnPath()) {
        // Position and color are read before the sinking starts, since Blend changes both.
        const engine::Vec3 rememberedPos = transform().position();
        const engine::Material* material = Mat();
        const engine::Rgba rememberedColor = material ? material->color : origColor;
        StartRoutine(Blend(HiddenPosition(), hideColor));
        co_await engine::WaitForSeconds(up);
        co_await Blend(rememberedPos, rememberedColor);
    } else {
        co_await engine::WaitForSeconds(up);
    }
    ResetNextTry();
}

void PathListenerPosition::ResetNextTry() {
    if (OnPath() && !Allowed()) StartRoutine(Blend(origPos, origColor));
}

void PathListenerPosition::ToggleHighlight() {
    // The verdict is taken before the base reports the step, so the effect does not depend on what
    // the report's listeners change.
    if (!Allowed()) {
        if (sound && clip) sound->PlayOneShot(clip);
        HideMe();
        if (particles) {
            particles->transform().SetPosition(transform().position());
            particles->Emit(particles->count);
        }
    }
    PathListenerBase::ToggleHighlight();
}

void PathListenerPosition::HideMe() {
    StartRoutine(Blend(HiddenPosition(), hideColor));
}

engine::Routine PathListenerPosition::Blend(engine::Vec3 toPos, engine::Rgba toColor) {
    const engine::Vec3 fromPos = transform().position();
    const engine::Material* material = Mat();
    const engine::Rgba fromColor = material ? material->color : toColor;
    for (float elapsed = 0; elapsed < animTime; elapsed += time().deltaTime) {
        const float t = elapsed / animTime;
        transform().SetPosition(engine::Vec3::Lerp(fromPos, toPos, engine::SmoothStep01(t)));
        if (auto* now = Mat()) now->color = engine::Rgba::Lerp(fromColor, toColor, t);
        co_await engine::NextFrame();
    }
    // The loop stops before t reaches 1, so the exact target is set here; with animTime 0 this
    // alone moves the slab, with no division.
    transform().SetPosition(toPos);
    if (auto* now = Mat()) now->color = toColor;
}

}  // namespace Orvanta::Ludexa
