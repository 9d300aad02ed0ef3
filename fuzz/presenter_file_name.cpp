// Arbitrary bytes as the path of a presenter script: a category found is the text between a
// path separator and the first language suffix, with no separator in it.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "kiosk/presenter_scripts.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view path(reinterpret_cast<const char*>(data), size);
    for (std::string_view suffix : {"_en", "_de"}) {
        const auto category = Orvanta::Ludexa::ScriptCategory(path, suffix);
        if (!category) continue;
        if (category->find_first_of("/\\") != std::string::npos) std::abort();
        const std::size_t at = path.find(suffix);
        if (at < category->size() ||
            path.substr(at - category->size(), category->size()) != *category)
            std::abort();
        const char separator = path[at - category->size() - 1];
        if (separator != '/' && separator != '\\') std::abort();
    }
    return 0;
}
