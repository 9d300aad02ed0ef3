/*
 * Carries a level button from its first appearance to the press. Start reads the result, then
 * queues the button for its picture or loads it at once when the scene has no loader, and last
 * decides on the pulse. That order matters, because Activate() takes an active progImage as the
 * sign of a win. Derived buttons add their part through OnProgressRead and OnScreenshotLoaded, and
 * a QR button writes its level into SaveManager's static fields before it changes the scene.
 */
#include "catalogue/load_on_click.h"

#include <filesystem>

#include "board/save_manager.h"
#include "catalogue/level_image_loader.h"
#include "catalogue/localization_manager.h"
#include "catalogue/progress_manager.h"
#include "catalogue/qr_share.h"
#include "catalogue/shown_texts.h"
#include "engine/render/capture.h"
#include "engine/text_file.h"
#include "engine/transform.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"

namespace {

// The pulse of a level still to be won: up and back in half a second, then a rest.
constexpr float kPulseScale = 1.05f;
constexpr float kPulseHalf = 0.25f;
// Swelling and shrinking take 0.5 of these 3.5 seconds, which leaves a rest of 3.
constexpr float kPulsePeriod = 3.5f;

std::string Translate(std::string_view key) {
    LocalizationManager* table = LocalizationManager::instance();
    return table ? table->Translate(std::string(key)) : std::string(key);
}

float Lerp(float a, float b, float t) {
    return a + (b - a) * engine::Clamp01(t);
}

}  // namespace

// The handler calls the virtual LoadScene(), so this one binding also runs a derived button's
// override.
void LoadOnClick::Awake() {
    if (auto* button = GetComponentInChildren<engine::Button>(true))
        button->onClick.Add(this, [this] { LoadScene(); });
}

void LoadOnClick::ShowLoadingImage() {
    if (loadingImage) loadingImage->SetActive(true);
}

void LoadOnClick::LoadScene(int level) {
    ShowLoadingImage();
    engine().LoadScene(level);
}

void LoadOnClick::LoadScene(const std::string& levelName) {
    ShowLoadingImage();
    engine().LoadScene(levelName);
}

// Activate() reads the lock object's state, so a lock set before Start or before the next enabling
// keeps the button from pulsing.
void LevelLoadOnClick::lockLevel(bool locked) {
    if (lockGo) lockGo->SetActive(locked);
    if (auto* button = GetComponentInChildren<engine::Button>(true)) button->interactable = !locked;
}

void LevelLoadOnClick::Start() {
    if (!progMan) progMan = FindObjectOfType<ProgressManager>();
    if (LocalizationManager* table = LocalizationManager::instance())
        table->onLocalizationChanged.Add(this, [this] { UpdateProgressText(); });
    UpdateProgressText();
    if (auto* loader = FindObjectOfType<LevelImageLoader>())
        loader->AddToQueue(*this);
    else
        LoadScreenshot();
    Activate();
}

void LevelLoadOnClick::OnEnable() {
    // On an enabling before Start the result has not been read yet; Start makes that first call
    // itself.
    if (IsStarted()) Activate();
}

void LevelLoadOnClick::UpdateProgressText() {
    ProgressData record;
    // Without a record the text and image stay as they are, and the hook is not called.
    if (!progMan || !progMan->GetProgress(levelPath, levelType, record)) return;
    if (progText)
        progText->text = Translate(shown_texts::kBest) + ":\n" + std::to_string(record.steps) +
                         " " + Translate(shown_texts::kMoves);
    if (progImage) progImage->gameObject().SetActive(true);
    OnProgressRead(record);
}

bool LevelLoadOnClick::LoadScreenshot() {
    if (!picturePath) return false;
    std::optional<engine::PixelBuffer> picture;
    // Path lookup, reading and decoding share one try block, so a standard exception from any of
    // them counts as having no picture.
    try {
        const std::string path = picturePath(levelPath, levelType);
        if (!std::filesystem::is_regular_file(path)) return false;
        picture = engine::DecodeImage(engine::ReadBinary(path));
    } catch (const std::exception&) {
        return false;  // no picture to be had: the button stays as it is
    }
    if (!picture) return false;
    if (screenshot) screenshot->texture = engine::TextureFromImage(*picture, levelPath);
    if (levelName) levelName->color = engine::Rgba::White();
    if (progImage) progImage->color = finishedColor;
    OnScreenshotLoaded();
    return true;
}

