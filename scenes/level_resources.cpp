/*
 * Builds the loading screen's chapter pictures and the rule cards of the tutorial levels in code.
 * FindLevelResource compares the requested path with the paths made from two constant tables and
 * wraps the matching entry in an engine::Template. The template's function then fills the root
 * object it is handed, using Mark and the ui_kit helpers. Another picture or card therefore takes
 * only another table row.
 */
#include "scenes/level_resources.h"

#include <array>
#include <string_view>

#include "catalogue/shown_texts.h"
#include "models/symbols.h"
#include "scenes/ui_kit.h"

namespace {

using namespace ui_kit;
using models::MarkerSymbol;

// One loading picture. `folder` is both the last part of the resource path and the template's
// name, so it must match the folder's spelling exactly, spaces and capitals included.
struct Chapter {
    std::string_view folder;
    MarkerSymbol symbol;
    Rgba color;
};

// The campaign's chapters, as the folders under data/campaign are named.
constexpr std::array kChapters{
    Chapter{"First steps", MarkerSymbol::Circle, {0.95f, 0.35f, 0.3f, 1}},
    Chapter{"Crossroads", MarkerSymbol::Plus, {0.35f, 0.8f, 0.45f, 1}},
    Chapter{"Colors", MarkerSymbol::Hexagon, {0.95f, 0.95f, 0.95f, 1}},
    Chapter{"Checkpoints", MarkerSymbol::Diamond, {0.98f, 0.76f, 0.22f, 1}},
    Chapter{"Anywhere", MarkerSymbol::Star, {1, 1, 1, 1}},
    Chapter{"Teamwork", MarkerSymbol::Triangle, {0.4f, 0.6f, 1, 1}},
    Chapter{"Mirrors", MarkerSymbol::Square, {0.35f, 0.9f, 0.9f, 1}},
    Chapter{"Workshop", MarkerSymbol::Cross, {0.85f, 0.55f, 0.3f, 1}},
    Chapter{"Grand tour", MarkerSymbol::Heart, {0.95f, 0.4f, 0.85f, 1}},
};

// One rule card, found by its level's bare file name. The chapter is no part of the key, so
// tutorial levels in different chapters must not share a file name.
struct Tutorial {
    std::string_view level;  // the file name of the level that brings the rule in
    std::string_view sentence;
    MarkerSymbol symbol;
    Rgba color;
};

// FindLevelResource takes the first row that matches, so a second row for the same level would
// never be shown.
constexpr std::array kTutorials{
    Tutorial{
        "first_drive", shown_texts::kTutorialSlide, MarkerSymbol::Circle, {0.95f, 0.35f, 0.3f, 1}},
    Tutorial{
        "two_cars", shown_texts::kTutorialExclusive, MarkerSymbol::Plus, {0.35f, 0.8f, 0.45f, 1}},
    Tutorial{"mixing", shown_texts::kTutorialAdditive, MarkerSymbol::Hexagon, {1, 1, 1, 1}},
    Tutorial{"checkpoint",
             shown_texts::kTutorialCheckpoints,
             MarkerSymbol::Diamond,
             {0.98f, 0.76f, 0.22f, 1}},
    Tutorial{
        "in_order", shown_texts::kTutorialOrder, MarkerSymbol::Diamond, {0.98f, 0.6f, 0.22f, 1}},
    Tutorial{"any_finish", shown_texts::kTutorialUniversal, MarkerSymbol::Star, {1, 1, 1, 1}},
    Tutorial{
        "meeting_point", shown_texts::kTutorialUniversalBlock, MarkerSymbol::Star, {1, 1, 1, 1}},
    Tutorial{"waiting_car",
             shown_texts::kTutorialPrerequisite,
             MarkerSymbol::Triangle,
             {0.4f, 0.6f, 1, 1}},
    Tutorial{"two_starts", shown_texts::kTutorialAltStart, MarkerSymbol::Ring, {0.4f, 0.6f, 1, 1}},
    Tutorial{"mirror_tiles",
             shown_texts::kTutorialMirrorTiles,
             MarkerSymbol::Square,
             {0.35f, 0.9f, 0.9f, 1}},
    Tutorial{
        "one_way", shown_texts::kTutorialOneAxis, MarkerSymbol::Cross, {0.85f, 0.55f, 0.3f, 1}},
    Tutorial{
        "short_reach", shown_texts::kTutorialRadius, MarkerSymbol::Ring, {0.85f, 0.55f, 0.3f, 1}},
    Tutorial{"missing_tiles",
             shown_texts::kTutorialDeleted,
             MarkerSymbol::Cross,
             {0.95f, 0.35f, 0.3f, 1}},
    Tutorial{"grass", shown_texts::kTutorialGrass, MarkerSymbol::Square, {0.35f, 0.7f, 0.3f, 1}},
};

// The image's color tints the symbol, so the same shape can serve chapters and rules in different
// colors. preserveAspect keeps it undistorted if `size` does not have its proportions.
engine::GameObject& Mark(engine::GameObject& parent, MarkerSymbol symbol, Place place, Vec2 at,
                         Vec2 size, Rgba color) {
    auto& image = Box(parent, "Symbol", place, at, size).AddComponent<engine::Image>();
    image.sprite = models::SymbolTexture(symbol, 128);
    image.color = color;
    image.preserveAspect = true;
    return image.gameObject();
}

// A road tile seen from above with the chapter's sign on it.
engine::Template ChapterPicture(const Chapter& chapter) {
    // The chapter is captured by value, so the builder does not depend on the reference passed in.
    // The parts are made from back to front: tile, road, center line, then the sign on top.
    return engine::Template(std::string(chapter.folder), [chapter](engine::GameObject& root) {
        engine::RectTransform::Of(root).StretchOverParent();
        Panel(root, "Tile", kFill, {}, {}, kCardPicture);
        Panel(root, "Road", kMiddle, {}, {240, 70}, kRoad);
        Panel(root, "Line", kMiddle, {}, {200, 6}, {0.95f, 0.95f, 0.85f, 0.8f});
        Mark(root, chapter.symbol, kMiddle, {}, {120, 120}, chapter.color);
    });
}

// A card over the board: the rule in a sentence beside its sign, and the way on.
engine::Template TutorialOverlay(const Tutorial& tutorial) {
    return engine::Template(std::string(tutorial.level), [tutorial](engine::GameObject& root) {
        engine::RectTransform::Of(root).StretchOverParent();
        engine::GameObject& card = Panel(root, "Card", kBottomMiddle, {0, 70}, {760, 150}, kPanel);
        Panel(card, "Accent", kTopWide, {}, {0, 5}, kAccent);
        engine::GameObject& picture =
            Panel(card, "Picture", kTopLeft, {18, -20}, {110, 110}, kCardPicture);
        Panel(picture, "Road", kMiddle, {}, {110, 34}, kRoad);
        Mark(picture, tutorial.symbol, kMiddle, {}, {64, 64}, tutorial.color);
        // The sentence spans 150 to 570 across the card and the button begins at 760 - 18 - 150 =
        // 592, which leaves 22 units between them.
        engine::Text& text = Caption(card, tutorial.sentence, kTopLeft, {150, -20}, {420, 110}, 21,
                                     engine::TextAnchor::MiddleLeft);
        text.wrap = true;
        engine::Button& close =
            TextButton(card, shown_texts::kContinue, kTopRight, {-18, -45}, {150, 60}, kPrimary);
        // Continue deactivates the whole overlay but does not destroy it, so the button and its
        // listener outlive their own click.
        close.onClick.Add(&close, [&root] { root.SetActive(false); });
    });
}

}  // namespace

// Gives nullopt for a path that is in neither table. "loadUI/Colors", for instance, fits the third
// chapter row.
std::optional<engine::Template> FindLevelResource(const std::string& path) {
    for (const Chapter& chapter : kChapters)
        if (path == ResourcePath("loadUI", chapter.folder)) return ChapterPicture(chapter);
    for (const Tutorial& tutorial : kTutorials)
        if (path == ResourcePath("tutorialUI", tutorial.level)) return TutorialOverlay(tutorial);
    return std::nullopt;
}
