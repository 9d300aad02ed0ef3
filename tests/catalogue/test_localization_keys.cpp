// Every text the game shows must have a row in data/localization.csv, translated into every
// language. The texts are the names of catalogue/shown_texts.h plus the literals that the
// game's sources show through the calls in kShowingCalls. Writing a function that shows its
// text argument? Add it to kShowingCalls.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include "catalogue/localization_manager.h"
#include "catalogue/shown_texts.h"
#include "engine/headless_world.h"
#include "engine/text_file.h"
#include "tests/testkit/environment.h"

namespace fs = std::filesystem;

namespace {

const fs::path kDataFolder = TILEWAYS_SOURCE_DATA_DIR;
const fs::path kSourceRoot = kDataFolder.parent_path();

struct ShowingCall {
    const char* pattern;  // matches up to the opening quote of the shown literal
    std::vector<const char*> folders;
};

const std::vector<const char*> kAllFolders = {"board", "paths",  "catalogue",
                                              "view",  "scenes", "kiosk"};
// Text events are shown by the HUD and the status lines of the puzzle; the kiosk games raise
// theirs for other ends.
const std::vector<const char*> kPuzzleFolders = {"board", "paths", "catalogue", "view", "scenes"};

const std::vector<ShowingCall> kShowingCalls = {
    {R"(\bTranslate\s*\(\s*")", kAllFolders},
    {R"(\bLocalizedString::AddTo\s*\([^;"]*,\s*")", kAllFolders},
    {R"(\bRaise\s*\(\s*")", kPuzzleFolders},
    {R"(\bTriggerGoalMessageDelayed\s*\(\s*")", kPuzzleFolders},
};

struct Use {
    std::string text;
    std::string where;  // file:line
};

std::string Unescaped(const std::string& literal) {
    std::string out;
    for (std::size_t i = 0; i < literal.size(); ++i) {
        if (literal[i] != '\\' || i + 1 == literal.size()) {
            out += literal[i];
            continue;
        }
        char next = literal[++i];
        out += next == 'n' ? '\n' : next == 't' ? '\t' : next;
    }
    return out;
}

std::size_t LineOf(const std::string& text, std::size_t offset) {
    return 1 + static_cast<std::size_t>(std::count(text.begin(), text.begin() + offset, '\n'));
}

// Comments become blanks (line breaks stay, for the line numbers): they show nothing.
std::string WithoutComments(const std::string& source) {
    std::string out = source;
    auto blank = [&](std::size_t from, std::size_t to) {
        for (std::size_t k = from; k < to && k < out.size(); ++k)
            if (out[k] != '\n') out[k] = ' ';
    };
    char quote = 0;
    for (std::size_t i = 0; i < out.size(); ++i) {
        if (quote) {
            if (out[i] == '\\')
                ++i;
            else if (out[i] == quote)
                quote = 0;
        } else if (out.compare(i, 2, "R\"") == 0) {  // raw literal: skip to its end
            std::size_t open = out.find('(', i);
            if (open == std::string::npos) break;
            std::string close = ")" + out.substr(i + 2, open - i - 2) + "\"";
            i = std::min(out.find(close, open), out.size()) + close.size() - 1;
        } else if (out[i] == '"' || out[i] == '\'') {
            quote = out[i];
        } else if (out.compare(i, 2, "//") == 0) {
            std::size_t end = out.find('\n', i);
            blank(i, end);
            i = std::min(end, out.size());
        } else if (out.compare(i, 2, "/*") == 0) {
            std::size_t end = std::min(out.find("*/", i + 2), out.size()) + 2;
            blank(i, end);
            i = end - 1;
        }
    }
    return out;
}

void ScanFile(const fs::path& file, const std::regex& call, std::vector<Use>& uses) {
    std::string source = WithoutComments(engine::ReadText(file.string()));
    static const std::regex literal(R"re(((?:[^"\\\n]|\\.)*)")re");
    for (std::sregex_iterator it(source.begin(), source.end(), call), end; it != end; ++it) {
        std::size_t start = static_cast<std::size_t>(it->position() + it->length());
        std::smatch text;
        if (!std::regex_search(source.cbegin() + start, source.cend(), text, literal,
                               std::regex_constants::match_continuous))
            continue;
        uses.push_back({Unescaped(text[1]), fs::relative(file, kSourceRoot).string() + ":" +
                                                std::to_string(LineOf(source, start))});
    }
}

std::vector<Use> ShownLiterals() {
    std::vector<Use> uses;
    for (const ShowingCall& showing : kShowingCalls) {
        std::regex call(showing.pattern);
        for (const char* folder : showing.folders) {
            fs::path root = kSourceRoot / folder;
            if (!fs::exists(root)) continue;
            for (const auto& entry : fs::recursive_directory_iterator(root)) {
                std::string ext = entry.path().extension().string();
                if (entry.is_regular_file() && (ext == ".cpp" || ext == ".h"))
                    ScanFile(entry.path(), call, uses);
            }
        }
    }
    return uses;
}

class ShippedTable : public testing::Test {
protected:
    void SetUp() override {
        world.Build([this](engine::Scene& scene) {
            table = &scene.CreateObject("Localization").AddComponent<LocalizationManager>();
        });
    }

    testkit::ScopedEnv appData{"TILEWAYS_APP_DATA", kDataFolder.string()};
    engine::HeadlessWorld world;
    LocalizationManager* table = nullptr;
};

}  // namespace

TEST_F(ShippedTable, HasTheGameLanguagesInTheirOrder) {
    EXPECT_EQ(table->languages, (std::vector<std::string>{"ENG", "GER", "FRA", "CZE", "SVK"}));
    EXPECT_EQ(table->languageNames.size(), table->languages.size());
}

TEST_F(ShippedTable, TranslatesEveryRowIntoEveryLanguage) {
    for (const auto& [key, texts] : table->strings) {
        EXPECT_EQ(table->Translate(key), key) << "the source language shows the key itself";
        for (const std::string& code : table->languages)
            EXPECT_FALSE(texts.at(code).empty()) << "\"" << key << "\" has no " << code << " text";
    }
}

TEST_F(ShippedTable, HasARowForEveryNamedText) {
    for (std::string_view key : shown_texts::kAll)
        EXPECT_TRUE(table->strings.contains(std::string(key))) << "no row for \"" << key << "\"";
}

TEST_F(ShippedTable, HasARowForEveryTextTheCodeShows) {
    std::vector<Use> uses = ShownLiterals();
    for (const Use& use : uses)
        EXPECT_TRUE(table->strings.contains(use.text))
            << use.where << " shows \"" << use.text << "\", which has no row in localization.csv";
}

TEST(ShownTextScan, FindsTheLiteralsOfEveryShowingCall) {
    // The scan must see through spacing and escapes, or the test above proves nothing.
    testkit::TempDir folder;
    fs::path file = folder / "sample.cpp";
    engine::WriteText(file,
                      "a = loc->Translate( \"Best\" ) + Translate(name);\n"
                      "LocalizedString::AddTo(*label, \"Say \\\"hi\\\"\");\n"
                      "onGoalMessage.Raise(\"Two\\nlines\");\n"
                      "// Translate(\"a comment\") /* Raise(\"or this\") */\n");
    std::vector<Use> uses;
    for (const ShowingCall& showing : kShowingCalls)
        ScanFile(file, std::regex(showing.pattern), uses);

    std::set<std::string> found;
    for (const Use& use : uses) found.insert(use.text);
    EXPECT_EQ(found, (std::set<std::string>{"Best", "Say \"hi\"", "Two\nlines"}));
}
