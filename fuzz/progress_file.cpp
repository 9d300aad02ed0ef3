// Arbitrary bytes as the progress file, read both as plain JSON and as its Base64 form: it must
// refuse with one of the documented exceptions or give a record that writes and reads back
// unchanged.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <stdexcept>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "catalogue/base64.h"
#include "catalogue/data_file.h"
#include "catalogue/progress.h"
#include "engine/text_file.h"

namespace {

void CheckRead(const std::string& text, bool encoded) {
    Progress progress;
    try {
        progress = RecordFromText<Progress>(text, encoded);
    } catch (const Base64Error&) {
        return;
    } catch (const nlohmann::json::exception&) {
        return;
    } catch (const std::invalid_argument&) {
        return;
    }
    for (bool encodeAgain : {false, true})
        if (RecordFromText<Progress>(RecordToText(progress, encodeAgain), encodeAgain) != progress)
            std::abort();
}

// Base64 that decodes must encode to text that decodes to the same bytes.
void CheckBase64(const std::string& text) {
    std::string bytes;
    try {
        bytes = DecodeBase64(text);
    } catch (const Base64Error&) {
        return;
    }
    if (DecodeBase64(EncodeBase64(bytes)) != bytes) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // The game reads the file as text, so byte order marks are handled before parsing.
    std::string text =
        engine::DecodeText(std::string_view(reinterpret_cast<const char*>(data), size));
    CheckRead(text, false);
    CheckRead(text, true);
    CheckBase64(text);
    return 0;
}
