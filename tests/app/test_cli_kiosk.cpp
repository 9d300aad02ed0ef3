/*
 * Tests the kiosk and the host tool as processes, with a small HTTP server in the place of the
 * other side. Whatever a tool posts is stored by the server's handler, and the test compares the
 * stored bodies once the tool has exited. Driving the kiosk takes a script file, driving the host
 * takes operator lines on its input. A table of bad arguments and files covers the exit codes and
 * messages.
 */
#include <gtest/gtest.h>

#include <httplib.h>

#include <mutex>
#include <string>
#include <vector>

#include "engine/text_file.h"
#include "tests/testkit/http_server.h"
#include "tests/testkit/temp_dir.h"
#include "tests/testkit/tool_run.h"

namespace {

// Takes what a tool posts, answering 200.
class Recorder {
public:
    Recorder()
        : server_([this](httplib::Server& server) {
              server.Post("/", [this](const httplib::Request& request,
                                      httplib::Response& response) {
                  std::lock_guard lock(mutex_);
                  bodies_.push_back(request.body);
                  response.set_content(R"({"result":"ok","origin":"game"})", "application/json");
              });
          }) {}
    // Returns a copy made under the lock, so the caller can walk through it while the handler may
    // still add to the original.
    std::vector<std::string> Bodies() {
        std::lock_guard lock(mutex_);
        return bodies_;
    }
    std::string Address() const { return "127.0.0.1:" + std::to_string(server_.Port()); }

private:
    std::mutex mutex_;
    std::vector<std::string> bodies_;
    // Must stay the last member: the handler uses the mutex and the list, so both have to be built
    // before the server and destroyed after it.
    testkit::LocalHttpServer server_;
};

class CliKioskTest : public testing::Test {
protected:
    std::string File(const std::string& name, const std::string& text) {
        engine::WriteText(dir / name, text);
        return (dir / name).string();
    }
    testkit::TempDir dir;
};

bool Has(const std::string& text, const std::string& part) {
    return text.find(part) != std::string::npos;
}

}  // namespace

TEST_F(CliKioskTest, AHeadlessKioskRunsItsScriptAndReportsToTheHost) {
    Recorder host;
    const std::string script = File("round.txt", "init\nwait 0.3\nabort\nwait 0.3\n");
    auto run = testkit::RunTool({"kiosk", "basket", "--headless", "--tuio", "0", "--control",
                                 host.Address(), "--listen", "127.0.0.1:0", "--script", script},
                                dir.Path());
    EXPECT_EQ(run.exitCode, 0) << run.err;
    EXPECT_TRUE(Has(run.err, "PHASE: init"));
    EXPECT_TRUE(Has(run.err, "PHASE: idle abort"));
    EXPECT_TRUE(Has(run.err, "LOAD:BasketSettingsData localization=GER"));
    const auto bodies = host.Bodies();
    ASSERT_FALSE(bodies.empty());
    // The connection message has to be the first one posted, ahead of anything the script causes.
    EXPECT_TRUE(Has(bodies.front(), R"("command":"gameconnection")"));
    // Other messages may surround the abort, so its position is left open. The body itself is
    // compared as a whole, which fixes the field order and the null values too.
    EXPECT_TRUE(std::ranges::any_of(bodies, [](const std::string& body) {
        return body == R"({"command":"gameaborted","userName":null,"userMode":null,)"
                       R"("center":null,"gameMode":null,"game":"","origin":"game"})";
    }));
}

TEST_F(CliKioskTest, TheHostSendsWhatTheOperatorTypes) {
    Recorder game;
    const std::string input =
        File("operator.txt", "ping\nstart guest Anna 3\nmedia\nbogus\nquit\n");
    // The third argument is the path of the file with the operator's lines, not their text.
    auto run = testkit::RunTool({"host", "--port", "0", "--game", "http://" + game.Address()},
                                dir.Path(), input);
    EXPECT_EQ(run.exitCode, 0) << run.err;
    // Five lines typed give three posts: "bogus" and "quit" send nothing. The vector comparison
    // also fixes the order, and the center 3 must arrive as a string. Raw strings without a comma
    // between them join into one body.
    EXPECT_EQ(game.Bodies(),
              (std::vector<std::string>{
                  R"({"ping":"ping","origin":"gamecontroller"})",
                  R"({"command":"startgame","userName":"Anna","userMode":"guest","center":"3",)"
                  R"("gameMode":null,"game":null,"origin":"gamecontroller"})",
                  R"({"command":"media","mediafinished":"true","origin":"gamecontroller"})"}));
    EXPECT_TRUE(Has(run.out, R"(start: 200 {"result":"ok","origin":"game"})"));
    EXPECT_TRUE(Has(run.out, "commands: start guest|reguser NAME [CENTER]"));
}

TEST_F(CliKioskTest, BadInputStopsTheKioskWithOneLine) {
    struct Case {
        std::vector<std::string> args;
        int exitCode;
        std::string message;
    };
    const std::string badScript = File("bad.txt", "init\njump 3\n");
    const std::string badSettings =
        File("bad.ini", "<IceSettingsData><time>soon</time></IceSettingsData>");
    const std::vector<Case> cases = {
        {{"kiosk", "ice", "--headless", "--script", badScript}, 2, "line 2: unknown step 'jump'"},
        {{"kiosk", "ice", "--headless", "--settings", badSettings},
         2,
         "'soon' is no finite number"},
        {{"kiosk", "ice", "--headless", "--settings", (dir / "none.ini").string()}, 2, "none.ini"},
        {{"kiosk", "ice", "--headless", "--anims", (dir / "none").string()}, 2, "no folder"},
        {{"kiosk", "chess", "--headless"}, 1, "chess"},
        {{"kiosk", "ice", "--headless", "--control", "nowhere"}, 1, "HOST:PORT"},
        {{"host", "--start", "visitor:Anna:3", "--seconds", "1"}, 1, "guest:NAME:CENTER"},
    };
    for (const Case& c : cases) {
        auto run = testkit::RunTool(c.args, dir.Path());
        // Labels the failure with the third argument, so a new case needs at least three.
        EXPECT_EQ(run.exitCode, c.exitCode) << c.args[2] << run.err;
        // Searches both streams joined, so a case doesn't say which one carries the message.
        EXPECT_TRUE(Has(run.err + run.out, c.message)) << run.err;
    }
}
