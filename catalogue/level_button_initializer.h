#pragma once
// The list builders of the level browser: each fills its list of level buttons when it first
// becomes active, and again on Initialize(). Campaign and extra lists come from the scenes
// list (with chapter headings), the player's list from the user level folder, and a list of
// scene levels from the scene names.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "catalogue/level_list.h"
#include "catalogue/load_on_click.h"
#include "catalogue/scenes_list.h"
#include "core/events.h"
#include "engine/engine.h"
#include "engine/render/texture.h"

class ProgressManager;

class LevelButtonInitializerBase : public engine::Component {
public:
    EmptyEvent onButtonsInit;  // after the list was built
    engine::Ref<engine::GameObject> loadingImage;
    engine::Ref<engine::GameObject> levelRoot;  // the buttons' parent
    bool lockingEnabled = true;
    std::int32_t unlockGroupSize = 3;
    engine::Ref<ProgressManager> progMan;  // the scene's when unset
    LevelType levelType = LevelType::Full;
    LevelLoadOnClick::PicturePath picturePath;  // given to every button

    virtual void InitButtons() = 0;
    virtual void Initialize();
    // The menu's way out: ends the app.
    void Exit();
    std::int32_t GetFirstLockedId() const;

protected:
    void Start() override;
    LevelListSettings ListSettings() const;
};

// A list whose levels are scenes of the app, from `firstLevelId` on; its buttons load the
// scene itself.
class LevelButtonInitializer : public LevelButtonInitializerBase {
public:
    engine::Template levelTemplate;  // holds a LevelLoadOnClick
    int firstLevelId = 2;
    ScenesList sceneList;

    void InitButtons() override;
};

class QRLevelButtonInitializer : public LevelButtonInitializerBase {
public:
    using QrWriter = std::function<std::shared_ptr<engine::Texture>(const std::string& text)>;

    engine::Template levelTemplate;  // holds a QRLoadOnClick
    int qrLevelId = 1;               // the game scene
    bool generateQR = true;
    bool overrideNameWithNumber = false;
    // The code of a level text; null when it does not fit one. Without a writer the buttons
    // show no code.
    QrWriter qrWriter;
    std::vector<engine::Ref<QRLoadOnClick>> buttons;

    // The player's own levels.
    void InitButtons() override;

protected:
    void ClearButtons();
    void InitLevel(const LevelListItem& item);
};

class QRExtraLevelButtonInitializer : public QRLevelButtonInitializer {
public:
    engine::Template dirTemplate;  // a heading: its first text shows the folder
    ScenesList sceneList;

    // The campaign or the extra levels of the scenes list, with headings.
    void InitButtons() override;

private:
    std::vector<engine::Ref<engine::GameObject>> m_headings;
};
