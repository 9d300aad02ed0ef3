#pragma once
// The scanner screen (status texts "Scan valid!", "Invalid data!", "Level saved!"): a scanned text
// that is a level document can be saved as one of the player's levels, under a name the player
// chooses; anything else is refused. The text is stored exactly as scanned, so the level arrives as
// its sender's file.

#include <filesystem>
#include <string>
#include <string_view>

#include "board/save_manager.h"
#include "catalogue/qr_handler.h"
#include "core/events.h"
#include "engine/engine.h"
#include "engine/ui/image.h"
#include "engine/ui/input_field.h"
#include "engine/ui/text.h"

class QRScan : public engine::Component {
public:
    engine::Ref<engine::RawImage> webTex;  // the camera's picture
    engine::Ref<engine::RawImage> qrTex;   // the scanned code, drawn again cleanly
    engine::Ref<QRHandler> qrHandler;
    engine::Ref<engine::InputField> saveName;
    engine::Ref<engine::Text> validText;
    engine::Ref<engine::GameObject> saveUI;
    engine::Ref<SaveManager> saveMan;
    std::string levelScan;  // the last valid text
    ScanEvent onScanValid;

    void OnScanned(const std::string& scanRes);
    void SaveLevel();
    void Scan();
    void OnSaved(const std::string& levelname);

    // A picture the player hands over: its code's text, or "Invalid data!" when it has none.
    void ScanPicture(const engine::PixelBuffer& picture);
    // A picture file, typed or dropped on the window; one that cannot be read is refused too.
    void ScanFile(const std::filesystem::path& path);
    // The clipboard's text: a picture file's path is scanned as that file, any other text as
    // a scanned code's.
    void ScanClipboard();
    // Starts the camera, or says there is none.
    void StartCamera();

protected:
    void Start() override;

private:
    void ShowStatus(std::string_view text);
};
