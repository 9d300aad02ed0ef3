// Every text the game shows must have a row in data/localization.csv, translated into every
// language. The texts are the names of catalogue/shown_texts.h plus the literals that the
// game's sources show through the calls in kShowingCalls. Writing a function that shows its
// text argument? Add it to kShowingCalls.

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "catalogue/localization_manager.h"
#include "catalogue/shown_texts.h"
#include "engine/headless_world.h"
#include "engine/text_file.h"
#include "tests/testkit/environment.h"

namespace fs = std::filesystem;

namespace {

// The build passes in the data folder of the source tree; its parent is the root under which the
// scanned folders lie and to which reported paths are relative.
const fs::path kDataFolder = TILEWAYS_SOURCE_DATA_DIR;
const fs::path kSourceRoot = kDataFolder.parent_path();

// A call whose argument number `argument` (0 or 1) is shown when it is a string literal.
struct ShowingCall {
    // Matched as plain text, so any object's method of that name counts, as in
    // onGoalMessage.Raise. A qualified name is found only where the source spells out the
    // qualifier.
    std::string_view name;
    int argument;
    std::vector<const char*> folders;
};

const std::vector<const char*> kAllFolders = {"board", "paths",  "catalogue",
                                              "view",  "scenes", "kiosk"};
// Text events are shown by the HUD and the status lines of the puzzle; the kiosk games raise
// theirs for other ends.
const std::vector<const char*> kPuzzleFolders = {"board", "paths", "catalogue", "view", "scenes"};

const std::vector<ShowingCall> kShowingCalls = {
    {"Translate", 0, kAllFolders},
    {"LocalizedString::AddTo", 1, kAllFolders},
    {"Raise", 0, kPuzzleFolders},
    {"TriggerGoalMessageDelayed", 0, kPuzzleFolders},
};

struct Use {
    std::string text;
    std::string where;  // file:line
};

std::size_t LineOf(const std::string& text, std::size_t offset) {
    return 1 + static_cast<std::size_t>(std::count(text.begin(), text.begin() + offset, '\n'));
}

// Comments become blanks (line breaks stay, for the line numbers): they show nothing.
std::string WithoutComments(const std::string& source) {
    // The copy keeps its length and each character its position, so an offset found in the result
    // is valid for the original as well.
    std::string out = source;
    // The end may lie beyond the text, even at npos, when a comment runs to the end of the file;
    // the loop stops at the last character.
    auto blank = [&](std::size_t from, std::size_t to) {
        for (std::size_t k = from; k < to && k < out.size(); ++k)
            if (out[k] != '\n') out[k] = ' ';
    };
    // Holds the quote character that closes the current literal, or 0 outside one. Comment marks
    // inside a literal, such as the slashes of a web address, are thus left alone.
    char quote = 0;
    for (std::size_t i = 0; i < out.size(); ++i) {
        if (quote) {
            // Skipping the character after a backslash keeps an escaped quote from ending the
            // literal.
            if (out[i] == '\\')
                ++i;
            else if (out[i] == quote)
                quote = 0;
        } else if (out.compare(i, 2, "R\"") == 0) {  // raw literal: skip to its end
            // The characters between the quote and the bracket are the delimiter: R"x( is closed
            // by )x". Raw literals are handled before plain quotes because a quote or backslash
            // inside them has no special meaning.
            std::size_t open = out.find('(', i);
            if (open == std::string::npos) break;
            std::string close = ")" + out.substr(i + 2, open - i - 2) + "\"";
            // Lands on the closing quote, and the loop's own step moves past it. With no end
            // found, the index goes beyond the text and the loop finishes.
            i = std::min(out.find(close, open), out.size()) + close.size() - 1;
        } else if (out[i] == '"' || out[i] == '\'') {
            // Character literals are followed too, so a quote mark written as '"' does not open a
            // string.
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

// The cast is needed because std::isalnum has undefined behaviour for negative values, which a
// plain char can hold.
bool IsWordChar(char ch) {
    return std::isalnum(static_cast<unsigned char>(ch)) || ch == '_';
}

std::size_t SkipSpace(const std::string& text, std::size_t at) {
    while (at < text.size() && std::isspace(static_cast<unsigned char>(text[at]))) ++at;
    return at;
}

// Where the shown argument of the call whose name ends before `at` starts, or npos.
std::size_t ArgumentStart(const std::string& source, std::size_t at, int argument) {
    // Line breaks count as space, so a call wrapped after its bracket is still read. A longer name
    // that merely begins with the searched one fails here, as its next character is no bracket.
    at = SkipSpace(source, at);
    if (at >= source.size() || source[at] != '(') return std::string::npos;
    ++at;
    if (argument == 1) {
        // The second argument starts after the first comma. A semicolon or a quote met earlier
        // means that the call has ended or that its first argument holds a literal, and the call
        // is passed over.
        std::size_t comma = source.find_first_of(",;\"", at);
        if (comma == std::string::npos || source[comma] != ',') return std::string::npos;
        at = comma + 1;
    }
    return SkipSpace(source, at);
}

// The literal starting at the quote at `at`, unescaped, or nothing.
std::optional<std::string> LiteralAt(const std::string& source, std::size_t at) {
    if (at >= source.size() || source[at] != '"') return std::nullopt;
    std::string text;
    // An ordinary literal cannot run over a line break, so reaching one before the closing quote
    // yields nothing.
    for (std::size_t i = at + 1; i < source.size() && source[i] != '\n'; ++i) {
        if (source[i] == '"') return text;
        if (source[i] == '\\' && i + 1 < source.size()) {
            char next = source[++i];
            // The table holds real characters, so escapes are resolved before the lookup: n and t
            // become line break and tab, and any other character stands for itself, as an escaped
            // quote does.
            text += next == 'n' ? '\n' : next == 't' ? '\t' : next;
        } else {
            text += source[i];
        }
    }
    return std::nullopt;
}

void ScanFile(const fs::path& file, const ShowingCall& call, std::vector<Use>& uses) {
    // Comments go first, so a call that is merely mentioned in one is not reported as a use.
    std::string source = WithoutComments(engine::ReadText(file.string()));
    for (std::size_t at = source.find(call.name); at != std::string::npos;
         at = source.find(call.name, at + 1)) {
        // Rejects a match in the middle of a longer name: DoTranslate contains Translate but is
        // another function.
        if (at > 0 && IsWordChar(source[at - 1])) continue;
        std::size_t argument = ArgumentStart(source, at + call.name.size(), call.argument);
        if (argument == std::string::npos) continue;
        // A variable or expression as argument gives no literal and is skipped. The line recorded
        // is that of the literal, which in a wrapped call is below the line of the name.
        if (std::optional<std::string> text = LiteralAt(source, argument))
            uses.push_back({*text, fs::relative(file, kSourceRoot).string() + ":" +
                                       std::to_string(LineOf(source, argument))});
    }
}

std::vector<Use> ShownLiterals() {
    std::vector<Use> uses;
    for (const ShowingCall& showing : kShowingCalls) {
        for (const char* folder : showing.folders) {
            fs::path root = kSourceRoot / folder;
            // Iterating over a folder that does not exist would throw, so such a folder is
            // skipped.
            if (!fs::exists(root)) continue;
            for (const auto& entry : fs::recursive_directory_iterator(root)) {
                std::string ext = entry.path().extension().string();
                if (entry.is_regular_file() && (ext == ".cpp" || ext == ".h"))
                    ScanFile(entry.path(), showing, uses);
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

    // Declared before world, so the variable is set before the world exists and restored only
    // after it is gone. It makes the table load from the source tree's data folder.
    testkit::ScopedEnv appData{"TILEWAYS_APP_DATA", kDataFolder.string()};
    engine::HeadlessWorld world;
    LocalizationManager* table = nullptr;
};

}  // namespace

TEST_F(ShippedTable, HasTheGameLanguagesInTheirOrder) {
    // Compared as a vector, so the order counts too: languages are selected by index.
    EXPECT_EQ(table->languages, (std::vector<std::string>{"ENG", "GER", "FRA", "CZE", "SVK"}));
    EXPECT_EQ(table->languageNames.size(), table->languages.size());
}

TEST_F(ShippedTable, TranslatesEveryRowIntoEveryLanguage) {
    for (const auto& [key, texts] : table->strings) {
        // No language has been chosen in this test, so Translate answers in the one the table
        // starts with. Its column must repeat the key exactly.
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
                      "TriggerGoalMessageDelayed(\n    \"Wrapped\", delayTime);\n"
                      "// Translate(\"a comment\") /* Raise(\"or this\") */\n"
                      "json = R\"({\"a\":\"b\"})\"; DoTranslate(\"no call of ours\");\n"
                      "x = Translate(\"Last\");\n");
    std::vector<Use> uses;
    // ScanFile ignores the folders of the call, so each entry of kShowingCalls runs over the one
    // sample.
    for (const ShowingCall& showing : kShowingCalls) ScanFile(file, showing, uses);

    std::map<std::string, std::string> found;
    // The path depends on the temporary folder, so only the number after the last colon is kept.
    for (const Use& use : uses) found[use.text] = use.where.substr(use.where.rfind(':') + 1);
    // The whole map is compared, so a text from the comment or from DoTranslate would fail the
    // test as surely as a missing one. Finding "Last" shows that the quotes in the raw literal
    // have not thrown the scan off.
    EXPECT_EQ(found, (std::map<std::string, std::string>{{"Best", "1"},
                                                         {"Say \"hi\"", "2"},
                                                         {"Two\nlines", "3"},
                                                         {"Wrapped", "5"},
                                                         {"Last", "8"}}));
}
