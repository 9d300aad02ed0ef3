// Arbitrary text into the level document reader: it must refuse cleanly or give a document
// that writes and reads back unchanged, and that the grid tools can take.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "board/level_document.h"
#include "board/level_grid_conversion.h"
#include "board/level_summary.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string_view text(reinterpret_cast<const char*>(data), size);
    PuzzleLevel level;
    try {
        level = ParseLevelDocument(text);
    } catch (const LevelDocumentError&) {
        return 0;
    }
    if (ParseLevelDocument(WriteLevelDocument(level)) != level) std::abort();
    SummarizeLevel(level);
    for (GridDimensions grid : {GridDimensions(19, 15), GridDimensions(1, 1), level.d})
        ConvertLevelGrid(level, grid);
    return 0;
}
