/*
 * Runs the loading screen in two phases joined by events. LoadAsync loads the next scene with its
 * activation held back and raises onAsyncLoadReady, at which the UI handler swaps the dots for a
 * button. FinishLoading() then releases the activation and starts the wait for the end of the
 * load. The chapter page and the tutorial overlay are chosen from SaveManager::asyncLoadPath, so
 * it must be set before their Start runs.
 */
#include "catalogue/load_async.h"

#include <filesystem>

#include "board/save_manager.h"
#include "catalogue/localization_manager.h"
#include "catalogue/shown_texts.h"

namespace {

// Progress from which the load counts as ready, reached while activation is still held back;
// isDone is awaited only after the release.
constexpr float kReadyProgress = 0.9f;

// Without a localization table the key itself is shown.
std::string Translate(const std::string& key) {
    LocalizationManager* table = LocalizationManager::instance();
    return table ? table->Translate(key) : key;
}

}  // namespace

std::string ResourcePath(std::string_view folder, std::string_view name) {
    // The generic form joins with forward slashes on every platform, as resource names need.
    return (std::filesystem::path(folder) / name).generic_string();
}

void LoadAsync::Start() {
    currentScene = scene().name();
    asyncLoad = engine().LoadSceneAdditiveAsync(loadSceneId);
    asyncLoad->allowSceneActivation = false;
    StartRoutine(WaitUntilReady());
}

engine::Routine LoadAsync::WaitUntilReady() {
    while (asyncLoad->progress < kReadyProgress) co_await engine::NextFrame();
    onAsyncLoadReady.Raise();
}

void LoadAsync::FinishLoading() {
    // Ignores a call before Start and any repeated press, so the second wait starts only once.
    if (!asyncLoad || asyncLoad->allowSceneActivation) return;
    asyncLoad->allowSceneActivation = true;
    StartRoutine(WaitUntilDone());
}

engine::Routine LoadAsync::WaitUntilDone() {
    while (!asyncLoad->isDone) co_await engine::NextFrame();
    // Raised before the unload, while this scene's listeners still exist.
    onAsyncLoadComplete.Raise();
    engine().UnloadScene(currentScene);
}

void LoadAsyncUIHandler::Start() {
    if (loader) {
        loader->onAsyncLoadReady.Add(this, [this] {
            StopRoutine(m_dots);
            if (loadText) loadText->gameObject().SetActive(false);
            if (loadButton) loadButton->SetActive(true);
        });
        loader->onAsyncLoadComplete.Add(this, [this] {
            if (scene) scene->SetActive(false);
        });
    }
    // Translated before Dots() starts, since that routine builds each shown string from it.
    text = Translate(text);
    m_dots = StartRoutine(Dots());
}

engine::Routine LoadAsyncUIHandler::Dots() {
    for (;;) {
        std::string shown = text;
        for (int i = 0; i < counter; ++i) shown += " .";
        if (loadText) loadText->text = shown;
        // Cycles through 0 to 3 dots: "Loading", "Loading .", "Loading . .", "Loading . . .", then
        // plain again.
        counter = (counter + 1) % 4;
        co_await engine::WaitForSeconds(kDotsInterval);
    }
}

void LoadUILoader::Start() {
    const std::string chapter =
        std::filesystem::path(SaveManager::asyncLoadPath).parent_path().string();
    std::optional<engine::Template> picture;
    if (resources && !chapter.empty()) picture = resources(ResourcePath("loadUI", chapter));
    if (picture) {
        if (chapterName) chapterName->text = Translate(chapter);
        if (levelName) levelName->text = Translate(SaveManager::asyncLoadName);
        if (chapterParent) {
            if (chapterParent->childCount() > 0) engine().Destroy(chapterParent->child(0));
            picture->Instantiate(*chapterParent);
        }
    } else {
        // With no chapter picture the level's name moves up to the chapter line.
        if (chapterName) chapterName->text = Translate(SaveManager::asyncLoadName);
        if (levelName) levelName->text = Translate(std::string(shown_texts::kLevel));
    }
    // Also keeps the random draw below from getting an empty range.
    if (helperTexts.empty()) return;
    const std::string tip =
        Translate(std::string(shown_texts::kTip)) +
        Translate(
            helperTexts[static_cast<std::size_t>(rand.Next(static_cast<int>(helperTexts.size())))]);
    if (engine::Text* target = picture ? hintText.Get() : chapterText.Get()) target->text = tip;
}

void TutorialLoader::Start() {
    if (!resources) return;
    // Only the last part of the path counts: "Forest/07" looks up "tutorialUI/07".
    const std::string level = std::filesystem::path(SaveManager::asyncLoadPath).filename().string();
    if (level.empty()) return;
    if (std::optional<engine::Template> overlay = resources(ResourcePath("tutorialUI", level)))
        tutorial = &overlay->Instantiate(gameObject());
}

void TutorialLoader::ToggleTutorial(bool on) {
    if (tutorial) tutorial->SetActive(on);
}
