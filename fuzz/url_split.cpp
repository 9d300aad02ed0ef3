// Arbitrary text as a web location: splitting it refuses with std::runtime_error or gives an
// http(s) origin with a host and no credentials, and a target from '/', neither of which holds
// a space or a control character that could end the request line.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <stdexcept>
#include <string>
#include <string_view>

#include "engine/http_fetch.h"

namespace {

bool Clean(const std::string& text) {
    for (char c : text)
        if (static_cast<unsigned char>(c) <= 0x20 || c == 0x7f) return false;
    return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string_view url(reinterpret_cast<const char*>(data), size);
    engine::UrlParts parts;
    try {
        parts = engine::SplitUrl(url);
    } catch (const std::runtime_error&) {
        return 0;
    }
    const std::string& origin = parts.schemeHostPort;
    const std::size_t hostStart = origin.find("://") + 3;
    if (!origin.starts_with("http://") && !origin.starts_with("https://")) std::abort();
    if (origin.size() <= hostStart || origin.find('@') != std::string::npos) std::abort();
    if (origin.find_first_of("/?#", hostStart) != std::string::npos) std::abort();
    if (!parts.target.starts_with("/") || parts.target.find('#') != std::string::npos) std::abort();
    if (!Clean(origin) || !Clean(parts.target)) std::abort();
    return 0;
}
