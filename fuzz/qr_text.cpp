// Arbitrary text as read from a scanned QR code, through the scanner: it is refused with
// "Invalid data!" or taken as a level whose code, drawn again, reads back as the same text.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>

#include "catalogue/qr_handler.h"
#include "catalogue/qr_scan.h"
#include "catalogue/shown_texts.h"
#include "engine/headless_world.h"
#include "engine/ui/ui.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    static engine::HeadlessWorld world;
    static QRScan* scan = [] {
        QRScan* made = nullptr;
        world.Build([&](engine::Scene& scene) {
            engine::GameObject& root = scene.CreateObject("Scanner");
            made = &root.AddComponent<QRScan>();
            made->validText = &root.CreateChild("Status").AddComponent<engine::Text>();
            made->saveName = &root.CreateChild("Name").AddComponent<engine::InputField>();
            made->qrTex = &root.CreateChild("Code").AddComponent<engine::RawImage>();
        });
        return made;
    }();
    scan->Scan();
    scan->OnScanned(text);
    const std::string& status = scan->validText->text;
    if (status == shown_texts::kInvalidData) return 0;
    if (status != shown_texts::kScanValid || scan->levelScan != text) std::abort();
    if (std::shared_ptr<engine::Texture> code = scan->qrTex->texture)
        if (QRHandler::ReadQR(*code) != text) std::abort();
    return 0;
}
