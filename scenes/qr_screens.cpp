/*
 * Builds the scanner and share panels out of editor widgets and hands those widgets to the QRScan
 * and QRShare components, which do the work behind the buttons. Both panels start inactive;
 * ScannerScreen opens and closes the first, while the second is driven through the returned
 * QRShare. ShareLevelOf prepares the data for the share screen from a level text. The button
 * callbacks hold pointers or references to components on the canvas, so they rely on those
 * components living as long as the buttons.
 */
#include "scenes/qr_screens.h"

#include "board/level_document.h"
#include "catalogue/localization_manager.h"
#include "catalogue/qr_handler.h"
#include "catalogue/shown_texts.h"
#include "scenes/editor_ui.h"

using namespace editor_ui;
using engine::Vec2;

namespace {

constexpr Vec2 kScannerSize{600, 470};
constexpr Vec2 kShareSize{460, 560};
constexpr Vec2 kWide{180, 34};
constexpr float kPad = 16;
constexpr float kCodeSide = 200;

}  // namespace

// The panel is activated first because the scan component sits on it.
void ScannerScreen::Open() {
    root->SetActive(true);
    scan->Scan();
}

// Scanning is stopped before the panel is hidden, so that it does not go on behind a closed
// screen.
void ScannerScreen::Close() {
    if (QRHandler* handler = scan->qrHandler.Get()) handler->StopScan();
    root->SetActive(false);
}

// The returned struct only points at objects owned by the canvas, so copies of it are cheap and
// act on the same screen.
ScannerScreen AddScannerScreen(engine::GameObject& canvas, SaveManager& store) {
    ScannerScreen screen;
    engine::GameObject& panel = Panel(canvas, "Scanner", kCentre, {}, kScannerSize);
    screen.root = &panel;
    auto& scan = panel.AddComponent<QRScan>();
    screen.scan = &scan;
    scan.qrHandler = &panel.AddComponent<QRHandler>();
    scan.saveMan = &store;

    // Offsets run down from the top left corner with negative y. The width of 600 - 2 * 16 = 568
    // leaves one pad on each side.
    engine::Text& title = Label(panel, shown_texts::kScanQrCode, kTopLeft, {kPad, -kPad},
                                {kScannerSize.x - 2 * kPad, 30});
    title.fontSize = 22;
    title.fontStyle = engine::FontStyle::Bold;
    screen.path = &Input(panel, "Picture path", shown_texts::kDropPictureHint, kTopLeft,
                         {kPad, -60}, {kScannerSize.x - 2 * kPad, 32});
    // The lambda takes this pointer because `screen` is a local. The path is read at the click,
    // not when the button is built.
    engine::InputField* path = screen.path;
    Button(panel, shown_texts::kPictureFile, kTopLeft, {kPad, -102}, kWide,
           [&scan, path] { scan.ScanFile(path->text()); });
    // Buttons stand 192 apart, 180 of width and a gap of 12; the third ends at 16 + 384 + 180 =
    // 580 of 600.
    Button(panel, shown_texts::kPasteImage, kTopLeft, {kPad + 192, -102}, kWide,
           [&scan] { scan.ScanClipboard(); });
    Button(panel, shown_texts::kCamera, kTopLeft, {kPad + 384, -102}, kWide,
           [&scan] { scan.StartCamera(); });

    auto& web = AddRect(panel, "Camera picture", kTopLeft, {kPad, -150}, {kCodeSide, kCodeSide})
                    .AddComponent<engine::RawImage>();
    // Lies over the same area as the save panel below, so both start hidden.
    web.gameObject().SetActive(false);
    scan.webTex = &web;
    engine::Text& status =
        Label(panel, "", kTopLeft, {kPad, -146}, {kScannerSize.x - 2 * kPad, 28});
    status.fontStyle = engine::FontStyle::Bold;
    status.color = kMessage;
    scan.validText = &status;

    // Groups the code, the name field and the save button under one parent, so that a single
    // activation shows or hides them together.
    engine::GameObject& save = AddRect(panel, "Save panel", kTopLeft, {kPad, -180},
                                       {kScannerSize.x - 2 * kPad, kCodeSide + 20});
    auto& code = AddRect(save, "Code", kTopLeft, {0, 0}, {kCodeSide, kCodeSide})
                     .AddComponent<engine::RawImage>();
    scan.qrTex = &code;
    Label(save, shown_texts::kLevelName, kTopLeft, {kCodeSide + kPad, 0}, {300, 24});
    scan.saveName = &Input(save, "Save name", shown_texts::kLevelName, kTopLeft,
                           {kCodeSide + kPad, -26}, {300, 32});
    Button(save, shown_texts::kSave, kTopLeft, {kCodeSide + kPad, -70}, kWide,
           [&scan] { scan.SaveLevel(); });
    save.SetActive(false);
    scan.saveUI = &save;

    // Anchored to the bottom right corner. The lambda keeps its own copy of the screen, and is
    // mutable because Close is not const.
    Button(panel, shown_texts::kBack, {{1, 0}, {1, 0}, {1, 0}}, {-kPad, kPad}, {120, 34},
           [screen]() mutable { screen.Close(); });
    panel.SetActive(false);
    return screen;
}

