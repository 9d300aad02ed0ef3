/*
 * Tests the localization table on small CSV files written for each case. CreateTable writes the
 * file, if one is given, and then builds a world whose LocalizationManager loads it, so the file
 * has to be in place first. The first CSV row holds the language codes, the second their names,
 * and each later row starts with its key. The tests then switch languages and watch the
 * translations, the change event and the labels that follow it.
 */
#include <gtest/gtest.h>

#include <string>

#include "catalogue/localization_manager.h"
#include "catalogue/localized_string.h"
#include "engine/headless_world.h"
#include "engine/log.h"
#include "engine/text_file.h"
#include "engine/ui/text.h"
#include "tests/testkit/environment.h"

namespace {

// Two languages; "Untranslated" has an empty German cell, "Short" has no German cell at all.
const std::string kTable =
    "ENG;GER\n"
    "English;Deutsch\n"
    "Ready!;Bereit!\n"
    "Untranslated;\n"
    "Short\n"
    "Two lines;Zwei<br/>Zeilen<br/>!\r\n";

class LocalizationTest : public testing::Test {
protected:
    LocalizationManager& CreateTable(const std::string& csv) {
        engine::WriteText(folders.App() / "localization.csv", csv);
        return CreateTable();
    }
    // Called directly, it builds the manager with no file written, which is how the missing-file
    // case is set up.
    LocalizationManager& CreateTable() {
        world.Build([this](engine::Scene& scene) {
            table = &scene.CreateObject("Localization").AddComponent<LocalizationManager>();
        });
        return *table;
    }

    // Members are destroyed in reverse order, so the data folders outlast the world that reads
    // from them.
    testkit::TempDataFolders folders;
    engine::HeadlessWorld world;
    LocalizationManager* table = nullptr;
};

}  // namespace

TEST_F(LocalizationTest, TranslatesIntoTheCurrentLanguage) {
    LocalizationManager& loc = CreateTable(kTable);
    EXPECT_EQ(loc.languages, (std::vector<std::string>{"ENG", "GER"}));
    EXPECT_EQ(loc.Languages(), (std::vector<std::string>{"English", "Deutsch"}));
    // Without any choice made, the first language of the header row is the current one.
    EXPECT_EQ(loc.currentLang(), "ENG");
    EXPECT_EQ(loc.Translate("Ready!"), "Ready!");

    loc.SetCurrentLangId(1);
    EXPECT_EQ(loc.currentLang(), "GER");
    struct Case {
        const char* key;
        const char* shown;
    } cases[] = {
        {"Ready!", "Bereit!"},
        {"Untranslated", "*Untranslated"},  // empty cell
        {"Short", "*Short"},                // missing cell
        {"No row", "No row"},               // no entry: as written, unmarked
        {"Two lines", "Zwei\nZeilen\n!"},   // and the carriage return is no part of the text
    };
    // The star marks a row that lacks a text in the current language, while a key with no row
    // comes back unchanged.
    for (const Case& c : cases) EXPECT_EQ(loc.Translate(c.key), c.shown) << c.key;
}

TEST_F(LocalizationTest, RaisesTheChangeEventOnlyForARealChange) {
    LocalizationManager& loc = CreateTable(kTable);
    int changes = 0;
    loc.onLocalizationChanged.Add([&] { ++changes; });

    loc.SetCurrentLang("ENG");  // the current one
    loc.SetCurrentLang("FRA");  // not in the table
    loc.SetCurrentLangId(2);    // one past the last language
    loc.SetCurrentLangId(-1);
    EXPECT_EQ(changes, 0);
    EXPECT_EQ(loc.currentLang(), "ENG");

    loc.SetCurrentLang("GER");
    EXPECT_EQ(changes, 1);
    // A direct trigger raises the event with the language unchanged; only the setters hold back
    // when there is nothing to change.
    loc.TriggerLocalizationChanged();
    EXPECT_EQ(changes, 2);
}

TEST_F(LocalizationTest, AMissingFileLeavesTheTableEmpty) {
    LocalizationManager& loc = CreateTable();
    EXPECT_TRUE(loc.languages.empty());
    EXPECT_TRUE(loc.strings.empty());
    EXPECT_EQ(loc.Translate("Ready!"), "Ready!");
}

TEST_F(LocalizationTest, ARepeatedKeyKeepsTheFirstRow) {
    // The repeat is reported while the file loads, so the capture must be in place before
    // CreateTable.
    engine::LogCapture log;
    LocalizationManager& loc = CreateTable("ENG;GER\nEnglish;Deutsch\nGo!;Los!\nGo!;Geh!\n");
    loc.SetCurrentLang("GER");
    EXPECT_EQ(loc.Translate("Go!"), "Los!");
    EXPECT_TRUE(log.Contains("repeats the key \"Go!\""));
}

TEST_F(LocalizationTest, OnlyTheFirstTableLivesAndItSurvivesSceneLoads) {
    LocalizationManager& first = CreateTable(kTable);
    // The second scene brings a manager of its own, so loading it puts the rule of a single table
    // to the test.
    world.engine.RegisterScene(1, "Next", [](engine::Scene& scene) {
        scene.CreateObject("Localization").AddComponent<LocalizationManager>();
    });
    world.engine.LoadScene(1);
    world.Step(2);

    // The address shows that the first table is the survivor; the count alone would also accept
    // the newcomer.
    EXPECT_EQ(LocalizationManager::instance(), &first);
    EXPECT_EQ(world.engine.FindObjectsOfType<LocalizationManager>().size(), 1u);
}

TEST_F(LocalizationTest, LocalizedStringFollowsTheLanguage) {
    LocalizationManager& loc = CreateTable(kTable);
    engine::Scene& scene = *world.engine.activeScene();
    auto& label = scene.CreateObject("Label").AddComponent<engine::Text>();
    LocalizedString& localized = LocalizedString::AddTo(label, "Ready!");
    // The key is kept apart from the shown text, so each change of language can translate from it
    // again.
    EXPECT_EQ(localized.origText, "Ready!");
    EXPECT_EQ(label.text, "Ready!");

    loc.SetCurrentLang("GER");
    EXPECT_EQ(label.text, "Bereit!");

    // Added at run time to a label that already shows a text: that text is the key.
    auto& heading = scene.CreateObject("Heading").AddComponent<engine::Text>();
    heading.text = "Untranslated";
    // German is current by now, so the text is translated on being added, without waiting for a
    // change event; its empty cell gives the star.
    heading.gameObject().AddComponent<LocalizedString>();
    EXPECT_EQ(heading.text, "*Untranslated");

    loc.SetCurrentLang("ENG");
    EXPECT_EQ(label.text, "Ready!");
    // The star disappears because the stored key is translated, not the text on display:
    // "*Untranslated" has no row and would have stayed as it was.
    EXPECT_EQ(heading.text, "Untranslated");
}
