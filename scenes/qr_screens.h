#pragma once
// The scanner and share screens, as panels over a canvas, hidden until opened. The scanner
// reads a picture file (typed, or dropped on the window), the clipboard, or a camera where one
// exists; the share screen shows one level's code large.

#include "board/save_manager.h"
#include "catalogue/qr_scan.h"
#include "catalogue/qr_share.h"
#include "catalogue/screenshot_util.h"
#include "engine/engine.h"
#include "engine/ui/input_field.h"

struct ScannerScreen {
    engine::GameObject* root = nullptr;
    QRScan* scan = nullptr;
    engine::InputField* path = nullptr;

    void Open();
    void Close();
};

ScannerScreen AddScannerScreen(engine::GameObject& canvas, SaveManager& store);
QRShare& AddShareScreen(engine::GameObject& canvas, ScreenshotUtil* screenUtil);

// What the share screen shows of a level text: its code, name and author.
QRShareLevel ShareLevelOf(const std::string& levelText);
