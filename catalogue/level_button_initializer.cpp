/*
 * Fills the menu's level lists by instantiating a button template under levelRoot for each entry
 * and copying the scene, path, picture settings and lock state into it. Start looks for a progress
 * manager if none was set, then runs Initialize, which builds the list through the subclass's
 * InitButtons and raises onButtonsInit. The scene list walks the scene names directly, while the
 * two document lists take ready-made items from the list functions and share InitLevel. Those two
 * also remember what they created, so a rebuild first destroys the old entries.
 */
#include "catalogue/level_button_initializer.h"

#include <filesystem>

#include "board/save_manager.h"
#include "catalogue/localization_manager.h"
#include "catalogue/localized_string.h"
#include "catalogue/progress_manager.h"
#include "catalogue/shown_texts.h"
#include "engine/log.h"
#include "engine/ui/text.h"

namespace {

// Without a translation table the key itself is shown.
std::string Translate(std::string_view key) {
    LocalizationManager* table = LocalizationManager::instance();
    return table ? table->Translate(std::string(key)) : std::string(key);
}

template <class T>
T* Made(engine::GameObject& object, const char* what) {
    T* made = object.GetComponentInChildren<T>(true);
    if (!made) engine::Log::Error(std::string("Menu: the ") + what + " template has no button");
    return made;
}

}  // namespace

void LevelButtonInitializerBase::Start() {
    if (!progMan) progMan = FindObjectOfType<ProgressManager>();
    Initialize();
}

void LevelButtonInitializerBase::Initialize() {
    // Calling InitButtons directly rebuilds the list without telling the subscribers of
    // onButtonsInit.
    InitButtons();
    onButtonsInit.Raise();
}

void LevelButtonInitializerBase::Exit() {
    engine().RequestQuit();
}

std::int32_t LevelButtonInitializerBase::GetFirstLockedId() const {
    // A missing progress manager counts as no finished levels.
    return FirstLockedId(unlockGroupSize, progMan ? progMan->GetFinishedCount(levelType) : 0);
}

LevelListSettings LevelButtonInitializerBase::ListSettings() const {
    LevelListSettings settings;
    settings.levelType = levelType;
    settings.lockingEnabled = lockingEnabled;
    settings.unlockGroupSize = unlockGroupSize;
    return settings;
}

void LevelButtonInitializer::InitButtons() {
    if (!levelRoot || !levelTemplate) return;
    const std::int32_t firstLocked = GetFirstLockedId();
    for (int s = firstLevelId; s < static_cast<int>(sceneList.scenesNames.size()); ++s) {
        engine::GameObject& object = levelTemplate.Instantiate(*levelRoot);
        auto* level = Made<LevelLoadOnClick>(object, "scene level");
        // Every scene uses the same template, so one without the button component would fail each
        // time; the loop ends after the first error.
        if (!level) return;
        level->sceneId = s;
        level->loadingImage = loadingImage;
        level->picturePath = picturePath;
        // The lock compares list positions, not scene ids: with firstLevelId 2, scene 5 is entry 3
        // and is locked when firstLocked is 3 or less.
        level->lockLevel(lockingEnabled && s - firstLevelId >= firstLocked);
        const std::string name =
            std::filesystem::path(sceneList.scenesNames[static_cast<std::size_t>(s)])
                .stem()
                .string();
        level->levelPath = name;
        if (level->levelName) level->levelName->text = name;
    }
}

void QRLevelButtonInitializer::ClearButtons() {
    for (const auto& button : buttons)
        if (button) engine().Destroy(button->gameObject());
    // InitLevel appends to this vector, so without emptying it the references to destroyed buttons
    // would pile up with each rebuild.
    buttons.clear();
}

void QRLevelButtonInitializer::InitButtons() {
    ClearButtons();
    LevelListSettings settings = ListSettings();
    settings.overrideNameWithNumber = overrideNameWithNumber;
    settings.readDocuments = generateQR;
    // The save manager's level type is static, so it is set before the folder is created and
    // listed.
    SaveManager::levelType = levelType;
    try {
        SaveManager::CreateSaveDirLevel();
        for (const LevelListItem& item :
             ListUserLevels(settings, progMan ? progMan->GetFinishedCount(levelType) : 0))
            InitLevel(item);
    } catch (const std::exception& error) {
        // A failure ends in the log: buttons made before it stay, and Initialize still raises its
        // event.
        engine::Log::Error(std::string("Menu: the level folder cannot be read: ") + error.what());
    }
}

void QRLevelButtonInitializer::InitLevel(const LevelListItem& item) {
    if (!levelRoot || !levelTemplate) return;
    engine::GameObject& object = levelTemplate.Instantiate(*levelRoot);
    auto* level = Made<QRLoadOnClick>(object, "level");
    if (!level) return;
    level->sceneId = qrLevelId;
    level->levelPath = item.path;
    level->loadingImage = loadingImage;
    level->picturePath = picturePath;
    level->levelType = levelType;
    if (level->levelName) level->levelName->text = item.text;
    level->lockLevel(item.locked);
    buttons.emplace_back(level);
    // The shipped levels' names and authors are in the translation table; the player's are not.
    const bool shipped = levelType == LevelType::Full || levelType == LevelType::Extra;
    if (!item.author.empty() && level->authName)
        level->authName->text =
            Translate(shown_texts::kBy) + " " + (shipped ? Translate(item.author) : item.author);
    if (item.documentText && qrWriter && level->qrTex)
        level->qrTex->texture = qrWriter(*item.documentText);
    if (shipped && level->levelName) level->levelName->gameObject().AddComponent<LocalizedString>();
}

void QRExtraLevelButtonInitializer::InitButtons() {
    ClearButtons();
    for (const auto& heading : m_headings)
        if (heading) engine().Destroy(*heading);
    m_headings.clear();
    // Checked only after the clean-up, so a list without a parent still loses its old buttons and
    // headings.
    if (!levelRoot) return;
    LevelListSettings settings = ListSettings();
    settings.overrideNameWithNumber = overrideNameWithNumber;
    settings.readDocuments = generateQR;
    const std::int32_t finished = progMan ? progMan->GetFinishedCount(levelType) : 0;
    for (const LevelListItem& item : ListSceneLevels(sceneList, settings, finished)) {
        if (!item.heading) {
            InitLevel(item);
            continue;
        }
        // Without a heading template the levels still appear, just ungrouped.
        if (!dirTemplate) continue;
        engine::GameObject& heading = dirTemplate.Instantiate(*levelRoot);
        m_headings.emplace_back(&heading);
        if (auto* text = heading.GetComponentInChildren<engine::Text>(true)) {
            text->text = item.text;
            text->gameObject().AddComponent<LocalizedString>();
        }
    }
}
