#pragma once
// The loading scene: the next scene loads in the background while an animated "Loading" text,
// the chapter's title and picture and a random tip are shown; once it is ready a button lets
// the player in. The tutorial overlay of a level comes from the same built-in resources.

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/events.h"
#include "engine/engine.h"
#include "engine/random.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"

// The app's built-in templates by resource path ("loadUI/<chapter>", "tutorialUI/<level>");
// none when the app has no such resource.
using ResourceLookup = std::function<std::optional<engine::Template>(const std::string& path)>;

class LoadAsync : public engine::Component {
public:
    int loadSceneId = 1;
    EmptyEvent onAsyncLoadReady;
    EmptyEvent onAsyncLoadComplete;
    std::string currentScene;
    std::shared_ptr<engine::AsyncSceneLoad> asyncLoad;

    // Lets the loaded scene in and, once it is there, unloads this one.
    void FinishLoading();

protected:
    void Start() override;

private:
    engine::Routine WaitUntilReady();
    engine::Routine WaitUntilDone();
};

class LoadAsyncUIHandler : public engine::Component {
public:
    static constexpr float kDotsInterval = 0.5f;

    engine::Ref<engine::Text> loadText;
    engine::Ref<engine::GameObject> loadButton;
    engine::Ref<LoadAsync> loader;
    engine::Ref<engine::GameObject> scene;  // the loading scene's root
    int counter = 0;
    std::string text = "Loading";

protected:
    void Start() override;

private:
    engine::Routine Dots();
    engine::RoutineId m_dots = 0;
};

class LoadUILoader : public engine::Component {
public:
    engine::Ref<engine::Text> chapterName;
    engine::Ref<engine::Text> levelName;
    engine::Ref<engine::Text> hintText;
    engine::Ref<engine::Text> chapterText;
    engine::Ref<engine::GameObject> chapterParent;
    std::vector<std::string> helperTexts;  // tip keys
    engine::Random rand;
    ResourceLookup resources;

protected:
    void Start() override;
};

class TutorialLoader : public engine::Component {
public:
    engine::Ref<engine::GameObject> tutorial;
    ResourceLookup resources;

    void ToggleTutorial(bool on);

protected:
    void Start() override;
};

// "loadUI" or "tutorialUI" joined with a name, as resources are named.
std::string ResourcePath(std::string_view folder, std::string_view name);
