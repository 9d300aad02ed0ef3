#pragma once
// A panel for trying codes by hand: a text becomes a code, a shown code becomes text again.

#include "engine/engine.h"
#include "engine/ui/image.h"
#include "engine/ui/input_field.h"

class QRTest : public engine::Component {
public:
    engine::Ref<engine::RawImage> qrTex;
    engine::Ref<engine::InputField> qrStr;

    void TextToQR();
    void QRToText();
};
