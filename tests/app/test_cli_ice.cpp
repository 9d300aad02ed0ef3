/*
 * Runs the ice game as a separate tool process and judges it from outside. A test writes a
 * settings file and a script of timed steps into a temporary folder, passes both paths on the
 * command line and waits for the tool to exit. The log on standard error then shows which events
 * took place, and the last line of standard output carries the result. One test pairs the game
 * with a host process on a second thread, and another renders a window and counts pixel colours in
 * its screenshot.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <string>
#include <thread>

#include "engine/render/image_file.h"
#include "engine/text_file.h"
#include "tests/testkit/temp_dir.h"
#include "tests/testkit/tool_run.h"

namespace {

bool Has(const std::string& text, const std::string& part) {
    return text.find(part) != std::string::npos;
}

// An ice round of `seconds` play time over a searched path, slab by slab.
std::string Settings(int seconds) {
    // The play time is the one value that varies. The closing tag matters to the grid test, which
    // searches for it to insert one more element.
    return "<IceSettingsData><localization>ENG</localization><pathType>Generated</pathType>"
           "<removeCount>3</removeCount><pathLengthMinMax><x>8</x><y>12</y></pathLengthMinMax>"
           "<time>" +
           std::to_string(seconds) +
           "</time><attempts>2</attempts><pathEvalType>GoingSlabBySlab</pathEvalType>"
           "<highlightTime>1</highlightTime></IceSettingsData>";
}

class CliIceTest : public testing::Test {
protected:
    std::string File(const std::string& name, const std::string& text) {
        engine::WriteText(dir / name, text);
        return (dir / name).string();
    }
    // The fixed seed makes the expected results repeatable, and listening on port 0 lets the
    // system pick a free port. Both files are written while the argument list is built, so they
    // exist before the tool starts.
    testkit::ToolRun Round(const std::string& script, int seconds) {
        return testkit::RunTool(
            {"kiosk", "ice", "--headless", "--fast", "--tuio", "0", "--seed", "7", "--control",
             "127.0.0.1:1", "--listen", "127.0.0.1:0", "--settings",
             File("ice.ini", Settings(seconds)), "--script", File("round.txt", script)},
            dir.Path());
    }
    testkit::TempDir dir;
};

// The last line of the output.
std::string LastLine(const std::string& out) {
    // Without output the result is an empty string, so a comparison fails normally instead of
    // calling back() on an empty vector.
    const auto lines = testkit::Lines(out);
    return lines.empty() ? std::string() : lines.back();
}

}  // namespace

TEST_F(CliIceTest, AWalkAlongThePathWinsTheTimeLeftTwice) {
    auto run = Round("begin\nwait 3\nstart\nwait 8\npath all\nfinish\nwait 1\n", 60);
    EXPECT_EQ(run.exitCode, 0) << run.err;
    EXPECT_TRUE(Has(run.err, "ICE: field ready"));
    EXPECT_TRUE(Has(run.err, "ICE: good step"));
    EXPECT_FALSE(Has(run.err, "ICE: wrong step"));
    EXPECT_TRUE(Has(run.err, "PHASE: won"));
    // Each step of the script is a tenth of a second: about 1.2 s for path and finish.
    const std::string last = LastLine(run.out);
    // With 60 s to play and about 1.2 s used, 58.8 s are left, and twice that is 117.6. The prefix
    // therefore leaves the last digit open to small shifts in timing.
    ASSERT_TRUE(last.starts_with("result won points=11")) << last;
    EXPECT_TRUE(Has(last, " attempts=1 time=")) << last;
}

TEST_F(CliIceTest, AWrongSlabCostsAnAttemptAndStandingStillRunsOutOfTime) {
    // The last wait is as long as the whole 6 s limit, so the clock runs out whatever the earlier
    // steps used. The result must then show exactly 6.00 and both of the attempts that Settings()
    // grants.
    auto run = Round(
        "begin\nwait 3\nstart\nwait 8\npath 0\npath 1\noff\nwait 2\nstart\nwait 2\n"
        "path 2\nrelease\nwait 6\n",
        6);
    EXPECT_EQ(run.exitCode, 0) << run.err;
    EXPECT_TRUE(Has(run.err, "ICE: wrong step"));
    EXPECT_TRUE(Has(run.err, "ICE: next try from the last correct slab"));
    EXPECT_TRUE(Has(run.err, "ICE: time run out"));
    EXPECT_EQ(LastLine(run.out), "result failed points=0 attempts=2 time=6.00");
}

TEST_F(CliIceTest, ARoundRunsEndToEndAgainstTheDevelopmentHost) {
    // Each side needs the other's port on its command line before either runs, so port 0 won't do
    // here. Process id 41234 gives 21234 for the host and 21235 for the game.
    const int base = 20000 + static_cast<int>(getpid() % 20000);
    const std::string hostPort = std::to_string(base), gamePort = std::to_string(base + 1);
    // Written by the host thread, so it may be read only after the join below.
    testkit::ToolRun host;
    std::thread hostThread([&] {
        host =
            testkit::RunTool({"host", "--port", hostPort, "--game", "http://127.0.0.1:" + gamePort,
                              "--start", "guest:Anna:1", "--seconds", "15"},
                             dir.Path() / "host");
    });
    std::filesystem::create_directories(dir.Path() / "host");
    // No --fast here, since the game plays against a host with its own 15 second limit. The waits
    // before "path all" add up to 12.2 s, which leaves the host time to receive the score.
    auto game = testkit::RunTool(
        {"kiosk", "ice", "--headless", "--tuio", "0", "--seed", "3", "--control",
         "127.0.0.1:" + hostPort, "--listen", "127.0.0.1:" + gamePort, "--settings",
         File("ice.ini", Settings(60)), "--script",
         File("round.txt", "wait 2\nbegin\nwait 3.2\nstart\nwait 7\npath all\nfinish\nwait 3\n")},
        dir.Path());
    // Keep fatal assertions below this line: returning early with the thread still joinable would
    // terminate the test program.
    hostThread.join();
    EXPECT_EQ(game.exitCode, 0) << game.err;
    EXPECT_TRUE(Has(game.err, "PHASE: init"));
    EXPECT_TRUE(Has(game.err, "PHASE: won"));
    EXPECT_TRUE(LastLine(game.out).starts_with("result won points=")) << game.out;
    EXPECT_TRUE(Has(host.out, "CONNECT: "));
    EXPECT_TRUE(Has(host.out, "start: 200"));
    EXPECT_TRUE(Has(host.out, "ANIMATION: "));
    EXPECT_TRUE(Has(host.out, "SCORE: ")) << host.out;
    EXPECT_TRUE(Has(host.out, "for Anna (guest)"));
}

TEST_F(CliIceTest, TheWindowShowsThePathInGreenOverTheWater) {
    const std::string picture = (dir.Path() / "ice.png").string();
    // Neither settings nor a seed are given, so the checks below count colours over the whole
    // picture and don't expect slabs at fixed places.
    auto run =
        testkit::RunTool({"kiosk", "ice", "--tuio", "0", "--control", "127.0.0.1:1", "--listen",
                          "127.0.0.1:0", "--size", "640x360", "--screenshot", picture, "--script",
                          File("shot.txt", "begin\nwait 3\nstart\nwait 6.6\n")},
                         dir.Path());
    // Must come before the exit code check, so that a machine without a display skips the test
    // instead of failing it.
    if (Has(run.err, "cannot open a window")) GTEST_SKIP() << "no display to render on";
    ASSERT_EQ(run.exitCode, 0) << run.err;
    ASSERT_TRUE(Has(run.err, "ICE: path shown"));
    const engine::PixelBuffer image = engine::LoadImageFile(picture);
    int green = 0, water = 0;
    // Four bytes per pixel; the bound i + 3 keeps the reads inside the buffer even if its size
    // were no multiple of four.
    for (std::size_t i = 0; i + 3 < image.rgba.size(); i += 4) {
        const int r = image.rgba[i], g = image.rgba[i + 1], b = image.rgba[i + 2];
        // The upper limits on red and blue keep white out: 255, 255, 255 has enough green but too
        // much red. No pixel counts twice, as water needs green below 90.
        if (g > 180 && r < 170 && b < 200) ++green;        // a path slab, lit green
        if (b > 80 && r < 40 && g < 90 && b > g) ++water;  // open water
    }
    // A 640x360 picture has 230400 pixels, so more than 2304 must be green and more than 23040
    // water.
    const int pixels = image.width * image.height;
    EXPECT_GT(green, pixels / 100) << "the path is shown";
    EXPECT_GT(water, pixels / 10) << "the field lies on water";
}

TEST_F(CliIceTest, TheSettingsFileChoosesAFieldCoveredAsTheRoundBegins) {
    std::string settings = Settings(60);
    // If Settings() lost this closing tag, find() would return npos and insert() would throw.
    settings.insert(settings.find("</IceSettingsData>"), "<fieldGenerator>Grid</fieldGenerator>");
    // The script has neither "begin" nor "start", so the started phase checked below can't come
    // from a step.
    auto run = testkit::RunTool(
        {"kiosk", "ice", "--headless", "--fast", "--tuio", "0", "--seed", "1", "--control",
         "127.0.0.1:1", "--listen", "127.0.0.1:0", "--settings", File("grid.ini", settings),
         "--script", File("round.txt", "wait 6\npath all\nfinish\nwait 1\n")},
        dir.Path());
    EXPECT_EQ(run.exitCode, 0) << run.err;
    EXPECT_TRUE(Has(run.err, "Dimensions: 10,4"));
    EXPECT_TRUE(Has(run.err, "DONE! slabs: "));
    // The covered field starts the round by itself, with the path shown.
    EXPECT_TRUE(Has(run.err, "ICE: path shown"));
    EXPECT_TRUE(Has(run.err, "PHASE: started"));
    EXPECT_FALSE(Has(run.err, "ICE: field asked for"));
}
