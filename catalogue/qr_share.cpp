/*
 * Fills the share screen from a level button's data and passes screenshot requests to
 * ScreenshotUtil. The util's onUserScreenshot event comes back through GameMessage, which shows
 * the translated text and starts a routine that hides it again.
 */
#include "catalogue/qr_share.h"

#include "catalogue/localization_manager.h"

void QRShare::Start() {
    if (screenUtil)
        screenUtil->onUserScreenshot.Add(this,
                                         [this](const std::string& text) { GameMessage(text); });
}

void QRShare::ShowShareScreen(const QRShareLevel& qrButton) {
    if (qrImage) {
        qrImage->texture = qrButton.code;
        // Sharp modules at any size; the browser's small codes stay smooth.
        if (qrButton.code) qrButton.code->filter = engine::TextureFilter::Nearest;
        // A level without a code hides the image, so no empty frame is drawn.
        qrImage->gameObject().SetActive(qrButton.code != nullptr);
    }
    if (qrName) qrName->text = qrButton.name;
    if (qrUser) qrUser->text = qrButton.author;
    if (progress) progress->text = qrButton.progress;
    if (validateImage) validateImage->SetActive(qrButton.progress.empty());
    if (qrBackImage) qrBackImage->SetActive(true);
}

void QRShare::HideShareScreen() {
    // The texture is shared with the QRShareLevel it came from, so the filter set by
    // ShowShareScreen has to be put back here.
    if (qrImage && qrImage->texture) qrImage->texture->filter = engine::TextureFilter::Linear;
    if (qrBackImage) qrBackImage->SetActive(false);
}

void QRShare::TakeScreenshot() {
    if (screenUtil) screenUtil->TakeUserScreenshot("share_" + (qrName ? qrName->text : ""));
}

void QRShare::GameMessage(const std::string& text) {
    if (!gameInfo) return;
    LocalizationManager* loc = LocalizationManager::instance();
    gameInfo->text = loc ? loc->Translate(text) : text;
    gameInfo->gameObject().SetActive(true);
    StartRoutine(HideMessage());
}

engine::Routine QRShare::HideMessage() {
    co_await engine::WaitForSeconds(messageTime);
    // Checked again because the text object may have gone during the wait.
    if (gameInfo) gameInfo->gameObject().SetActive(false);
}
