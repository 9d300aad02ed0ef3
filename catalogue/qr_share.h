#pragma once
// The share screen: one level's code large, with its name, author and best result, and a
// button for a screenshot of the screen. A hint asks to solve a level that has no result yet.

#include <memory>
#include <string>

#include "catalogue/screenshot_util.h"
#include "engine/engine.h"
#include "engine/render/texture.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"

// What a level button shows of its level.
struct QRShareLevel {
    std::shared_ptr<engine::Texture> code;  // none for a text too long for one code
    std::string name;
    std::string author;
    std::string progress;  // empty: no result yet
};

class QRShare : public engine::Component {
public:
    engine::Ref<engine::GameObject> qrBackImage;  // the screen's root
    engine::Ref<engine::GameObject> validateImage;
    engine::Ref<engine::RawImage> qrImage;
    engine::Ref<engine::Text> qrName;
    engine::Ref<engine::Text> qrUser;
    engine::Ref<engine::Text> progress;
    float messageTime = 2;
    engine::Ref<engine::Text> gameInfo;
    engine::Ref<ScreenshotUtil> screenUtil;

    void ShowShareScreen(const QRShareLevel& qrButton);
    void HideShareScreen();
    void TakeScreenshot();
    void GameMessage(const std::string& text);

protected:
    void Start() override;

private:
    engine::Routine HideMessage();
};
