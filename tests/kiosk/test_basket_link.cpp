/*
 * Applies start commands directly to a basket link, without a host, and checks the logo texture
 * and the restart delay that follow. One scene serves all cases, so each starts from what the one
 * before it left behind.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/headless_world.h"
#include "engine/render/mesh_renderer.h"
#include "kiosk/basket/basket_controller_hook.h"

using namespace Orvanta::Ludexa;

namespace {

// The basket link with a start command applied as the host's would be.
class TestBasketLink : public BasketControllerHook {
public:
    // Fills in the fields of the start command and then runs the same initialisation step, so no
    // HTTP message is needed.
    void ApplyStart(const std::string& center, const std::string& mode) {
        jstart.center = center;
        jstart.userMode = mode;
        OnInit();
    }
};

}  // namespace

TEST(BasketLink, TheCenterPicksItsLogoAndTheUserModeTheRestartDelay) {
    engine::HeadlessWorld world;
    BasketGameHandler* handler = nullptr;
    TestBasketLink* link = nullptr;
    engine::MeshRenderer* logo = nullptr;
    std::vector<std::shared_ptr<engine::Texture>> textures;
    // The swapper finds a logo by its texture name, so blank 1 x 1 textures are enough.
    for (const char* name : {"logo_default", "logo_03", "logo_12", "logo_123"})
        textures.push_back(std::make_shared<engine::Texture>(name, 1, 1));
    world.Build([&](engine::Scene& scene) {
        handler = &scene.CreateObject("Round").AddComponent<BasketGameHandler>();
        auto& sign = scene.CreateObject("Logo");
        logo = &sign.AddComponent<engine::MeshRenderer>();
        auto& swapper = sign.AddComponent<LogoSwapper>();
        swapper.textures = textures;
        swapper.rend = logo;
        link = &scene.CreateObject("Link").AddComponent<TestBasketLink>();
        link->GamePort = "0";
        link->controlPort = "1";  // nobody there: the announcement goes on in the background
        link->logoSwapper = &swapper;
    });
    // The swapper shows its first texture only once a frame has run.
    world.Step();
    EXPECT_EQ(logo->material().texture, textures[0]);  // the swapper's first look
    struct Case {
        std::string center, mode;
        std::string logo;
        float restartDelay;
    };
    // The center's number is padded to two digits: 3 gives logo_03, while 123 stays as it is. A
    // guest gets 21 and a registered user 14. Center 7 has no texture, yet its delay still
    // applies; with x3 even the delay stays at 14 although the mode is guest. These last two rows
    // only make sense after the ones above them.
    const std::vector<Case> cases = {
        {"3", "guest", "logo_03", 21},    {"12", "reguser", "logo_12", 14},
        {"123", "guest", "logo_123", 21}, {"7", "reguser", "logo_123", 14},  // no logo: stays
        {"x3", "guest", "logo_123", 14},  // no number: nothing changes
    };
    for (const Case& c : cases) {
        link->ApplyStart(c.center, c.mode);
        EXPECT_EQ(logo->material().texture->name, c.logo) << c.center;
        EXPECT_EQ(handler->restartDelay, c.restartDelay) << c.center;
    }
}
