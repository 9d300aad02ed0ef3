/*
 * Checks what a tile shows and plays through its TileDragHandler, from the range area and arrows
 * under the pointer to the lock, key and mirror marks and the sounds. Each test fills in a
 * PuzzleLevel, builds a GameWorld from it and calls Start() before it looks up tiles and their
 * feedback. Input comes as pointer moves through game.input or as direct HandleMove calls, and
 * timed effects need world frames to pass before they are checked.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/render/sprite_renderer.h"
#include "tests/scenes/game_world.h"

namespace {

using gameworld::Cell;
using gameworld::Centre;
using gameworld::GameWorld;
using gameworld::Level;

constexpr float kCell = 12;

int VoicesOf(const TileDragHandler& feedback,
             const std::shared_ptr<const engine::AudioClip>& clip) {
    // Held in a local so that begin() and end() belong to one container even if voices() returns
    // by value.
    const auto voices = feedback.audioSrc->voices();
    return static_cast<int>(std::count_if(
        voices.begin(), voices.end(), [&](const engine::AudioVoice& v) { return v.clip == clip; }));
}

// The figures fit a span of three cells to each side along a free axis and one cell across a fixed
// one, cut at columns 0 and 18. Column 8 gives 5 to 11, so width 6 and no shift. Column 1 gives 0
// to 4, so width 4 with its middle at 2, one cell right of the tile. The Z tile in column 1 spans
// 0 to 2.
struct RangeCase {
    int column;
    TileMovement type;
    float scaleX;
    float shiftX;  // cells from the origin
};

class RangeArea : public testing::TestWithParam<RangeCase> {};

TEST_P(RangeArea, IsCutAtTheBorderAndStripsFollowTheAxis) {
    const RangeCase range = GetParam();
    const std::int32_t tile = Cell(range.column, 7);
    PuzzleLevel level = Level({tile});
    level.mt = {{tile, static_cast<std::int32_t>(range.type)}};
    GameWorld game(level);
    game.Start();
    const TileDragHandler& feedback = game.Feedback(game.Tile(tile));

    EXPECT_FLOAT_EQ(feedback.range->transform().localScale.x, range.scaleX);
    EXPECT_FLOAT_EQ(feedback.edgePosition.x, Centre(tile).x + range.shiftX * kCell);
}

INSTANTIATE_TEST_SUITE_P(Tiles, RangeArea,
                         testing::Values(RangeCase{1, TileMovement::XZ, 4, 1},
                                         RangeCase{8, TileMovement::XZ, 6, 0},
                                         RangeCase{17, TileMovement::XZ, 4, -1},
                                         RangeCase{1, TileMovement::Z, 2, 0}));

TEST(TileDragHandler, ArrowsFollowTheAxisAndTheFreeNeighbours) {
    const std::int32_t tile = Cell(8, 7);
    PuzzleLevel level = Level({tile, tile - 1});
    level.mt = {{tile, static_cast<std::int32_t>(TileMovement::X)}};
    GameWorld game(level);
    game.Start();
    const TileDragHandler& feedback = game.Feedback(game.Tile(tile));

    game.input.MoveTo(Centre(tile));  // the pointer enters the tile
    ASSERT_TRUE(feedback.isShown);
    // Left is taken by the other tile, top and bottom are off the axis.
    EXPECT_FALSE(feedback.arrows[0]->enabled());
    EXPECT_TRUE(feedback.arrows[1]->enabled());
    EXPECT_FALSE(feedback.arrows[2]->enabled());
    EXPECT_FALSE(feedback.arrows[3]->enabled());
    EXPECT_TRUE(feedback.range->activeSelf());

    game.input.MoveTo(Centre(Cell(2, 2)));
    EXPECT_FALSE(feedback.isShown);
    EXPECT_FALSE(feedback.range->activeSelf());
}

TEST(TileDragHandler, LockedTilePulsesItsLockAndShowsNoRange) {
    const std::int32_t key = Cell(4, 7), locked = Cell(8, 7);
    PuzzleLevel level = Level({key, locked});
    // An entry of l holds the key's cell, the cells it locks and an index into the lock colors.
    level.l = {{key, {locked}, 0}};
    GameWorld game(level);
    game.Start();
    const TileDragHandler& feedback = game.Feedback(game.Tile(locked));
    auto* lockSprite = feedback.locked->GetComponent<engine::SpriteRenderer>();
    const float fullAlpha = feedback.colorOrig.a;

    game.input.MoveTo(Centre(locked));
    EXPECT_TRUE(feedback.locked->activeSelf());
    EXPECT_FALSE(feedback.range->activeSelf());
    EXPECT_FALSE(feedback.move->activeSelf());

    // Starts at full alpha so that the minimum can only fall, and is sampled after each frame
    // because the fade is over by the end. 100 frames last about 1.67 s, past the 1.5 s of the
    // pulses, so the last check can expect the original color.
    float faintest = fullAlpha;
    for (int frame = 0; frame < 100; ++frame) {  // three pulses of 0.5 s, at 60 frames a second
        game.world.Step();
        faintest = std::min(faintest, lockSprite->color.a);
    }
    EXPECT_LT(faintest, 0.1f * fullAlpha);
    EXPECT_EQ(lockSprite->color, feedback.colorOrig);
}

TEST(TileDragHandler, KeyShowsItsSymbolInItsLockColor) {
    const std::int32_t key = Cell(4, 7), locked = Cell(8, 7);
    PuzzleLevel level = Level({key, locked});
    level.l = {{key, {locked}, 1}};
    GameWorld game(level);
    game.Start();
    const TileDragHandler& keyFeedback = game.Feedback(game.Tile(key));
    const TileDragHandler& lockedFeedback = game.Feedback(game.Tile(locked));

    EXPECT_TRUE(keyFeedback.key->activeSelf());
    EXPECT_FALSE(keyFeedback.locked->activeSelf());
    EXPECT_EQ(keyFeedback.key->GetComponent<engine::SpriteRenderer>()->color,
              game.shuffle->lockColors.at(1));
    EXPECT_TRUE(lockedFeedback.locked->activeSelf());
    EXPECT_FALSE(lockedFeedback.key->activeSelf());
}

// Dragging A right asks its partner B to step left, onto a prop.
PuzzleLevel BlockedPartner(std::int32_t a, std::int32_t b) {
    PuzzleLevel level = Level({a, b});
    // m lists partners two by two, t gives one axis per pair and h holds the prop. With A on 138
    // and B on 144 the prop stands on 143, the cell B needs when A goes to 139.
    level.m = {a, b};
    level.t = {MirrorMovement::X};
    level.h = {b - 1};
    return level;
}

TEST(TileDragHandler, TwoRefusalsPlayTheDeclineSoundOnce) {
    const std::int32_t a = Cell(5, 7), b = Cell(11, 7);
    GameWorld game(BlockedPartner(a, b));
    game.Start();
    TileNavigator& left = game.Tile(a);
    const TileDragHandler& feedback = game.Feedback(game.Tile(b));

    EXPECT_FALSE(left.HandleMove(Centre(a + 1)));
    // The frame in between makes these two separate drag updates. The refusal is looked for on B's
    // feedback although A is dragged, since B is the tile that the prop stops.
    game.world.Step();
    EXPECT_FALSE(left.HandleMove(Centre(a + 1)));

    EXPECT_TRUE(feedback.blocked->activeSelf());
    EXPECT_EQ(VoicesOf(feedback, feedback.declineClip), 1);
    game.world.RunFor(feedback.hideDelay + 0.1f);
    EXPECT_FALSE(feedback.blocked->activeSelf());
}

TEST(TileDragHandler, ARefusalOfATileWithoutMirrorPartnerIsSeenAndHeardToo) {
    const std::int32_t tile = Cell(8, 7);
    PuzzleLevel level = Level({tile});
    level.h = {tile + 1};
    GameWorld game(level);
    game.Start();
    TileNavigator& navigator = game.Tile(tile);
    const TileDragHandler& feedback = game.Feedback(navigator);

    EXPECT_FALSE(navigator.HandleMove(Centre(tile + 1)));

    EXPECT_TRUE(feedback.blocked->activeSelf());
    EXPECT_EQ(VoicesOf(feedback, feedback.declineClip), 1);
}

TEST(TileDragHandler, BothTilesOfAMirrorPairCarryTheSameMarkAndOtherPairsAnother) {
    const std::int32_t a = Cell(3, 3), b = Cell(13, 3), c = Cell(3, 9), d = Cell(13, 9),
                       loose = Cell(8, 6);
    PuzzleLevel level = Level({a, b, c, d, loose});
    level.m = {a, b, c, d};
    level.t = {MirrorMovement::X, MirrorMovement::Z};
    GameWorld game(level);
    game.Start();
    // Gives null while the mark is inactive, so one call tests both presence and image. EXPECT is
    // used because a failing ASSERT does a plain return, which a lambda that returns a sprite does
    // not allow.
    auto mark = [&](std::int32_t cell) {
        const TileDragHandler& feedback = game.Feedback(game.Tile(cell));
        EXPECT_TRUE(feedback.mirrorMark);
        return feedback.mirrorMark->activeSelf()
                   ? feedback.mirrorMark->GetComponent<engine::SpriteRenderer>()->sprite
                   : nullptr;
    };
    ASSERT_TRUE(mark(a));
    ASSERT_TRUE(mark(c));
    EXPECT_EQ(mark(a)->pixels(), mark(b)->pixels());
    EXPECT_EQ(mark(c)->pixels(), mark(d)->pixels());
    EXPECT_NE(mark(a)->pixels(), mark(c)->pixels());
    EXPECT_FALSE(mark(loose)) << "a tile without partner carries no mark";
}

TEST(TileDragHandler, EveryStepPlaysASlideSound) {
    const std::int32_t tile = Cell(8, 7);
    GameWorld game(Level({tile}));
    game.Start();
    TileNavigator& navigator = game.Tile(tile);
    const TileDragHandler& feedback = game.Feedback(navigator);

    ASSERT_TRUE(navigator.HandleMove(Centre(tile + 1)));

    EXPECT_EQ(VoicesOf(feedback, feedback.slideClips.front()), 1);
}

}  // namespace

TEST(TileDragHandler, TilesShareTheirSymbolsAndSounds) {
    const std::int32_t first = Cell(4, 7), second = Cell(9, 3);
    GameWorld game(Level({first, second}));
    game.Start();
    const TileDragHandler& a = game.Feedback(game.Tile(first));
    const TileDragHandler& b = game.Feedback(game.Tile(second));

    auto symbol = [](const engine::Ref<engine::GameObject>& holder) {
        return holder->GetComponent<engine::SpriteRenderer>()->sprite;
    };
    // Pointers to members let one loop compare the same symbol on both tiles. Two null sprites
    // would also be equal, hence the separate null check on the lock symbol after the loop.
    for (auto holder : {&TileDragHandler::locked, &TileDragHandler::key, &TileDragHandler::blocked})
        EXPECT_EQ(symbol(a.*holder), symbol(b.*holder));
    EXPECT_NE(symbol(a.locked), nullptr);
    // Comparing index 0 with index 3 covers sharing across directions as well as across tiles.
    EXPECT_EQ(a.arrows[0]->sprite, b.arrows[3]->sprite);
    EXPECT_EQ(a.slideClips, b.slideClips);
    EXPECT_EQ(a.declineClip, b.declineClip);
}
