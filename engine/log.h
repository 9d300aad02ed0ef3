#pragma once
// The game's log: plain text lines, printed to stderr, readable by tests through LogCapture.

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Log {
public:
    static void Info(std::string_view message);
    static void Warn(std::string_view message);
    static void Error(std::string_view message);
    // Whether lines are printed to stderr (they are by default); captures get them either way.
    static void SetConsole(bool on);
};

class CaptureSink;

// Collects the text of every line logged while it is alive, from any thread.
class LogCapture {
public:
    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    std::vector<std::string> Lines() const;
    // True when some line contains the text.
    bool Contains(std::string_view text) const;

private:
    std::shared_ptr<CaptureSink> sink_;
};

}  // namespace engine
