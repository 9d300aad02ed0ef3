/*
 * Runs the settings against a key-value store in temporary folders and checks both directions.
 * Stored values reach the round handler and the localization table while the scene is created, and
 * setter calls or panel changes go back into the store. A test that needs earlier values therefore
 * fills the store before CreateScene, and one that uses the panel steps the world once before
 * touching its controls.
 */
#include <gtest/gtest.h>

#include <string>

#include "board/puzzle_game_handler.h"
#include "catalogue/localization_manager.h"
#include "catalogue/settings_handler.h"
#include "catalogue/settings_manager.h"
#include "engine/headless_world.h"
#include "engine/kv_store.h"
#include "engine/text_file.h"
#include "engine/ui/canvas.h"
#include "tests/testkit/environment.h"

using Orvanta::Ludexa::LocalizationType;

namespace {

class SettingsTest : public testing::Test {
protected:
    // What an earlier run stored.
    engine::KeyValueStore& Stored() {
        // Opened on first use, so a test that never asks for it, such as the one with an unusable
        // store, does not touch the store's file from here.
        if (!stored)
            stored = std::make_unique<engine::KeyValueStore>(engine::KeyValueStore::OpenDefault());
        return *stored;
    }

    // A game scene with the localization table, the round handler and the settings.
    void CreateScene(bool withPanel = false) {
        // The first row holds the language codes, and the stored language number counts its
        // columns from zero: 0 is ENG, 1 is GER, 2 is FRA. The file has to be there before the
        // scene is built, because the table's language is checked right after that.
        engine::WriteText(folders.App() / "localization.csv",
                          "ENG;GER;FRA\nEnglish;Deutsch;Français\nGo!;Los!;Partez !\n");
        world.Build([&](engine::Scene& scene) {
            table = &scene.CreateObject("Localization").AddComponent<LocalizationManager>();
            round = &scene.CreateObject("Game").AddComponent<PuzzleGameHandler>();
            // Created after the table and the handler, so both targets of the stored values
            // already exist.
            settings = &scene.CreateObject("Settings").AddComponent<SettingsManager>();
            if (withPanel) BuildPanel(scene);
        });
    }

    void BuildPanel(engine::Scene& scene) {
        engine::GameObject& canvas = scene.CreateObject("Canvas");
        canvas.AddComponent<engine::Canvas>();
        panel = &canvas.CreateChild("Panel").AddComponent<SettingsHandler>();
        engine::GameObject& root = panel->gameObject();
        panel->userName = &root.CreateChild("Name").AddComponent<engine::InputField>();
        panel->timer = &root.CreateChild("Timer").AddComponent<engine::Toggle>();
        panel->nightMode = &root.CreateChild("Night").AddComponent<engine::Toggle>();
        panel->visuals = &root.CreateChild("Visuals").AddComponent<engine::Toggle>();
        panel->shake = &root.CreateChild("Shake").AddComponent<engine::Toggle>();
        panel->localization = &root.CreateChild("Language").AddComponent<engine::Dropdown>();
    }

    // Declared first, so the folders are set up before the store and the world and are removed
    // only after both are gone.
    testkit::TempDataFolders folders;
    std::unique_ptr<engine::KeyValueStore> stored;
    engine::HeadlessWorld world;
    // The scene owns these components. They stay null until CreateScene has run, and panel stays
    // null unless it was asked for.
    LocalizationManager* table = nullptr;
    PuzzleGameHandler* round = nullptr;
    SettingsManager* settings = nullptr;
    SettingsHandler* panel = nullptr;
};

}  // namespace

TEST_F(SettingsTest, AbsentKeysGiveTheDefaults) {
    CreateScene();
    EXPECT_FALSE(settings->Timer());
    EXPECT_TRUE(settings->NightMode());
    EXPECT_TRUE(settings->Visuals());
    EXPECT_TRUE(settings->Shake());
    EXPECT_EQ(settings->Localization(), 0);
    EXPECT_EQ(settings->Username(), "");

    // The handler's own defaults give way to the settings' defaults.
    EXPECT_FALSE(round->enableTimer);
    EXPECT_TRUE(round->enableNightMode);
    EXPECT_TRUE(round->enableVisuals);
    EXPECT_TRUE(round->enableShake);
    EXPECT_EQ(round->localization, LocalizationType::ENG);
}

