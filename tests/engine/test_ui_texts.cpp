/*
 * Checks that the texts a canvas reports are the ones a player could read, depth first in
 * hierarchy order.
 */
#include <string>
#include <vector>

#include "test_ui_support.h"

using namespace engine;

using UiTexts = UiTest;

TEST_F(UiTexts, VisibleTextsComeInHierarchyOrder) {
    GameObject& panel = Place(root(), "Panel", {0, 0}, {400, 300});
    Add<Text>(panel, "Title").text = "Settings";
    Add<Text>(Place(panel, "Row", {0, 0}, {400, 40}), "Label").text = "Timer";
    Add<Text>(panel, "Empty");
    Add<Text>(panel, "Disabled").text = "hidden";
    panel.FindChild("Disabled")->GetComponent<Text>()->SetEnabled(false);
    Add<Text>(panel, "Clear").text = "transparent";
    panel.FindChild("Clear")->GetComponent<Text>()->color = Rgba::Clear();
    GameObject& closed = Place(panel, "Closed", {0, 0}, {10, 10});
    Add<Text>(closed, "Inside").text = "in a closed panel";
    closed.SetActive(false);
    Add<Text>(root(), "Footer").text = "v1";

    Canvas& other = world.engine.activeScene()->CreateObject("Other").AddComponent<Canvas>();
    Add<Text>(other.gameObject(), "Elsewhere").text = "another canvas";

    // Left out are the empty, the disabled and the fully transparent text, the one below an
    // inactive parent and the one on another canvas. "Timer" comes second although it sits one
    // level deeper, since Row's children are visited before Row's later siblings.
    EXPECT_EQ(VisibleTexts(*canvas), (std::vector<std::string>{"Settings", "Timer", "v1"}));
    other.SetEnabled(false);
    EXPECT_TRUE(VisibleTexts(other).empty());
}
