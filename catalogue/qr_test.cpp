/*
 * Converts between the text field and the shown texture with QRHandler's static functions, without
 * raising any scan event.
 */
#include "catalogue/qr_test.h"

#include "catalogue/qr_handler.h"

void QRTest::TextToQR() {
    if (qrTex && qrStr) qrTex->texture = QRHandler::GenerateQR(qrStr->text());
}

void QRTest::QRToText() {
    if (qrTex && qrStr)
        qrStr->SetText(qrTex->texture ? QRHandler::ReadQR(*qrTex->texture) : QRHandler::kNoCode);
}
