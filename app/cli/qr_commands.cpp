// tileways qr encode LEVEL -o FILE.png [--size N]: the QR code of a level file's text.
// tileways qr decode IMAGE: the text of the QR code in a picture, exactly.
// tileways qr import IMAGE --name NAME: a scanned level saved as one of the player's levels.

#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <string>

#include "app/cli/command_groups.h"
#include "app/cli/input_files.h"
#include "board/level_name.h"
#include "board/puzzle_game_handler.h"
#include "board/save_manager.h"
#include "catalogue/progress_manager.h"
#include "catalogue/qr_handler.h"
#include "catalogue/qr_scan.h"
#include "catalogue/screenshot_util.h"
#include "catalogue/shown_texts.h"
#include "engine/headless_world.h"
#include "engine/render/image_file.h"
#include "engine/ui/ui.h"

namespace {

// One size serves for width and height, as the picture is square.
struct EncodeRequest {
    std::string level;
    std::string output;
    int size = QRHandler::kTextureSize;
};

void Encode(const EncodeRequest& request) {
    const std::string text = ReadInputText(request.level, kMaxDocumentBytes);
    // Called for its check alone: a file that is no level is refused before a code is made of it.
    // The code then carries the text as read, not a rewritten form of the parsed level.
    ParseInputLevel(request.level, text);
    // The buffer and the encoder must be given the same size, since the encoder's pixels replace
    // the buffer's own while its width and height stay as set here.
    engine::PixelBuffer code(request.size, request.size);
    try {
        code.rgba = QRHandler::Encode(text, request.size, request.size);
    } catch (const QRCapacityError& error) {
        FailCommand(Printable(request.level) + ": the level is too long for one QR code (" +
                    error.what() + ")");
    }
    try {
        engine::SaveImage(code, request.output);
    } catch (const std::exception& error) {
        FailCommand(Printable(request.output) + ": cannot write: " + error.what());
    }
    std::cout << "wrote " << request.output << " (" << request.size << "x" << request.size << ", "
              << text.size() << " bytes of level text)\n";
}

// Shared by decode and import. Only the image loader's own error is turned into a failed command;
// other exceptions pass through.
engine::PixelBuffer ReadPicture(const std::string& image) {
    try {
        return engine::LoadImageFile(image);
    } catch (const engine::ImageError& error) {
        FailCommand(Printable(image) + ": cannot read the picture: " + error.what());
    }
}

void Decode(const std::string& image) {
    const engine::PixelBuffer picture = ReadPicture(image);
    std::string text;
    // A picture without a code is an answer of its own: the message goes to standard output, and
    // the exit status tells it from a decoded text.
    if (!QRHandler::Decode(picture.rgba, picture.width, picture.height, text)) {
        std::cout << QRHandler::kNoCode << '\n';
        std::exit(kExitUsage);
    }
    // No newline is added, so output sent to a file holds the bytes of the code and nothing more.
    std::cout << text << std::flush;
}

// The scanner as the game has it, headless: the level store in the player's folder with the
// progress store and the level pictures attached, so a replaced level starts fresh there too.
void Import(const std::string& image, const std::string& name) {
    // The name is checked first, before it becomes part of a path and before the picture is read.
    if (auto problem = CheckLevelName(name))
        FailCommand(Printable(name) + ": refused level name: " + *problem);
    const engine::PixelBuffer picture = ReadPicture(image);
    // The level type is static state shared with the store, so it is set before the path is asked
    // for and before the scanner runs.
    SaveManager::levelType = LevelType::User;
    // Has to be asked before saving; afterwards the file exists in either case.
    const bool replacing = std::filesystem::exists(SaveManager::GetPathLevel(name));

    engine::HeadlessWorld world;
    QRScan* scan = nullptr;
    // The components find each other only through the pointers set here. Progress, pictures and
    // scanner all point to the same store, which is what lets a replaced level be cleared in each
    // of them. The scanner's pointer is kept for use after the build and is valid only as long as
    // the world.
    world.Build([&](engine::Scene& scene) {
        engine::GameObject& root = scene.CreateObject("Scanner");
        auto& store = root.AddComponent<SaveManager>();
        root.AddComponent<ProgressManager>().saveMan = &store;
        auto& pictures = root.AddComponent<ScreenshotUtil>();
        pictures.saveMan = &store;
        pictures.autoTakeScreen = false;
        scan = &root.AddComponent<QRScan>();
        scan->qrHandler = &root.AddComponent<QRHandler>();
        scan->saveMan = &store;
        scan->validText = &root.CreateChild("Status").AddComponent<engine::Text>();
        scan->saveName = &root.CreateChild("Name").AddComponent<engine::InputField>();
    });
    // The new components get one frame before the scanner is used.
    world.Step();
    scan->ScanPicture(picture);
    // The scanner reports through its status text, so the outcome is read by comparing that text
    // with the expected one, here and again after saving. The comparisons need the same constants
    // the scanner shows.
    if (scan->validText->text != shown_texts::kScanValid)
        FailCommand(Printable(image) + ": " + scan->validText->text +
                    " (the code holds no level document)");
    // SaveLevel takes no name; it comes from the input field, which therefore has to be filled
    // first.
    scan->saveName->SetText(name);
    scan->SaveLevel();
    if (scan->validText->text != shown_texts::kLevelSaved)
        FailCommand(Printable(name) + ": " + SaveManager::kSaveFailed);
    std::cout << "saved user level " << name << " to " << SaveManager::GetPathLevel(name);
    if (replacing)
        std::cout << " (replaced the level of that name; its progress and picture are gone)";
    std::cout << '\n';
}

void AddQrCommands(CLI::App& app) {
    CLI::App* qr = app.add_subcommand("qr", "Share levels as QR codes");
    qr->require_subcommand(1);

    // This and the strings below are static because the options write into them during parsing and
    // the callbacks read them without a capture, after this function has returned.
    static EncodeRequest encode;
    CLI::App* encodeCommand = qr->add_subcommand("encode", "Write the QR code of a level file");
    encodeCommand->add_option("LEVEL", encode.level, "Level file")->required();
    encodeCommand->add_option("-o,--output", encode.output, "Picture to write (PNG or JPEG)")
        ->required();
    // The upper bound keeps the picture's memory in check: 4096 by 4096 is already 16,777,216
    // pixels.
    encodeCommand->add_option("--size", encode.size, "Width and height in pixels")
        ->check(CLI::Range(64, 4096));
    encodeCommand->callback([] { Encode(encode); });

    static std::string decodeImage;
    CLI::App* decode = qr->add_subcommand("decode", "Print the text of the QR code in a picture");
    decode->add_option("IMAGE", decodeImage, "Picture file")->required();
    decode->callback([] { Decode(decodeImage); });

    static std::string importImage;
    static std::string importName;
    CLI::App* import = qr->add_subcommand("import", "Save a level from its QR code as your level");
    import->add_option("IMAGE", importImage, "Picture file")->required();
    import->add_option("--name", importName, "Name of the level file")->required();
    import->callback([] { Import(importImage, importName);
});
}  // namespace

[[maybe_unused]] const bool registered = RegisterCommandGroup("qr", AddQrCommands);

}  // namespace
