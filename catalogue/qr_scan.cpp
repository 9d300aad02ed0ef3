/*
 * Takes level texts from a picture, a file, the clipboard or the camera and leads them all to
 * OnScanned, which accepts or refuses them. An accepted text is kept in levelScan and opens the
 * save panel, from which SaveLevel stores it; the store's onLevelSaved event then changes the
 * status line. Pictures and camera frames reach OnScanned through the handler's onScanned event,
 * so they depend on the subscription made in Start.
 */
#include "catalogue/qr_scan.h"

#include "catalogue/localization_manager.h"
#include "catalogue/shown_texts.h"
#include "engine/input/clipboard.h"
#include "engine/log.h"
#include "engine/render/image_file.h"

void QRScan::Start() {
    if (qrHandler)
        qrHandler->onScanned.Add(this, [this](const std::string& text) { OnScanned(text); });
    if (saveMan)
        saveMan->onLevelSaved.Add(this, [this](const std::string& name) { OnSaved(name); });
}

void QRScan::ShowStatus(std::string_view text) {
    if (!validText) return;
    LocalizationManager* loc = LocalizationManager::instance();
    validText->text = loc ? loc->Translate(std::string(text)) : std::string(text);
}

void QRScan::Scan() {
    // Resets what is on screen before a new attempt; levelScan keeps the last accepted text.
    if (validText) validText->text.clear();
    if (saveUI) saveUI->SetActive(false);
}

void QRScan::OnScanned(const std::string& scanRes) {
    PuzzleLevel level;
    // The parsed level serves as the check and supplies the text for saveName. What is kept, drawn
    // and raised is scanRes itself, and a refused text leaves levelScan as it was.
    if (!SaveManager::DeserializeLevelDirect(scanRes, level)) {
        ShowStatus(shown_texts::kInvalidData);
        return;
    }
    ShowStatus(shown_texts::kScanValid);
    levelScan = scanRes;
    if (qrTex) {
        // A valid level can be too long for one code. The texture is then null and the image is
        // hidden, but the save panel still opens.
        qrTex->texture = QRHandler::GenerateQR(scanRes);
        qrTex->gameObject().SetActive(qrTex->texture != nullptr);
    }
    if (saveName) saveName->SetText(level.n.value_or(""));
    if (saveUI) saveUI->SetActive(true);
    onScanValid.Raise(scanRes);
}

void QRScan::SaveLevel() {
    if (!saveMan || levelScan.empty()) return;
    // This static is shared: ScreenshotUtil reads it too when it builds the path of a level's
    // picture. It is set before the save so the level counts as the player's own.
    SaveManager::levelType = LevelType::User;
    saveMan->SaveLevelDirect(saveName ? saveName->text() : std::string(), levelScan);
}

void QRScan::OnSaved(const std::string&) {
    ShowStatus(shown_texts::kLevelSaved);
}

void QRScan::ScanPicture(const engine::PixelBuffer& picture) {
    // On success the text has already arrived through onScanned. Without a handler or a code,
    // kNoCode takes the place of a text and goes through the same check.
    if (!qrHandler || !qrHandler->ScanPicture(picture)) OnScanned(QRHandler::kNoCode);
}

void QRScan::ScanFile(const std::filesystem::path& path) {
    Scan();
    try {
        ScanPicture(engine::LoadImageFile(path));
    } catch (const engine::ImageError& error) {
        engine::Log::Warn("Scan: " + path.string() + ": " + error.what());
        ShowStatus(shown_texts::kInvalidData);
    }
}

void QRScan::ScanClipboard() {
    Scan();
    const std::string text = engine::Clipboard::Of(engine()).Text();
    // File managers copy a file as its address.
    constexpr std::string_view kFileUrl = "file://";
    const std::string path = text.rfind(kFileUrl, 0) == 0 ? text.substr(kFileUrl.size()) : text;
    std::error_code error;
    // The clipboard may hold a whole level text, so one of 4096 bytes or more is not tried as a
    // path. The overload with an error code returns false instead of throwing when the text is no
    // usable path.
    if (!path.empty() && path.size() < 4096 && std::filesystem::is_regular_file(path, error))
        ScanFile(path);
    else
        OnScanned(text);
}

void QRScan::StartCamera() {
    Scan();
    // False both without a handler and without a camera; the camera picture is shown only when
    // scanning really runs.
    const bool started = qrHandler && qrHandler->StartScan();
    if (webTex) webTex->gameObject().SetActive(started);
    if (!started) ShowStatus(shown_texts::kNoCamera);
}
