/*
 * Sends log lines through one shared spdlog logger to two sinks: a coloured stderr sink and a
 * distributing sink that passes them on to the live captures. Log's static methods go through
 * Write, and each LogCapture adds its own CaptureSink on construction and removes it on
 * destruction. The logger is built on first use, by whichever of these comes first.
 */
#include "engine/log.h"

#include <spdlog/sinks/base_sink.h>
#include <spdlog/sinks/dist_sink.h>
#include <spdlog/sinks/stdout_color_sinks.h>
#include <spdlog/spdlog.h>

#include <algorithm>
#include <mutex>

namespace engine {

class CaptureSink : public spdlog::sinks::base_sink<std::mutex> {
public:
    std::vector<std::string> Lines() {
        // base_sink holds this same mutex while it calls sink_it_, so the copy is never taken in
        // the middle of an append.
        std::lock_guard lock(mutex_);
        return lines_;
    }

protected:
    void sink_it_(const spdlog::details::log_msg& msg) override {
        // The payload is the bare message without time or level. It is copied because the view is
        // only good during the call.
        lines_.emplace_back(msg.payload.data(), msg.payload.size());
    }
    void flush_() override {}

private:
    std::vector<std::string> lines_;
};

namespace {

// Captures come and go while the logger lives, so they hang off a distributing sink.
struct GameLogger {
    std::shared_ptr<spdlog::sinks::dist_sink_mt> captures =
        std::make_shared<spdlog::sinks::dist_sink_mt>();
    std::shared_ptr<spdlog::sinks::stderr_color_sink_mt> console =
        std::make_shared<spdlog::sinks::stderr_color_sink_mt>();
    std::shared_ptr<spdlog::logger> logger;

    GameLogger() {
        logger = std::make_shared<spdlog::logger>("tileways",
                                                  spdlog::sinks_init_list{console, captures});
        // Anything below info is dropped here, before it reaches either sink.
        logger->set_level(spdlog::level::info);
    }
};

GameLogger& Logger() {
    static GameLogger instance;
    return instance;
}

void Write(spdlog::level::level_enum level, std::string_view message) {
    // Passing a string view selects the overload that does no formatting, so braces in a message
    // are printed as they stand.
    Logger().logger->log(level, spdlog::string_view_t(message.data(), message.size()));
}

}  // namespace

void Log::Info(std::string_view message) {
    Write(spdlog::level::info, message);
}
void Log::Warn(std::string_view message) {
    Write(spdlog::level::warn, message);
}
void Log::Error(std::string_view message) {
    Write(spdlog::level::err, message);
}

void Log::SetConsole(bool on) {
    // Only this sink's level changes. Trace lets through whatever the logger itself accepts.
    Logger().console->set_level(on ? spdlog::level::trace : spdlog::level::off);
}

LogCapture::LogCapture() : sink_(std::make_shared<CaptureSink>()) {
    Logger().captures->add_sink(sink_);
}

LogCapture::~LogCapture() {
    Logger().captures->remove_sink(sink_);
}

std::vector<std::string> LogCapture::Lines() const {
    return sink_->Lines();
}

bool LogCapture::Contains(std::string_view text) const {
    // Searches a snapshot line by line, so text that spans two messages is not found.
    auto lines = Lines();
    return std::any_of(lines.begin(), lines.end(), [text](const std::string& line) {
        return line.find(text) != std::string::npos;
    });
}

}  // namespace engine
