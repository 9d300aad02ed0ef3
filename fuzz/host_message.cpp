// Arbitrary bytes as a message from the kiosk host: recognition must give a record or fail with
// the reader's prefix, and a recognised record must write JSON that reads back as the same.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "kiosk/json_records.h"

using namespace GameController;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    CJsonContainer envelope(CJsonContainer::tMode::receive, CJsonBase::tLocation::game, text);
    try {
        envelope.init();
    } catch (const CJsonError& error) {
        if (std::string(error.what()).rfind(kJsonReadPrefix, 0) != 0) std::abort();
        return 0;
    }
    if (!envelope.Object() || envelope.getTypeString().rfind("received from", 0) != 0) std::abort();
    // What the game would write of the record is a message it recognises again.
    const std::string written = envelope.Object()->toJsonString();
    CJsonContainer again(CJsonContainer::tMode::receive, CJsonBase::tLocation::game, written);
    try {
        again.init();
    } catch (const CJsonError&) {
        std::abort();
    }
    if (again.Object()->toJsonString() != written) std::abort();
    return 0;
}
