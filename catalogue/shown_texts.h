/*
 * Gives compile-time names to the source-language texts and builds three tables from them.
 * InFigureWords swaps a text between its knight and car wording by searching kFigureWords,
 * kLoadingTips holds the choice for the loading screen, and kAll lists the names so that code can
 * walk through the whole set. The tables copy the views, so a constant has to be defined above the
 * table that uses it. The characters live in string literals, so a view taken from here stays
 * valid for the whole run.
 */
#pragma once
// Every text the puzzle app shows, as written in the source language: the keys of
// data/localization.csv. Show fixed texts through these names (labels with
// LocalizedString::AddTo, tips, messages) so that the table and the code cannot drift apart.
//
// The test tests/catalogue/test_localization_keys.cpp fails when one of these, or a literal
// that code in board/, paths/, catalogue/, view/, scenes/ or kiosk/ passes to Translate("..."),
// raises with Raise("...") or labels with LocalizedString::AddTo(label, "..."), has no row in
// the table. So a new text needs a row there, with all five languages, and a name here unless
// one of those literals already shows it.

#include <array>
#include <string_view>

namespace shown_texts {

// Phases and messages of a puzzle round
inline constexpr std::string_view kReady = "Ready!";
// The view covers exactly what stands between the quotes, so case, spaces and punctuation are part
// of the key: "Go!" and "Go" would be two different keys. Rewording a constant therefore means
// rewording the key of its table row in the same change.
inline constexpr std::string_view kGo = "Go!";
inline constexpr std::string_view kWellDone = "Well done!";
inline constexpr std::string_view kTryAgain = "Try again!";
inline constexpr std::string_view kCampaignFinished = "Campaign finished!";
inline constexpr std::string_view kBestScore = "Best score!";
// This text and the next share their opening words and part only at "!" and " in order!". Code
// that compares them needs the whole text, not its beginning.
inline constexpr std::string_view kNotAllRequiredPointsPassed = "Not all required points passed!";
inline constexpr std::string_view kNotAllRequiredPointsPassedInOrder =
    "Not all required points passed in order!";
inline constexpr std::string_view kWrongRequiredPointOrder = "Wrong required point order!";
inline constexpr std::string_view kScreenshotTaken = "Screenshot taken!";

// Help with the moves
inline constexpr std::string_view kUndo = "Undo";
inline constexpr std::string_view kRedo = "Redo";
inline constexpr std::string_view kHint = "Hint";
inline constexpr std::string_view kPar = "Par";

// The rule description panel
inline constexpr std::string_view kMovementRadius = "Movement radius";
inline constexpr std::string_view kDragTilesToReconstructPaths = "Drag tiles to reconstruct paths";
// One half of a pair: the car wording, kCarsThroughEachCheckpoint, stands further down, and
// kFigureWords joins the two. Changing the rule in one wording but not in the other would make the
// themes describe different rules.
inline constexpr std::string_view kKnightsThroughEachCheckpoint =
    "Knights need to reach destination moving through each checkpoint";
// The ordered rule stands here in its car wording and further down in its knight wording, the
// reverse of the text above. InFigureWords accepts either side of a pair, so a caller may start
// from whichever constant is at hand.
inline constexpr std::string_view kCarsThroughEachCheckpointInOrder =
    "Cars need to reach destination moving through each checkpoint in order";
inline constexpr std::string_view kDestinationsUniversal = "Destinations for knights are universal";
// This text and the next two speak of tiles and name neither knights nor cars, so they have no
// partner in kFigureWords and read the same in both themes.
inline constexpr std::string_view kDeletedTiles = "Deleted tiles, reuse others to recreate path";
inline constexpr std::string_view kOneDirectionTiles = "Some tiles move only in one direction";
inline constexpr std::string_view kGrassTiles = "Draggable grass tiles (nonwalkable)";
inline constexpr std::string_view kPrerequisite =
    "Knight reaching destination enables other knight";
// The pairs differ in more than one way across the list, such as "Knight" here and "knights" in
// kDestinationsUniversal. That is why whole sentences are paired instead of replacing a word
// inside them.
inline constexpr std::string_view kAltStart = "Knight can choose its start position";
inline constexpr std::string_view kAltFinish = "Knight can choose one of its destinations";
// The three tile texts from here on pass through InFigureWords unchanged. kKnightMirrored after
// them does name a figure and has its partner in kCarMirrored.
inline constexpr std::string_view kTileColorLocked = "Tile movement is color locked";
inline constexpr std::string_view kTileLocked = "Tile movement is locked";
inline constexpr std::string_view kTileMirrored = "Tile movement is being mirrored";
inline constexpr std::string_view kKnightMirrored = "Knight movement is being mirrored";
// The same rules in the words of the other theme.
inline constexpr std::string_view kCarsThroughEachCheckpoint =
    "Cars need to reach destination moving through each checkpoint";
inline constexpr std::string_view kKnightsThroughEachCheckpointInOrder =
    "Knights need to reach destination moving through each checkpoint in order";
inline constexpr std::string_view kDestinationsUniversalCars =
    "Destinations for cars are universal";
// Names the figure twice, "Car" and "other car". Because InFigureWords exchanges the whole text,
// both mentions change together.
inline constexpr std::string_view kPrerequisiteCar = "Car reaching destination enables other car";
inline constexpr std::string_view kAltStartCar = "Car can choose its start position";
inline constexpr std::string_view kAltFinishCar = "Car can choose one of its destinations";
inline constexpr std::string_view kCarMirrored = "Car movement is being mirrored";
inline constexpr std::string_view kPathsCannotOverlap = "Paths cannot overlap";
// Additive mixing is that of light: red and green give yellow, and blue on top of that gives
// white, the upper limit the text speaks of.
inline constexpr std::string_view kPathsAdditive = "Paths can additively overlap up to white color";
inline constexpr std::string_view kPathsFree = "TODO Paths can freely overlap";

// Level store and editor
inline constexpr std::string_view kLevelLoadFailed = "Level load failed!";
inline constexpr std::string_view kLevelSaveFailed = "Level save failed!";
inline constexpr std::string_view kLevelSaved = "Level saved!";
inline constexpr std::string_view kLevelLoaded = "Level loaded!";
inline constexpr std::string_view kLevelDeleted = "Level deleted!";
inline constexpr std::string_view kNoMorePathColors = "No more path colors!";
// These are the names of colors as shown to the player, not color values. A further color name
// needs a constant of its own, a table row and an entry in kAll.
inline constexpr std::string_view kRed = "Red";
inline constexpr std::string_view kGreen = "Green";
inline constexpr std::string_view kBlue = "Blue";
inline constexpr std::string_view kYellow = "Yellow";
inline constexpr std::string_view kMagenta = "Magenta";
inline constexpr std::string_view kCyan = "Cyan";
inline constexpr std::string_view kUniversal = "Universal";

// Level browser and loading screen
inline constexpr std::string_view kBy = "by";
// A label of its own next to kBestScore: "Best" and "Best score!" are separate keys, and
// translating one does not cover the other.
inline constexpr std::string_view kBest = "Best";
inline constexpr std::string_view kMoves = "Moves";
inline constexpr std::string_view kHappyPuzzleSolving = "Happy puzzle solving!";
inline constexpr std::string_view kLoading = "Loading";
inline constexpr std::string_view kLevel = "Level";
// The colon and the trailing space belong to the key. A tip can be put straight behind it, as in
// "Tip: Fewer moves give more points", and a table row without the space would be a different key.
inline constexpr std::string_view kTip = "Tip: ";
inline constexpr std::string_view kChooseLevel = "Choose level";

// QR codes, the scanner and the share screen, the level editor and the AR view
inline constexpr std::string_view kScanValid = "Scan valid!";
inline constexpr std::string_view kInvalidData = "Invalid data!";
inline constexpr std::string_view kNoCamera = "No camera found!";
inline constexpr std::string_view kPictureFile = "Picture file";
inline constexpr std::string_view kPasteImage = "Paste image";
inline constexpr std::string_view kCamera = "Camera";
inline constexpr std::string_view kDropPictureHint =
    "Type a picture's path or drop it on the window";
inline constexpr std::string_view kSolveToValidate = "Solve the level to validate it";
inline constexpr std::string_view kScreenshot = "Screenshot";
inline constexpr std::string_view kLevelName = "Level name";
inline constexpr std::string_view kAuthor = "Author";
inline constexpr std::string_view kClear = "Clear";
inline constexpr std::string_view kTest = "Test";
inline constexpr std::string_view kEdit = "Edit";
inline constexpr std::string_view kRoads = "Roads";
inline constexpr std::string_view kTightRoads = "Tight roads";
inline constexpr std::string_view kGrass = "Grass";
inline constexpr std::string_view kStartFinish = "Start/finish";
inline constexpr std::string_view kCheckpoints = "Checkpoints";
// The short label, where kAltStart is the full sentence for the rule description. The full stop
// after "Alt" is part of the key. The same holds for kAltFinishTool and kAltFinish.
inline constexpr std::string_view kAltStartTool = "Alt. start";
inline constexpr std::string_view kAltFinishTool = "Alt. finish";
inline constexpr std::string_view kSameColor = "Same color";
inline constexpr std::string_view kProps = "Props";
inline constexpr std::string_view kLines = "Lines";
inline constexpr std::string_view kPathRules = "Path rules";
inline constexpr std::string_view kLocks = "Locks";
inline constexpr std::string_view kEraser = "Eraser";
inline constexpr std::string_view kPlainGoals = "Plain goals";
inline constexpr std::string_view kRequiredCheckpoints = "Required checkpoints";
inline constexpr std::string_view kOrderedCheckpoints = "Ordered checkpoints";
inline constexpr std::string_view kExclusivePaths = "Exclusive paths";
// Easily confused with kPathsAdditive: this one is the short label "Additive paths", the other a
// sentence that explains the rule. Both are string views, so mixing them up compiles and shows up
// only on the screen.
inline constexpr std::string_view kAdditivePaths = "Additive paths";
inline constexpr std::string_view kNoColorPaths = "No colors";
inline constexpr std::string_view kOwnColorFinish = "Own color finish";
inline constexpr std::string_view kUniversalFinish = "Universal finish";
// The suffix keeps this one-word label apart from kPrerequisite, which holds the sentence about
// one knight enabling another and is paired with a car wording. This label names no figure and
// needs no pair.
inline constexpr std::string_view kPrerequisiteRule = "Prerequisite";
inline constexpr std::string_view kMirrorX = "Mirror X";
inline constexpr std::string_view kMirrorZ = "Mirror Z";
inline constexpr std::string_view kMirrorXZ = "Mirror XZ";
inline constexpr std::string_view kMirrorF = "Mirror F";
inline constexpr std::string_view kOverlap = "Overlap";
inline constexpr std::string_view kFinish = "Finish";
inline constexpr std::string_view kPathColor = "Path color";
inline constexpr std::string_view kLockColor = "Lock color";
inline constexpr std::string_view kConfirmArPlacement = "Confirm AR placement";
inline constexpr std::string_view kChooseArPosition = "Choose AR position";

// Labels of the menus, the settings panel and the HUD
inline constexpr std::string_view kSettings = "Settings";
// "Timer" labels the setting, while kTime further down is the separate key "Time".
inline constexpr std::string_view kTimer = "Timer";
inline constexpr std::string_view kNightMode = "Night mode";
inline constexpr std::string_view kVisualAids = "Visual aids";
inline constexpr std::string_view kCameraShake = "Camera shake";
inline constexpr std::string_view kLanguage = "Language";
inline constexpr std::string_view kPlayerName = "Player name";
inline constexpr std::string_view kCampaign = "Campaign";
inline constexpr std::string_view kExtraLevels = "Extra levels";
inline constexpr std::string_view kMyLevels = "My levels";
inline constexpr std::string_view kLevelEditor = "Level editor";
inline constexpr std::string_view kShuffle = "Shuffle";
inline constexpr std::string_view kRandomLevel = "Random level";
inline constexpr std::string_view kLimitMovementRadius = "Limit movement radius";
// One of three differently worded texts about such tiles, beside kOneDirectionTiles in the rule
// description and kTutorialOneAxis in the tutorials. Each has its own key, so a change of wording
// in one leaves the other two as they were.
inline constexpr std::string_view kOneDirectionTilesOption = "Tiles moving in one direction";
inline constexpr std::string_view kGrassTilesOption = "Grass tiles";
inline constexpr std::string_view kScanQrCode = "Scan QR code";
inline constexpr std::string_view kShare = "Share";
inline constexpr std::string_view kDelete = "Delete";
inline constexpr std::string_view kSave = "Save";
inline constexpr std::string_view kLoad = "Load";
inline constexpr std::string_view kPlay = "Play";
inline constexpr std::string_view kBack = "Back";
inline constexpr std::string_view kExit = "Exit";
inline constexpr std::string_view kRestart = "Restart";
inline constexpr std::string_view kContinue = "Continue";
inline constexpr std::string_view kRules = "Rules";
inline constexpr std::string_view kPoints = "Points";
inline constexpr std::string_view kGoals = "Goals";
inline constexpr std::string_view kTime = "Time";

// Tips of the loading screen
inline constexpr std::string_view kTipSlideTiles =
    "Slide the tiles along their arrows to connect the roads";
// The one loading tip that names a figure. Its car wording is kTipDragCar, defined after the
// tutorials.
inline constexpr std::string_view kTipDragKnight =
    "Drag a knight cell by cell along the road to its finish";
inline constexpr std::string_view kTipStepBack =
    "Step back onto the previous cell to take the last step back";
inline constexpr std::string_view kTipFewerMoves = "Fewer moves give more points";
// States a scoring rule in words. Nothing ties the text to the scoring code, so a change to the
// doubling has to be made here and in the table as well.
inline constexpr std::string_view kTipDoublePoints =
    "Night mode or playing without visual aids doubles your points";

// Tutorial overlays of the levels that bring in a rule
inline constexpr std::string_view kTutorialSlide =
    "Slide the road tiles into place, then drag the car along the road to its finish";
// The tutorial texts speak of cars wherever they name a figure and are not listed in kFigureWords,
// so InFigureWords returns them as they are, even when the knight wording is asked for.
inline constexpr std::string_view kTutorialExclusive =
    "Every car needs a road of its own: paths cannot share a cell";
inline constexpr std::string_view kTutorialAdditive =
    "Paths may share a cell while their colors add up to white at most";
inline constexpr std::string_view kTutorialCheckpoints =
    "Drive through every checkpoint of your color before the finish";
inline constexpr std::string_view kTutorialOrder = "Now the checkpoints count only in their order";
inline constexpr std::string_view kTutorialUniversal = "A white finish welcomes any car";
inline constexpr std::string_view kTutorialUniversalBlock =
    "Every white star must be driven over by one of the cars";
inline constexpr std::string_view kTutorialPrerequisite =
    "A waiting car sets off once the car before it has arrived";
inline constexpr std::string_view kTutorialAltStart =
    "Tap another start of your color to move the car there";
inline constexpr std::string_view kTutorialMirrorTiles =
    "Mirrored tiles move together, one of them the other way round";
inline constexpr std::string_view kTutorialOneAxis = "Some tiles slide along one direction only";
inline constexpr std::string_view kTutorialRadius =
    "Tiles move only a few cells away from where they start";
inline constexpr std::string_view kTutorialDeleted =
    "Some tiles are gone: reuse others to close the gaps";
inline constexpr std::string_view kTutorialGrass =
    "Grass tiles slide too, but no car can drive on them";

// The partner of kTipDragKnight. It stays out of kLoadingTips, where it would list the same tip
// twice, and is reached by passing the knight wording through InFigureWords.
inline constexpr std::string_view kTipDragCar =
    "Drag a car cell by cell along the road to its finish";

// The texts that name the figures, as the knight theme and the car theme word them.
struct FigureWords {
    // The entries below fill these by position, knights first. Both members have the same type, so
    // a pair written the wrong way round still compiles and gives each theme the words of the
    // other.
    std::string_view knights, cars;
};
// The length is deduced from the entries, so adding a pair needs no count. A text should stand in
// one pair only, because the search stops at the first match and a second pair with it would not
// be reached for that text.
inline constexpr std::array kFigureWords = {
    FigureWords{kKnightsThroughEachCheckpoint, kCarsThroughEachCheckpoint},
    FigureWords{kKnightsThroughEachCheckpointInOrder, kCarsThroughEachCheckpointInOrder},
    FigureWords{kDestinationsUniversal, kDestinationsUniversalCars},
    FigureWords{kPrerequisite, kPrerequisiteCar},
    FigureWords{kAltStart, kAltStartCar},
    FigureWords{kAltFinish, kAltFinishCar},
    FigureWords{kKnightMirrored, kCarMirrored},
    FigureWords{kTipDragKnight, kTipDragCar},
};
// A text in the words of one theme; texts that name no figure stay as they are.
constexpr std::string_view InFigureWords(std::string_view text, bool cars) {
    // Compares by content against both wordings, so a text already in the wanted wording comes
    // back the same. With cars true, "Knight can choose its start position" matches the kAltStart
    // pair and becomes "Car can choose its start position"; with cars false the car text turns
    // back into the knight text. The pairs hold source-language texts, so the swap belongs before
    // the translation: a translated sentence would find no match.
    for (const FigureWords& words : kFigureWords)
        if (text == words.knights || text == words.cars) return cars ? words.cars : words.knights;
    // Here the caller's own view is returned, not one of the constants, so it stays valid only as
    // long as the characters the caller passed in.
    return text;
}

// The tips the loading screen picks from.
inline constexpr std::array kLoadingTips = {
    kTipSlideTiles, kTipDragKnight, kTipStepBack, kTipFewerMoves, kTipDoublePoints,
};

// Kept by hand: a constant that is defined above but not entered here still compiles, and code
// that walks through this array does not see it. Enter a new text once, in the order of the groups
// above where possible. Both wordings of a figure pair are listed, since each is a key of its own.
inline constexpr std::array kAll = {
    kReady,
    kGo,
    kWellDone,
    kTryAgain,
    kCampaignFinished,
    kBestScore,
    kNotAllRequiredPointsPassed,
    kNotAllRequiredPointsPassedInOrder,
    kWrongRequiredPointOrder,
    kScreenshotTaken,
    kUndo,
    kRedo,
    kHint,
    kPar,
    kMovementRadius,
    kDragTilesToReconstructPaths,
    kKnightsThroughEachCheckpoint,
    kCarsThroughEachCheckpointInOrder,
    kDestinationsUniversal,
    kDeletedTiles,
    kOneDirectionTiles,
    kGrassTiles,
    kPrerequisite,
    kAltStart,
    kAltFinish,
    kTileColorLocked,
    kTileLocked,
    kTileMirrored,
    kKnightMirrored,
    kCarsThroughEachCheckpoint,
    kKnightsThroughEachCheckpointInOrder,
    kDestinationsUniversalCars,
    kPrerequisiteCar,
    kAltStartCar,
    kAltFinishCar,
    kCarMirrored,
    kTipDragCar,
    kPathsCannotOverlap,
    kPathsAdditive,
    kPathsFree,
    kLevelLoadFailed,
    kLevelSaveFailed,
    kLevelSaved,
    kLevelLoaded,
    kLevelDeleted,
    kNoMorePathColors,
    kRed,
    kGreen,
    kBlue,
    kYellow,
    kMagenta,
    kCyan,
    kUniversal,
    kBy,
    kBest,
    kMoves,
    kHappyPuzzleSolving,
    kLoading,
    kLevel,
    kTip,
    kChooseLevel,
    kScanValid,
    kInvalidData,
    kNoCamera,
    kPictureFile,
    kPasteImage,
    kCamera,
    kDropPictureHint,
    kSolveToValidate,
    kScreenshot,
    kLevelName,
    kAuthor,
    kClear,
    kTest,
    kEdit,
    kRoads,
    kTightRoads,
    kGrass,
    kStartFinish,
    kCheckpoints,
    kAltStartTool,
    kAltFinishTool,
    kSameColor,
    kProps,
    kLines,
    kPathRules,
    kLocks,
    kEraser,
    kPlainGoals,
    kRequiredCheckpoints,
    kOrderedCheckpoints,
    kExclusivePaths,
    kAdditivePaths,
    kNoColorPaths,
    kOwnColorFinish,
    kUniversalFinish,
    kPrerequisiteRule,
    kMirrorX,
    kMirrorZ,
    kMirrorXZ,
    kMirrorF,
    kOverlap,
    kFinish,
    kPathColor,
    kLockColor,
    kConfirmArPlacement,
    kChooseArPosition,
    kSettings,
    kTimer,
    kNightMode,
    kVisualAids,
    kCameraShake,
    kLanguage,
    kPlayerName,
    kCampaign,
    kExtraLevels,
    kMyLevels,
    kLevelEditor,
    kShuffle,
    kRandomLevel,
    kLimitMovementRadius,
    kOneDirectionTilesOption,
    kGrassTilesOption,
    kScanQrCode,
    kShare,
    kDelete,
    kSave,
    kLoad,
    kPlay,
    kBack,
    kExit,
    kRestart,
    kContinue,
    kRules,
    kPoints,
    kGoals,
    kTime,
    kTipSlideTiles,
    kTipDragKnight,
    kTipStepBack,
    kTipFewerMoves,
    kTipDoublePoints,
    kTutorialSlide,
    kTutorialExclusive,
    kTutorialAdditive,
    kTutorialCheckpoints,
    kTutorialOrder,
    kTutorialUniversal,
    kTutorialUniversalBlock,
    kTutorialPrerequisite,
    kTutorialAltStart,
    kTutorialMirrorTiles,
    kTutorialOneAxis,
    kTutorialRadius,
    kTutorialDeleted,
    kTutorialGrass,
};

}  // namespace shown_texts
