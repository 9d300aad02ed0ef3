#pragma once
// The buttons of the level browser. A plain LoadOnClick loads a scene; a level button shows a
// level's name, best result, picture and lock, and pulses while the level waits to be won; the
// QR variant hands its level to the game scene through the level store's hand-over fields; the
// extra variant shows a badge for each mode the level was won in.

#include <functional>
#include <memory>
#include <string>

#include "board/level_types.h"
#include "catalogue/progress.h"
#include "core/events.h"
#include "engine/engine.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"

class ProgressManager;
class LevelImageLoader;

class LoadOnClick : public engine::Component {
public:
    engine::Ref<engine::GameObject> loadingImage;  // shown while the scene loads; may be absent
    int sceneId = 0;

    // The button's action: the scene `sceneId`.
    virtual void LoadScene() { LoadScene(sceneId); }
    void LoadScene(int level);
    void LoadScene(const std::string& levelName);

protected:
    // Binds the first button of the object (its own or a child's) to LoadScene().
    void Awake() override;

private:
    void ShowLoadingImage();
};

class LevelLoadOnClick : public LoadOnClick {
public:
    // Where a level picture is looked for; the browser's scene sets it.
    using PicturePath = std::function<std::string(const std::string& levelPath, LevelType type)>;

    engine::Ref<ProgressManager> progMan;  // the scene's when unset
    engine::Ref<engine::Text> levelName;
    engine::Ref<engine::Text> progText;
    engine::Ref<engine::Image> progImage;  // shown once the level has a result
    engine::Ref<engine::RawImage> screenshot;
    engine::Rgba finishedColor = engine::Rgba::White();
    engine::Ref<engine::GameObject> lockGo;
    LevelType levelType = LevelType::Full;
    bool animateUnfinished = true;
    std::string levelPath;
    PicturePath picturePath;

    // Locks the level (the lock shows, the button takes no press) or opens it.
    void lockLevel(bool locked);
    // The best result, translated; nothing when the level has none.
    void UpdateProgressText();
    // Shows the level's picture when one exists; tells whether it did.
    bool LoadScreenshot();

protected:
    void Start() override;  // the first activation
    void OnEnable() override;
    virtual void OnScreenshotLoaded() {}
    virtual void OnProgressRead(const ProgressData&) {}

private:
    void Activate();
    engine::Routine Pulse();
};

class QRLoadOnClick : public LevelLoadOnClick {
public:
    EmptyEvent onDeleted;
    engine::Ref<engine::RawImage> qrTex;
    engine::Ref<engine::Text> authName;
    std::string lvlNameOrig;  // the name as first shown, without the last-played marks

    // Hands the level over and loads the game scene.
    void LoadScene() override;
    // Deletes the player's level file and its result, then the button.
    void DeleteScene();
    // Shows this level on the scene's share screen.
    void ShareScene();

protected:
    void Start() override;
    void OnScreenshotLoaded() override;
};

class QRExtraLoadOnClick : public QRLoadOnClick {
public:
    engine::Ref<engine::GameObject> winTimer;
    engine::Ref<engine::GameObject> winNight;
    engine::Ref<engine::GameObject> winTimerNight;

protected:
    void OnProgressRead(const ProgressData& data) override;
};