TEST_F(SettingsTest, StoredSettingsReachTheHandlerAndTheTableWhenCreated) {
    // Each value differs from the default that the previous test expects, so a setting that is not
    // passed on shows up.
    Stored().SetInt("timer", 1);
    Stored().SetInt("night", 0);
    Stored().SetInt("visuals", 0);
    Stored().SetInt("shake", 0);
    Stored().SetInt("local", 2);
    Stored().SetString("username", "Alžběta");
    CreateScene();

    EXPECT_TRUE(round->enableTimer);
    EXPECT_FALSE(round->enableNightMode);
    EXPECT_FALSE(round->enableVisuals);
    EXPECT_FALSE(round->enableShake);
    EXPECT_EQ(round->localization, LocalizationType::FRA);
    EXPECT_EQ(round->userName, "Alžběta");
    EXPECT_EQ(table->currentLang(), "FRA");
}

TEST_F(SettingsTest, FlagsAreStoredAsOneAndZeroAndReadAsAboveZero) {
    CreateScene();
    settings->SetTimer(true);
    settings->SetShake(false);
    // The fallback of -1 tells a stored 0 apart from a key that was never written.
    EXPECT_EQ(Stored().GetInt("timer", -1), 1);
    EXPECT_EQ(Stored().GetInt("shake", -1), 0);

    // Neither value is 0 or 1: 7 is above zero and reads as true, while -3 is not zero but still
    // reads as false.
    Stored().SetInt("visuals", 7);
    Stored().SetInt("night", -3);
    EXPECT_TRUE(settings->Visuals());
    EXPECT_FALSE(settings->NightMode());
}

TEST_F(SettingsTest, NothingIsCached) {
    CreateScene();
    // Written past the settings object, after the scene was created, so a copy taken at creation
    // would return the old name.
    Stored().SetString("username", "Someone else");
    EXPECT_EQ(settings->Username(), "Someone else");
}

TEST_F(SettingsTest, SettingTheLanguageSwitchesTheTable) {
    CreateScene();
    settings->SetLocalization(1);
    EXPECT_EQ(Stored().GetInt("local"), 1);
    EXPECT_EQ(table->Translate("Go!"), "Los!");

    settings->SetLocalization(9);  // stored, but the table has no such language
    EXPECT_EQ(Stored().GetInt("local"), 9);
    // The table has columns 0 to 2, so 9 changes nothing there and German stays from the call
    // before.
    EXPECT_EQ(table->currentLang(), "GER");
}

TEST_F(SettingsTest, ThePanelShowsTheStoredValuesWithoutWritingThem) {
    Stored().SetInt("timer", 1);
    Stored().SetInt("local", 1);
    Stored().SetString("username", "Jo");
    CreateScene(true);
    // The panel fills its controls during this step.
    world.Step();

    EXPECT_EQ(panel->userName->text(), "Jo");
    EXPECT_TRUE(panel->timer->isOn());
    // Nothing is stored for night, visuals and shake, so these three toggles show the defaults.
    EXPECT_TRUE(panel->nightMode->isOn());
    EXPECT_TRUE(panel->visuals->isOn());
    EXPECT_TRUE(panel->shake->isOn());
    // The options are the languages' own names, taken from the row below the codes.
    EXPECT_EQ(panel->localization->options,
              (std::vector<std::string>{"English", "Deutsch", "Français"}));
    EXPECT_EQ(panel->localization->value(), 1);
    // Filling the controls must not count as a change by the user; otherwise the default shown for
    // night would have been stored by now.
    EXPECT_FALSE(Stored().HasKey("night"));
}

TEST_F(SettingsTest, ChangingAControlStoresItAtOnce) {
    CreateScene(true);
    // The panel must have taken over the stored values first, so that the changes below come from
    // the controls alone.
    world.Step();

    panel->timer->SetIsOn(true);
    panel->nightMode->SetIsOn(false);
    panel->visuals->SetIsOn(false);
    panel->shake->SetIsOn(false);
    panel->userName->SetText("Kim");
    panel->localization->SetValue(2);

    EXPECT_EQ(Stored().GetInt("timer"), 1);
    EXPECT_EQ(Stored().GetInt("night", -1), 0);
    EXPECT_EQ(Stored().GetInt("visuals", -1), 0);
    EXPECT_EQ(Stored().GetInt("shake", -1), 0);
    EXPECT_EQ(Stored().GetString("username"), "Kim");
    EXPECT_EQ(Stored().GetInt("local"), 2);
    EXPECT_EQ(table->currentLang(), "FRA");
}

TEST_F(SettingsTest, AnUnusableStoreKeepsSettingsForTheRun) {
    // A folder where the store's file should be: the store cannot open it.
    std::filesystem::create_directory(folders.User() / "prefs.sqlite");
    CreateScene();
    settings->SetTimer(true);
    EXPECT_TRUE(settings->Timer());
    // The value above was kept although nothing could be written, and the folder was not replaced
    // by a file.
    EXPECT_TRUE(std::filesystem::is_directory(folders.User() / "prefs.sqlite"));
}
