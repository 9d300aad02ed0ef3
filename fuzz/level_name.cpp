// Arbitrary bytes as a level name typed by a player or read from a QR code: checking never
// fails, and a name it accepts addresses a file strictly inside the level folder, both as it
// stands and with the level suffix the store adds, never a web address.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <string_view>

#include "board/level_name.h"
#include "engine/http_fetch.h"

namespace {

const std::filesystem::path kFolder = "/home/player/.local/share/tileways/levels";

bool StrictlyInside(const std::string& name) {
    std::filesystem::path joined = (kFolder / name).lexically_normal();
    std::filesystem::path relative = joined.lexically_relative(kFolder);
    if (relative.empty() || relative == "." || *relative.begin() == "..") return false;
    return !engine::IsUrl(joined.string());
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string_view name(reinterpret_cast<const char*>(data), size);
    if (CheckLevelName(name)) return 0;
    if (name.size() > kMaxLevelNameBytes || name.find('\0') != std::string_view::npos) std::abort();
    if (!StrictlyInside(std::string(name) + ".sav")) std::abort();
    if (!name.empty() && !StrictlyInside(std::string(name))) std::abort();
    return 0;
}
