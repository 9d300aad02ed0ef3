// Arbitrary bytes as a level's prop set: it must refuse with PropSetError or give placements
// that each name a template and stand at finite board coordinates.

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "board/prop_set.h"
#include "engine/text_file.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // Prop sets are read as text, so byte order marks are handled before parsing.
    std::string text =
        engine::DecodeText(std::string_view(reinterpret_cast<const char*>(data), size));
    std::vector<PropPlacement> placements;
    try {
        placements = ParsePropSet(text);
    } catch (const PropSetError&) {
        return 0;
    }
    for (const PropPlacement& prop : placements) {
        if (prop.templateName.empty()) std::abort();
        if (!std::isfinite(prop.x) || !std::isfinite(prop.z) || !std::isfinite(prop.rotation))
            std::abort();
    }
    return 0;
}