QRShare& AddShareScreen(engine::GameObject& canvas, ScreenshotUtil* screenUtil) {
    engine::GameObject& panel = Panel(canvas, "Share", kCentre, {}, kShareSize);
    // The component goes on the canvas rather than on the panel, so it stays active while the
    // panel it shows and hides is inactive.
    auto& share = canvas.AddComponent<QRShare>();
    share.qrBackImage = &panel;
    share.screenUtil = screenUtil;
    const float inner = kShareSize.x - 2 * kPad;
    engine::Text& name =
        Label(panel, "", kTopLeft, {kPad, -kPad}, {inner, 32}, engine::TextAnchor::MiddleCenter);
    name.fontSize = 24;
    name.fontStyle = engine::FontStyle::Bold;
    share.qrName = &name;
    share.qrUser =
        &Label(panel, "", kTopLeft, {kPad, -50}, {inner, 24}, engine::TextAnchor::MiddleCenter);
    // 460 - 32 - 60 = 368. Starting at 16 + 30 = 46, the code ends at 414 and so has 46 free on
    // both sides.
    const float side = inner - 60;
    engine::GameObject& code = AddRect(panel, "Code", kTopLeft, {kPad + 30, -80}, {side, side});
    share.qrImage = &code.AddComponent<engine::RawImage>();
    share.progress = &Label(panel, "", kTopLeft, {kPad, -88 - side}, {inner, 40},
                            engine::TextAnchor::MiddleCenter);
    // Takes the same rectangle as the progress text above, so only one of the two can be read at a
    // time.
    engine::Text& hint = Label(panel, shown_texts::kSolveToValidate, kTopLeft, {kPad, -88 - side},
                               {inner, 40}, engine::TextAnchor::MiddleCenter);
    hint.color = kMessage;
    share.validateImage = &hint.gameObject();
    engine::Text& info = Label(panel, "", kTopLeft, {kPad, -128 - side}, {inner, 28},
                               engine::TextAnchor::MiddleCenter);
    info.color = kMessage;
    info.gameObject().SetActive(false);
    share.gameInfo = &info;
    Button(panel, shown_texts::kScreenshot, {{0, 0}, {0, 0}, {0, 0}}, {kPad, kPad}, kWide,
           [&share] { share.TakeScreenshot(); });
    Button(panel, shown_texts::kBack, {{1, 0}, {1, 0}, {1, 0}}, {-kPad, kPad}, {120, 34},
           [&share] { share.HideShareScreen(); });
    panel.SetActive(false);
    return share;
}

// The code is made from the text as it stands, before parsing. If the text does not parse, the
// code is kept and name and author stay empty.
QRShareLevel ShareLevelOf(const std::string& levelText) {
    QRShareLevel level;
    level.code = QRHandler::GenerateQR(levelText);
    PuzzleLevel document;
    if (SaveManager::DeserializeLevelDirect(levelText, document)) {
        level.name = document.n.value_or("");
        if (document.a && !document.a->empty()) {
            LocalizationManager* loc = LocalizationManager::instance();
            // Without a translation table the plain word "by" is used; a missing or empty author
            // leaves the field empty.
            level.author = (loc ? loc->Translate("by") : std::string("by")) + " " + *document.a;
        }
    }
    return level;
}
