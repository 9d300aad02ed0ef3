/*
 * Checks that the menu reopens on the tab and scroll position it was left with. Leaving the menu
 * scene saves the index of the tab that is on and the scroll value in the UISingleton, which
 * outlives scene loads, and a rebuilt menu reads them back. Each rebuild creates new toggles and a
 * new bar, so BuildMenu replaces the fixture's pointers to them.
 */
#include <gtest/gtest.h>

#include <vector>

#include "catalogue/ui_singleton.h"
#include "catalogue/ui_toggle_remember.h"
#include "engine/headless_world.h"
#include "engine/ui/canvas.h"
#include "engine/ui/scroll.h"
#include "engine/ui/toggle.h"

namespace {

// A menu with three tabs (the last one hidden) and a scroll bar, beside the remembered state
// that survives scene loads.
class RememberTest : public testing::Test {
protected:
    void SetUp() override {
        world.engine.RegisterScene(1, "Other", [](engine::Scene&) {});
        world.Build([this](engine::Scene& scene) {
            // Only this first build creates the singleton. ReopenMenu builds the menu without one,
            // so a restored value must come from the object that survived.
            memory = &scene.CreateObject("Memory").AddComponent<UISingleton>();
            BuildMenu(scene);
        });
    }

    void BuildMenu(engine::Scene& scene) {
        engine::GameObject& canvas = scene.CreateObject("Canvas");
        canvas.AddComponent<engine::Canvas>();
        auto& remember = canvas.AddComponent<UIToggleRemember>();
        engine::GameObject& group = canvas.CreateChild("Tabs");
        auto& toggleGroup = group.AddComponent<engine::ToggleGroup>();
        remember.toggleGroup = &group;
        // After a reload the old entries point to toggles that went away with their scene.
        tabs.clear();
        for (const char* name : {"Campaign", "Extra", "Mine"}) {
            auto& tab = group.CreateChild(name).AddComponent<engine::Toggle>();
            tab.group = &toggleGroup;
            tabs.push_back(&tab);
        }
        // Sets the starting tab without telling listeners, so it does not pass for a choice by the
        // user.
        tabs[0]->SetIsOnWithoutNotify(true);
        tabs[2]->gameObject().SetActive(false);
        bar = &canvas.CreateChild("Scroll").AddComponent<engine::Scrollbar>();
    }

    void ReopenMenu() {
        // The load is followed by a step so that the menu is really left, and its state saved,
        // before scene 0 is registered anew and loaded.
        world.engine.LoadScene(1);
        world.Step();
        world.engine.RegisterScene(0, "Menu", [this](engine::Scene& scene) { BuildMenu(scene); });
        world.engine.LoadScene(0);
        world.Step(2);
    }

    engine::HeadlessWorld world;
    UISingleton* memory = nullptr;
    std::vector<engine::Toggle*> tabs;
    engine::Scrollbar* bar = nullptr;
};

}  // namespace

TEST_F(RememberTest, TheMenuReopensOnTheTabItWasLeftOn) {
    // Lets the menu apply the remembered state first, so that it does not overwrite the changes
    // below.
    world.Step();
    tabs[1]->SetIsOn(true);
    bar->SetValue(0.25f);

    ReopenMenu();
    EXPECT_EQ(UISingleton::instance(), memory);
    EXPECT_EQ(memory->tabToggle, 1);
    EXPECT_FLOAT_EQ(memory->tabScrollPos, 0.25f);
    EXPECT_TRUE(tabs[1]->isOn());
    EXPECT_FALSE(tabs[0]->isOn());
    EXPECT_TRUE(tabs[1]->IsSelected());
    EXPECT_FLOAT_EQ(bar->value(), 0.25f);
}

TEST_F(RememberTest, AHiddenTabCountsAmongTheTabs) {
    // Indexes follow the order of creation, so 2 is Mine, the inactive tab.
    memory->tabToggle = 2;
    world.Step();
    EXPECT_TRUE(tabs[2]->isOn());
}

TEST_F(RememberTest, AnIndexBeyondTheTabsSelectsNothing) {
    // Three tabs give the indexes 0 to 2, so 3 is the first one out of range. The scroll position
    // is then not restored either, and the bar stays at 0.
    memory->tabToggle = 3;
    memory->tabScrollPos = 0.5f;
    world.Step(2);
    EXPECT_TRUE(tabs[0]->isOn());
    EXPECT_FALSE(tabs[0]->IsSelected());
    EXPECT_FLOAT_EQ(bar->value(), 0);
}

TEST_F(RememberTest, LeavingWithNoTabOnKeepsTheRememberedValues) {
    memory->tabToggle = 3;
    memory->tabScrollPos = 0.5f;
    world.Step();
    // With no tab on there is no index to save, and the scroll value is left alone as well: the
    // bar's 0 does not replace 0.5.
    tabs[0]->SetIsOnWithoutNotify(false);
    world.engine.LoadScene(1);
    world.Step();
    EXPECT_EQ(memory->tabToggle, 3);
    EXPECT_FLOAT_EQ(memory->tabScrollPos, 0.5f);
}

TEST_F(RememberTest, ASecondSingletonRemovesItself) {
    world.engine.RegisterScene(2, "Again", [](engine::Scene& scene) {
        scene.CreateObject("Memory").AddComponent<UISingleton>();
    });
    world.engine.LoadScene(2);
    world.Step(2);
    EXPECT_EQ(UISingleton::instance(), memory);
    // The newcomer gives way, so the first object and the values it holds remain.
    EXPECT_EQ(world.engine.FindObjectsOfType<UISingleton>().size(), 1u);
}
