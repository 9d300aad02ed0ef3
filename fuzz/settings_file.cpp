// Arbitrary bytes as a kiosk settings file: reading must give a record or a SettingsError, and
// a record read must write a file that reads back as the same record.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "engine/text_file.h"
#include "kiosk/basket/basket_settings_loader.h"
#include "kiosk/ice/ice_settings_loader.h"

using namespace Orvanta::Ludexa;

namespace {

template <class S>
void Check(const std::string& text) {
    S data;
    try {
        data = ReadSettings<S>(text);
    } catch (const SettingsError&) {
        return;
    }
    const std::string written = WriteSettings(data);
    if (WriteSettings(ReadSettings<S>(written)) != written) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // Settings files are read as text, so byte order marks are handled before parsing.
    const std::string text =
        engine::DecodeText(std::string_view(reinterpret_cast<const char*>(data), size));
    Check<IceSettingsData>(text);
    Check<BasketSettingsData>(text);
    return 0;
}
