/*
 * Checks how the presenter picks, fills and sends its animation scripts, and how labels choose
 * their language. The first tests take the steps singly: a file path gives a category, a variant
 * is drawn from that category, and its text is filled in and folded. The presenter test then runs
 * the same path from script files on disk to the messages a recording host receives. Its steps
 * build on each other, because every play uses up a variant and adds to the count awaited next.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/log.h"
#include "engine/text_file.h"
#include "engine/ui/text.h"
#include "kiosk/animation_handler.h"
#include "kiosk/ice/ice_game_handler.h"
#include "kiosk/localization_text.h"
#include "kiosk/presenter_scripts.h"
#include "tests/kiosk/kiosk_link_world.h"
#include "tests/testkit/temp_dir.h"

using namespace Orvanta::Ludexa;

namespace {

using TestPresenter = AnimationHandler<IceGameHandler>;

// The XML of each animation the host got, in order.
std::vector<std::string> Animations(const kiosktest::RecordingHost& host) {
    std::vector<std::string> shown;
    // Bodies without an XML key are other messages; skipping them lets the tests wait on the
    // number of animations alone.
    for (const std::string& body : host.Bodies()) {
        auto json = nlohmann::json::parse(body);
        if (json.contains("XML")) shown.push_back(json["XML"]);
    }
    return shown;
}

}  // namespace

TEST(PresenterScripts, TheCategoryIsTheNameBeforeTheFirstLanguageSuffix) {
    struct Case {
        std::string path, suffix;
        std::optional<std::string> category;
    };
    // The category runs from the last separator before the first suffix up to that suffix, and
    // both slash directions count as separators. In "/old_de/welcome_de.xml" the first "_de" ends
    // the folder name, which gives "old". An empty name is still a category, unlike a path with no
    // match, which gives nullopt.
    const std::vector<Case> cases = {
        {"anims\\welcome_de.xml", "_de", "welcome"},
        {"anims\\welcome_de_2.xml", "_de", "welcome"},
        {"/welcome_de.xml", "_de", "welcome"},
        {"/de/round_finish_well_guest_de_3.xml", "_de", "round_finish_well_guest"},
        {"/mixed\\sub/game_explanation_welcome_en.xml", "_en", "game_explanation_welcome"},
        {"/sub\\attract_en.xml", "_en", "attract"},
        {"/welcome_en.xml", "_de", std::nullopt},  // the other language
        {"welcome_de.xml", "_de", std::nullopt},   // no separator before the suffix
        {"/old_de/welcome_de.xml", "_de", "old"},  // the first suffix decides
        {"/_de.xml", "_de", ""},
    };
    for (const Case& c : cases) EXPECT_EQ(ScriptCategory(c.path, c.suffix), c.category) << c.path;
    EXPECT_EQ(LanguageSuffix(LocalizationType::ENG), "_en");
    // English alone has its own suffix; these four share the German scripts.
    for (auto language : {LocalizationType::GER, LocalizationType::FRA, LocalizationType::CZE,
                          LocalizationType::SVK})
        EXPECT_EQ(LanguageSuffix(language), "_de");
}

TEST(PresenterScripts, EveryVariantPlaysOnceInACycleBeforeAnyRepeats) {
    ScriptTable unplayed{{"welcome", {"a", "b", "c"}}}, played;
    // The fixed seed makes a run repeatable, but the checks hold for any draw order because they
    // look at sets and sizes.
    engine::Random random(7);
    for (int cycle = 0; cycle < 3; ++cycle) {
        std::set<std::string> seen;
        for (int i = 0; i < 3; ++i) seen.insert(*TakeVariant(unplayed, played, "welcome", random));
        // Three takes giving three different names means none repeated. The refill is lazy: after
        // the third take unplayed stays empty until the next one.
        EXPECT_EQ(seen, (std::set<std::string>{"a", "b", "c"}));
        EXPECT_TRUE(unplayed["welcome"].empty());
        EXPECT_EQ(played["welcome"].size(), 3u);
    }
    TakeVariant(unplayed, played, "welcome", random);  // a fourth play starts a new cycle
    // The refill puts all three back and the take moves one of them over, leaving 2 and 1.
    EXPECT_EQ(unplayed["welcome"].size(), 2u);
    EXPECT_EQ(played["welcome"].size(), 1u);
    EXPECT_EQ(TakeVariant(unplayed, played, "unknown", random), std::nullopt);
}

TEST(PresenterScripts, PlaceholdersAndFoldingAsTheHostExpectsThem) {
    struct Case {
        std::string category, text;
        bool hardcoded;
        std::optional<std::string> name;
        std::string sent;
    };
    // With the flag set, the category decides what _VAR1_ means: the name for welcome, the points
    // for the round_finish rows, nothing for attract. Without it _VAR1_ is the name and _VAR2_ the
    // points. Folding turns a colon into a comma, spells out umlauts and removes "...", so four
    // dots leave one and the spaces around three remain as two.
    const std::vector<Case> cases = {
        {"welcome", "Hallo _VAR1_: 3 Punkte ... Grüße", true, "Anna",
         "Hallo Anna, 3 Punkte  Gruesse"},
        {"round_finish_well_guest", "_VAR1_ / _VAR2_", true, "Anna", "72 / _VAR2_"},
        {"round_finish_bad_reguser", "_VAR1_", true, "Anna", "72"},
        {"attract", "_VAR1_ _VAR2_", true, "Anna", "_VAR1_ _VAR2_"},
        {"attract", "_VAR1_ hat _VAR2_ Punkte, _VAR1_!", false, "Bo", "Bo hat 72 Punkte, Bo!"},
        {"welcome", "Hallo _VAR1_!", true, std::nullopt, "Hallo !"},
        {"welcome", "ÄäÜüÖöß....", true, "x", "AeaeUeueOeoess."},
    };
    for (const Case& c : cases)
        EXPECT_EQ(FoldText(FillPlaceholders(c.category, c.text, c.hardcoded, c.name, 72)), c.sent)
            << c.text;
}

TEST(PresenterScripts, ThePresenterPlaysEachPhaseThroughTheHostLink) {
    testkit::TempDir scripts;
    const std::map<std::string, std::string> files = {
        {"attract_de.xml", "attract"},
        {"de/welcome_de.xml", "Hallo _VAR1_: 3 Punkte ... Grüße"},
        {"de/welcome_de_2.xml", "Willkommen _VAR1_"},
        {"startbutton_de.xml", "Start!"},
        {"de/round_finish_well_guest_de.xml", "_VAR1_ Punkte"},
        {"round_finish_well_reguser_de.xml", "never for a guest"},
        {"welcome_en.xml", "english is skipped"},
        {"notes_de.txt", "not a script"},
    };
    for (const auto& [name, text] : files) {
        std::filesystem::create_directories((scripts / name).parent_path());
        engine::WriteText(scripts / name, text);
    }
    // The capture has to exist before the world, or the file count logged at the start would be
    // missed.
    engine::LogCapture log;
    TestPresenter* presenter = nullptr;
    kiosktest::KioskLinkWorld round({}, [&](engine::Scene& scene) {
        presenter = &scene.CreateObject("Presenter").AddComponent<TestPresenter>();
        presenter->handler = round.handler;
        presenter->animDirPath = scripts.Path().string();
        round.handler->localization = LocalizationType::FRA;  // any language but English: "_de"
    });
    ASSERT_TRUE(round.PumpUntil([&] { return Animations(round.host).size() == 1; }));
    EXPECT_EQ(Animations(round.host), std::vector<std::string>{"attract"});
    // Eight files minus the .txt one: the English script is counted even though it is not played.
    EXPECT_TRUE(log.Contains("Number of anim files: 7"));

    round.PostToGame(R"({"command":"start","userName":"Anna","userMode":"guest"})");
    ASSERT_TRUE(round.PumpUntil([&] { return Animations(round.host).size() == 2; }));
    EXPECT_EQ(Animations(round.host).back(), "Start!");

    presenter->PlayAnimationDirect("welcome", 2);  // beyond the list: nothing
    // This takes one of the two welcome variants, so index 1 no longer exists in the unplayed list
    // and the direct play below does nothing. The second call then has to take the other variant.
    presenter->PlayAnimation("welcome", true);
    presenter->PlayAnimationDirect("welcome", 1);  // only one left unplayed now: nothing
    presenter->PlayAnimation("welcome", true);
    round.handler->WinGame();
    ASSERT_TRUE(round.PumpUntil([&] { return Animations(round.host).size() == 5; }));
    std::vector<std::string> shown = Animations(round.host);
    std::vector<std::string> welcomes(shown.begin() + 2, shown.begin() + 4);
    // The two variants come in random order, so they are sorted before comparing; entries 0 and 1
    // are the attract and start scripts.
    std::ranges::sort(welcomes);
    EXPECT_EQ(welcomes,
              (std::vector<std::string>{"Hallo Anna, 3 Punkte  Gruesse", "Willkommen Anna"}));
    EXPECT_EQ(shown.back(), "120 Punkte");
    EXPECT_TRUE(log.Contains("ANIMATION: round_finish_well_guest"));
    round.PumpFor(0.1);
    EXPECT_EQ(Animations(round.host).size(), 5u);  // the once-plays stopped the repeat
}

TEST(PresenterScripts, ALabelShowsTheRoundsLanguageOrItsDefault) {
    engine::HeadlessWorld world;
    IceGameHandler* handler = nullptr;
    LocalizationText* label = nullptr;
    world.Build([&](engine::Scene& scene) {
        handler = &scene.CreateObject("Handler").AddComponent<IceGameHandler>();
        handler->localization = LocalizationType::GER;
        auto& object = scene.CreateObject("Label");
        auto& text = object.AddComponent<engine::Text>();
        text.text = "unset";
        label = &object.AddComponent<LocalizationText>();
        label->defaultText = "Time";
        label->autoSet = true;
        label->localizations = {{LocalizationType::CZE, "Čas"}, {LocalizationType::GER, "Zeit"}};
    });
    // autoSet has replaced "unset" without a call from the test.
    EXPECT_EQ(label->GetComponent<engine::Text>()->text, "Zeit");
    handler->localization = LocalizationType::SVK;
    // There is no Slovak entry, so the default is used. The language is looked up at each call, so
    // a change on the handler shows at once.
    EXPECT_EQ(label->localizedText(), "Time");
    handler->localization = LocalizationType::CZE;
    EXPECT_EQ(label->localizedText(), "Čas");
}