void LevelLoadOnClick::Activate() {
    // Ends an earlier pulse, so that two never set the scale at once. The reset that follows is
    // needed because a pulse stopped midway would leave the button enlarged.
    StopAllRoutines();
    transform().localScale = {1, 1, 1};
    const bool won = progImage && progImage->gameObject().activeSelf();
    const bool locked = lockGo && lockGo->activeSelf();
    if (animateUnfinished && !won && !locked) StartRoutine(Pulse());
}

engine::Routine LevelLoadOnClick::Pulse() {
    float elapsed = 0;
    for (;;) {
        // At 0.125 s the scale is 1.025, at 0.25 s it peaks at 1.05, at 0.375 s it is back to
        // 1.025, and from 0.5 s it rests at 1.
        float scale = 1;
        if (elapsed < kPulseHalf)
            scale = Lerp(1, kPulseScale, elapsed / kPulseHalf);
        else if (elapsed < 2 * kPulseHalf)
            scale = Lerp(kPulseScale, 1, (elapsed - kPulseHalf) / kPulseHalf);
        transform().localScale = {scale, scale, 1};
        co_await engine::NextFrame();
        elapsed += time().deltaTime;
        if (elapsed >= kPulsePeriod) elapsed = 0;
    }
}

void QRLoadOnClick::Start() {
    LevelLoadOnClick::Start();
    if (!levelName) return;
    // Saved before the marks go on, so that the hand-over and the share screen get the plain name.
    lvlNameOrig = levelName->text;
    if (levelPath == SaveManager::asyncLoadPath) {
        levelName->text = ">" + lvlNameOrig + "<";
        levelName->fontStyle = engine::FontStyle::Italic;
    }
}

void QRLoadOnClick::OnScreenshotLoaded() {
    // Only the object is hidden; ShareScene() still takes the code from its texture.
    if (qrTex) qrTex->gameObject().SetActive(false);
}

void QRLoadOnClick::LoadScene() {
    // These fields are static and so outlive this button; they have to be filled before the load
    // is requested.
    SaveManager::asyncLoadPath = levelPath;
    SaveManager::asyncLoadName = lvlNameOrig;
    SaveManager::levelType = levelType;
    // The qualified name is required, because the override hides the base class's overloads that
    // take a scene.
    LoadOnClick::LoadScene(sceneId);
}

void QRLoadOnClick::DeleteScene() {
    // DeleteLevel() is given only the path, so the store's type is set first.
    SaveManager::levelType = levelType;
    SaveManager::DeleteLevel(levelPath);
    if (!progMan) progMan = FindObjectOfType<ProgressManager>();
    if (progMan) progMan->RemoveProgress(levelPath, LevelType::User);
    // Listeners run before the button is destroyed and can still use it.
    onDeleted.Raise();
    engine().Destroy(gameObject());
}

void QRLoadOnClick::ShareScene() {
    auto* share = FindObjectOfType<QRShare>();
    if (!share) return;
    QRShareLevel shown;
    if (qrTex) shown.code = qrTex->texture;
    shown.name = lvlNameOrig;
    if (authName) shown.author = authName->text;
    // An active progImage means a result was read; otherwise the share screen gets no progress
    // text.
    if (progImage && progImage->gameObject().activeSelf() && progText)
        shown.progress = progText->text;
    share->ShowShareScreen(shown);
}

void QRExtraLoadOnClick::OnProgressRead(const ProgressData& data) {
    // Treats finish as a set of bits: a badge shows when a bit of its mode is set and is hidden
    // otherwise, so a repeated update also clears outdated badges.
    auto show = [&data](const engine::Ref<engine::GameObject>& badge, ModeType mode) {
        if (badge) badge->SetActive((data.finish & static_cast<std::int32_t>(mode)) != 0);
    };
    show(winTimer, ModeType::Timer);
    show(winNight, ModeType::Night);
    show(winTimerNight, ModeType::TimerNight);
}
