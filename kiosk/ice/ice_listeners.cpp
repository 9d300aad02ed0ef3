/*
 * Reacts to the ice round's events: the listeners subscribe to the handler in Start and then show,
 * hide, move or play something when an event arrives. Effects that take time run as routines; a
 * listener keeps the routine's id where it has to cancel it, and a flag where a later event
 * depends on an earlier one. The handler stays the source for the attempts, the time left and the
 * path, and a press on a StartTrigger passes control back to it. The decoration and the button
 * hooks at the end work without the handler.
 */
#include "kiosk/ice/ice_listeners.h"

#include <algorithm>
#include <cstdio>

#include "engine/camera.h"
#include "engine/game_object.h"
#include "engine/log.h"
#include "engine/transform.h"
#include "kiosk/ice/ice_slab.h"

namespace Orvanta::Ludexa {

// --- markers -------------------------------------------------------------------------------

void MarkerListenerBase::Start() {
    HideMe();
}

// Restarts the pulse if one is already running. The old routine has to stop first, or two of them
// would write the image's scale in the same frames.
void MarkerListenerBase::MarkerOnPos(engine::Vec2 position) {
    if (!img) return;
    img->gameObject().SetActive(true);
    if (auto* rect = img->GetComponent<engine::RectTransform>()) rect->anchoredPosition = position;
    if (m_pulse) StopRoutine(*m_pulse);
    m_pulse = StartRoutine(Pulse());
}

void MarkerListenerBase::HideMe() {
    if (m_pulse) StopRoutine(*m_pulse);
    m_pulse.reset();
    if (img) img->gameObject().SetActive(false);
}

// A loop is two halves of loopDuration each, growing and then shrinking. With the defaults the
// scale goes from 1 to 1.2 and back three times, 2 * 2 * 3 = 12 s in all. A loopDuration of 0
// skips the frame loop, so the division is not reached.
engine::Routine MarkerListenerBase::Pulse() {
    for (int loop = 0; loop < loopCount; ++loop)
        for (int half = 0; half < 2; ++half)
            for (float elapsed = 0; elapsed < loopDuration; elapsed += time().deltaTime) {
                const float s = engine::SmoothStep01(elapsed / loopDuration);
                const float scale = 1 + loopSizeIncrement * (half == 0 ? s : 1 - s);
                if (img) img->transform().localScale = {scale, scale, 1};
                co_await engine::NextFrame();
            }
    // The last frame of the shrinking half falls just short of the end, so the exact size is set
    // here.
    if (img) img->transform().localScale = {1, 1, 1};
}

void GoToMarkerListener::Start() {
    MarkerListenerBase::Start();
    IceGameHandler& h = *handler;
    h.onGameIntro().Add(this, [this] { MarkerOnPos(startPosition); });
    h.onNextTryStartPos().Add(this, [this] { MarkerOnPos(startPosition); });
    h.onGameStarted().Add(this, [this] { MarkerOnPos(endPosition); });
    // Clears the finish marker of the attempt just lost. The next marker comes from one of the two
    // position events, which have to arrive after this one or their marker would be hidden again.
    h.onNextTry().Add(this, [this] { HideMe(); });
    h.onNextTrySlabPos().Add(this, [this] {
        const int id = handler->SlabId();
        const auto& path = handler->GeneratedEntities();
        // SlabId() counts from 1 and the vector from 0, so id 1 is path[0]. An id of 0, one past
        // the end or an unset slab places no marker.
        if (id < 1 || id > static_cast<int>(path.size()) || !path[id - 1]) return;
        IceSlab& slab = *path[id - 1];
        // Added before the camera is looked up, so the slab can be pressed even when no marker can
        // be placed. The check keeps a slab that still has a trigger from getting a second one.
        if (!slab.GetComponent<StartTrigger>()) slab.gameObject().AddComponent<StartTrigger>();
        const engine::Camera* eye = engine::Camera::main(engine());
        if (!eye || !canvasRectT) return;
        const engine::Vec3 view = eye->WorldToViewportPoint(slab.transform().position());
        const engine::Vec2 size = canvasRectT->sizeDelta;
        // The viewport runs from 0 to 1 with y upwards, while the marker's y is 0 at the top and
        // negative below. On a canvas of 1920 by 1080, a view of (0.25, 0.75) becomes (480, -270).
        MarkerOnPos({view.x * size.x, -(1 - view.y) * size.y});
    });
}

void IntroMarkerListener::Start() {
    MarkerListenerBase::Start();
    if (text) text->gameObject().SetActive(false);
    handler->onPreIntro().Add(this, [this] {
        MarkerOnPos(position);
        if (text) text->gameObject().SetActive(true);
        StartRoutine(HideLater());
    });
}

engine::Routine IntroMarkerListener::HideLater() {
    // The factor 2 stands for the two halves of a pulse loop, so the wait equals the pulse's
    // nominal length. A change to the loop in Pulse has to be made here and in StopSignListener as
    // well.
    co_await engine::WaitForSeconds(loopDuration * static_cast<float>(loopCount) * 2);
    HideMe();
    if (text) text->gameObject().SetActive(false);
}

void StopSignListener::Start() {
    MarkerListenerBase::Start();
    handler->onPathHighlight().Add(this, [this](float) {
        // The subscription stays in place; m_shown makes later highlights do nothing when the sign
        // is meant for the first one only.
        if (firstTimeOnly && m_shown) return;
        m_shown = true;
        MarkerOnPos(position);
        StartRoutine(HideLater());
    });
}

engine::Routine StopSignListener::HideLater() {
    co_await engine::WaitForSeconds(loopDuration * static_cast<float>(loopCount) * 2);
    HideMe();
}

// --- highlight listeners -------------------------------------------------------------------

void HighlightListenerBase::Start() {
    m_subscription = handler->onPathHighlight().Add(this, [this](float time) { Highlight(time); });
}

// Passes the event to the derived class and then, for a first-time listener, drops the
// subscription so later highlights no longer arrive. A direct call to this method uses up that
// first time too.
void HighlightListenerBase::Highlight(float time) {
    OnHighlight(time);
    if (firstTimeOnly) handler->onPathHighlight().Remove(m_subscription);
}

void CountdownListener::OnHighlight(float time) {
    StartRoutine(Count(time));
}

// Counts down over the last seconds of the highlight. With a time of 5 and a count of 3 it waits 2
// s, then shows 3, 2 and 1 for a second each and ends with the highlight. When time is not above
// count, the counting starts at once.
engine::Routine CountdownListener::Count(float time) {
    if (time > static_cast<float>(count))
        co_await engine::WaitForSeconds(time - static_cast<float>(count));
    if (!gobject) co_return;
    gobject->gameObject().SetActive(true);
    for (int left = count; left >= 1; --left) {
        gobject->text = std::to_string(left);
        co_await engine::WaitForSeconds(1);
    }
    gobject->gameObject().SetActive(false);
}

void CountdownAnimListener::OnHighlight(float time) {
    StartRoutine(Later(time));
}

// Uses the same lead as CountdownListener, but the animation does the counting: with a time of 8
// and a count of 5 it starts after 3 s.
engine::Routine CountdownAnimListener::Later(float time) {
    if (time > static_cast<float>(count))
        co_await engine::WaitForSeconds(time - static_cast<float>(count));
    if (animHandler) animHandler->PlayAnimation("countdown", true);
}

// --- state panels --------------------------------------------------------------------------

void StateListenerBase::DelayToggle(float seconds) {
    StartRoutine(Toggle(seconds));
}

// Puts the panel in initState and flips it after the delay: true shows it for that long and then
// hides it, false hides it first and then brings it up.
engine::Routine StateListenerBase::Toggle(float seconds) {
    if (gobject) gobject->SetActive(initState);
    co_await engine::WaitForSeconds(seconds);
    if (gobject) gobject->SetActive(!initState);
}

void AddPoints(engine::GameObject& panel, const std::string& label, std::int32_t points) {
    if (auto* text = panel.GetComponentInChildren<engine::Text>(true))
        text->text += "\n" + label + ": " + std::to_string(points);
}

void WinListener::Start() {
    handler->onGameWon().Add(this, [this] {
        DelayToggle(delayTime);
        if (gobject)
            AddPoints(*gobject, points ? points->localizedText() : "Points", handler->NumPoints());
    });
}

void LoseListener::Start() {
    // Only remembered here; the panel is filled on onGameFailed. The time-out text therefore
    // appears only if this event is raised before the failure.
    handler->onTimeRunOut().Add(this, [this] { m_timedOut = true; });
    handler->onGameFailed().Add(this, [this] {
        DelayToggle(delayTime);
        if (!gobject) return;
        // The text is replaced before the score is added, because the assignment would otherwise
        // wipe the score line.
        if (auto* text = gobject->GetComponentInChildren<engine::Text>(true);
            text && m_timedOut && timeOut)
            text->text = timeOut->localizedText();
        AddPoints(*gobject, points ? points->localizedText() : "Points", handler->NumPoints());
    });
}

void NextTryListener::Start() {
    handler->onNextTry().Add(this, [this] { DelayToggle(delayTime); });
}

// A lost attempt and the end of the round use separate delays, so the text can return sooner or
// later between attempts than after the result.
void TextStateListener::Start() {
    handler->onNextTry().Add(this, [this] { DelayToggle(delayTimeNext); });
    handler->onGameFailed().Add(this, [this] { DelayToggle(delayTime); });
    handler->onGameWon().Add(this, [this] { DelayToggle(delayTime); });
}

// --- hearts, time calls, info, line, ice ----------------------------------------------------

void LifeHeartListener::Start() {
    if (heartTemplate) {
        // Makes one heart per attempt, offset to the right from the template's place: 0, 60 and
        // 120 for three attempts at the default offsetX. maxAttempts is read only here, so it has
        // to be final before Start; a later change does not alter the row.
        engine::Template heart = engine::Template::Of(*heartTemplate);
        for (std::int32_t i = 0; i < handler->maxAttempts; ++i) {
            engine::GameObject& made = heart.Instantiate(gameObject());
            made.SetActive(true);
            if (auto* rect = made.GetComponent<engine::RectTransform>())
                rect->anchoredPosition.x += static_cast<float>(i) * offsetX;
            m_hearts.emplace_back(&made);
        }
        // The template is not in m_hearts, so it is hidden here or it would stay as an extra heart
        // that HideLost cannot reach.
        heartTemplate->SetActive(false);
    }
    handler->onNextTry().Add(this, [this] { HideLost(); });
    handler->onGameFailed().Add(this, [this] { HideLost(); });
}

// Attempt() serves as the number of hearts to keep: with three hearts and a value of 2, only index
// 2 is hidden. The clamp matters because a negative value cast to size_t would be huge and hide
// nothing.
void LifeHeartListener::HideLost() {
    for (std::size_t i = static_cast<std::size_t>(std::max(0, handler->Attempt()));
         i < m_hearts.size(); ++i)
        if (m_hearts[i]) m_hearts[i]->SetActive(false);
}

void TimeLeftListener::Start() {
    std::vector<TimeAnim> sorted = timedAnims;
    // The time left falls during play, so the largest threshold has to be at the front of the
    // queue. The stable sort keeps calls with equal times in their configured order, and working
    // on a copy leaves timedAnims as it was set.
    std::ranges::stable_sort(
        sorted, [](const TimeAnim& a, const TimeAnim& b) { return a.timeLeft > b.timeLeft; });
    m_queue.assign(sorted.begin(), sorted.end());
    handler->onGameStarted().Add(this, [this] { m_active = true; });
    handler->onGameWon().Add(this, [this] { m_active = false; });
    handler->onGameFailed().Add(this, [this] { m_active = false; });
}

// Plays at most one call per frame, and each only once, as the queue is not refilled. With
// thresholds of 30 and 10, the first plays when the time left drops below 30; exactly 30 still
// waits.
void TimeLeftListener::Update() {
    if (!m_active || m_queue.empty()) return;
    const float left = handler->TimeLeft();
    if (left >= m_queue.front().timeLeft) return;
    // A copy, since pop_front destroys the element that is still needed below.
    const TimeAnim due = m_queue.front();
    m_queue.pop_front();
    if (animHandler) animHandler->PlayAnimationDirect(due.animCategory, due.animId);
    char seconds[32];
    std::snprintf(seconds, sizeof seconds, "%.2f", static_cast<double>(left));
    engine::Log::Info(std::string(seconds) + " => " + due.animCategory + "_" +
                      std::to_string(due.animId));
}

void InfoPanelListener::Start() {
    handler->onPathHighlight().Add(this, [this](float) {
        if (panel && !disabled) panel->SetActive(true);
    });
    auto hide = [this] {
        // Set as well as hiding the panel, so that a highlight arriving after the end cannot open
        // it again.
        disabled = true;
        if (panel) panel->SetActive(false);
    };
    handler->onGameFailed().Add(this, hide);
    handler->onGameWon().Add(this, hide);
}

void LineRendererListener::Start() {
    if (line) line->SetEnabled(false);
    handler->onPathHighlight().Add(this, [this](float time) { StartRoutine(Show(time)); });
}

// Takes the slabs' positions once, raised by 0.3, so the line does not follow slabs that move
// while it shows. Unset slabs are left out and their neighbours are joined directly.
engine::Routine LineRendererListener::Show(float time) {
    if (!line) co_return;
    std::vector<engine::Vec3> points;
    for (const auto& slab : handler->GeneratedEntities())
        if (slab) points.push_back(slab->transform().position() + engine::Vec3{0, 0.3f, 0});
    line->SetPositions(std::move(points));
    line->SetEnabled(true);
    co_await engine::WaitForSeconds(time);
    if (line) line->SetEnabled(false);
}

void FullIceListener::Start() {
    handler->onPathHighlight().Add(this, [this](float) { gameObject().SetActive(false); });
}

void FadeInListener::Start() {
    handler->onStartGeneration().Add(this, [this] { StartRoutine(Break()); });
}

// Swaps the whole slab for the broken one 0.1 s before fadeInTime is over: 0.9 s in for a value of
// 1. The clamp keeps a fadeInTime under 0.1 from giving a negative wait.
engine::Routine FadeInListener::Break() {
    if (bigSlab) bigSlab->SetActive(true);
    co_await engine::WaitForSeconds(std::max(0.0f, handler->fadeInTime - 0.1f));
    if (bigSlab) bigSlab->SetActive(false);
    if (brokenSlab) brokenSlab->SetActive(true);
}

// --- areas and steps -----------------------------------------------------------------------

void TriggerListener::Switch(bool on) {
    if (area) area->SetEnabled(on);
}

// The collider starts off and the two flags choose which events switch it. With both true the area
// is on from the intro, or from a retry at the start position, until the start is triggered. With
// both false it is on from the start of play until the attempt or the round ends.
void TriggerListener::Start() {
    if (!area) area = GetComponent<engine::Collider>();
    Switch(false);
    IceGameHandler& h = *handler;
    if (disableOnStart)
        h.onStartTrigger().Add(this, [this] { Switch(false); });
    else
        h.onGameStarted().Add(this, [this] { Switch(true); });
    if (enableOnGenerationDone) {
        h.onGameIntro().Add(this, [this] { Switch(true); });
        h.onNextTryStartPos().Add(this, [this] { Switch(true); });
    } else {
        h.onNextTry().Add(this, [this] { Switch(false); });
    }
    h.onGameFailed().Add(this, [this] { Switch(false); });
    h.onGameWon().Add(this, [this] { Switch(false); });
}

void StartTrigger::Awake() {
    // Looked up here because the component is added to a slab during play, so no handler has been
    // set on it beforehand.
    m_handler = FindObjectOfType<IceGameHandler>();
}

void StartTrigger::OnPointerDown(const engine::PointerEventData&) {
    if (m_handler) m_handler->StartGame();
    // Removes only this component, not the slab, so one trigger starts one attempt.
    // GoToMarkerListener can add a new one later.
    engine().Destroy(*this);
}

void StepSoundHandler::Start() {
    if (!sound) sound = GetComponent<engine::AudioSource>();
    handler->onStepBegin().Add(this, [this](engine::Vec3 position) {
        if (!sound || stepSounds.empty()) return;
        // The source is moved to the step first, so the sound comes from the slab being stepped
        // on.
        sound->transform().SetPosition(position);
        sound->PlayOneShot(stepSounds[static_cast<std::size_t>(
            randomizer.Next(static_cast<int>(stepSounds.size())))]);
    });
}

void IdleMovementListener::Start() {
    auto flip = [this] {
        m_origin = transform().position();
        if (m_drift) {
            StopRoutine(*m_drift);
            m_drift.reset();
        } else {
            m_drift = StartRoutine(Drift());
        }
    };
    for (EventSubscriptions<> phase : {handler->onGameStarted(), handler->onNextTry(),
                                       handler->onGameFailed(), handler->onGameWon()})
        phase.Add(this, flip);
}

// Glides between random points within range of m_origin, which has to be set before the routine
// starts. It does not end by itself; StopRoutine on m_drift ends it. Despite its name, speedRange
// gives the seconds per glide, 1 to 3 by default, and has to stay above zero: a glide without a
// frame would never yield.
engine::Routine IdleMovementListener::Drift() {
    for (;;) {
        const engine::Vec3 from = transform().position();
        const float angle = randomizer.Range(0, 6.2831853f);
        const float distance = randomizer.Range(0, range);
        const engine::Vec3 to =
            m_origin + engine::Vec3{std::cos(angle) * distance, 0, std::sin(angle) * distance};
        const float duration = randomizer.Range(speedRange.x, speedRange.y);
        for (float elapsed = 0; elapsed < duration; elapsed += time().deltaTime) {
            transform().SetPosition(
                engine::Vec3::Lerp(from, to, engine::SmoothStep01(elapsed / duration)));
            co_await engine::NextFrame();
        }
    }
}

// --- decoration ----------------------------------------------------------------------------

void FishRandomMover::NewCourse() {
    m_speed = randomizer.Range(speedMinMax.x, speedMinMax.y);
    // The turn comes before the placement, because right() and forward() below are read from the
    // new heading.
    transform().Rotate({0, static_cast<float>(randomizer.Next(0, 360)), 0});
    const engine::Vec3 extents = levelBounds.extents();
    const float r =
        std::sqrt(extents.x * extents.x + extents.y * extents.y + extents.z * extents.z);
    engine::Vec3 position = levelBounds.center + transform().right() * randomizer.Range(0, r / 2) -
                            transform().forward() * r;
    // Replaces the height that came from the bounds' centre, so the depth depends on yPosMinMax
    // alone.
    position.y = randomizer.Range(yPosMinMax.x, yPosMinMax.y);
    transform().SetPosition(position);
    if (useColors && !colors.empty())
        if (auto* body = GetComponentInChildren<engine::MeshRenderer>())
            body->material().color =
                colors[static_cast<std::size_t>(randomizer.Next(static_cast<int>(colors.size())))];
}

void FishRandomMover::Update() {
    transform().Translate(transform().forward() * (m_speed * time().deltaTime));
    const engine::Vec3 at = transform().position();
    const engine::Vec3 min = levelBounds.min(), max = levelBounds.max();
    if (at.x < min.x || at.x > max.x || at.z < min.z || at.z > max.z) NewCourse();
}

// Splits the mesh from the collider by scale: with a sizeMult of 2 the object doubles while the
// child gets 0.5, so the mesh keeps its size. A sizeMult of 0 or less changes nothing, as its
// inverse would be undefined or mirror the mesh.
void MeshColliderResizer::Awake() {
    auto* own = GetComponent<engine::MeshRenderer>();
    if (!own || sizeMult <= 0) return;
    engine::GameObject& child = scene().CreateObject(gameObject().name + " mesh");
    child.SetParent(&gameObject(), false);
    // The child takes over the mesh and material before the object's own renderer is destroyed;
    // otherwise there would be nothing left to copy from.
    child.AddComponent<engine::MeshRenderer>(own->mesh, own->sharedMaterial);
    engine().Destroy(*own);
    transform().localScale = transform().localScale * sizeMult;
    child.transform().localScale = engine::Vec3::One() * (1 / sizeMult);
}

void MeshButtonHook::OnPointerDown(const engine::PointerEventData&) {
    if (btn) btn->Press();
}

void IceMeshButtonHook::OnPointerDown(const engine::PointerEventData& eventData) {
    // The button is pressed first and regardless of the particles, so the effect stays optional.
    MeshButtonHook::OnPointerDown(eventData);
    if (particles) {
        particles->transform().SetPosition(transform().position());
        particles->Emit(particles->count);
    }
}

}  // namespace Orvanta::Ludexa
