#pragma once
// Fingers on a multi-touch table, received as TUIO 1.1 cursors over OSC (UDP, port 3333 by
// default), become the engine's touches and pointer events, so a table drives any kiosk game.

#include <atomic>
#include <cstdint>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "engine/engine.h"
#include "engine/input/input_event.h"

namespace Orvanta::Ludexa {

// The cursor state of one TUIO source, turned into input events frame by frame. Positions
// come normalised with the origin at the top left; events are in screen pixels from the bottom
// left.
class TuioCursorTracker {
public:
    // The session ids on the table now ("alive").
    void Alive(std::vector<std::int32_t> sessionIds);
    // A cursor's position ("set").
    void Set(std::int32_t sessionId, float x, float y);
    // The end of a frame ("fseq"): the events since the last frame, lifts first, then moves,
    // then new fingers. Frames older than the last one (late UDP packets) change nothing.
    std::vector<engine::InputEvent> Frame(std::int32_t frameId, engine::Vec2 screenSize);

    int cursorCount() const { return static_cast<int>(m_cursors.size()); }

private:
    struct Cursor {
        int touchId;
        engine::Vec2 position;  // normalised
    };
    int FreeTouchId() const;

    std::map<std::int32_t, Cursor> m_cursors;  // by session id
    std::vector<std::int32_t> m_alive;
    std::map<std::int32_t, engine::Vec2> m_updates;  // positions set in this frame
    std::optional<std::int32_t> m_lastFrame;
};

// Receives TUIO on its own thread and hands the events to the engine's input on the main loop.
class TuioInput {
public:
    static constexpr int kDefaultPort = 3333;

    TuioInput(engine::Engine& engine, engine::Vec2 screenSize);
    ~TuioInput();
    TuioInput(const TuioInput&) = delete;
    TuioInput& operator=(const TuioInput&) = delete;

    // Listens on UDP `port` (0: any free port); false with the reason in `error`.
    bool Start(int port, std::string& error);
    int port() const { return m_port; }
    // Fingers on the table now; readable from any thread.
    int cursorCount() const { return m_cursorCount; }
    void SetScreenSize(engine::Vec2 size);

    // One "/tuio/2Dcur" message, on the receiving thread; `argv` holds liblo's arguments.
    void Handle(const char* types, void** argv, int argc);

private:
    engine::Engine& m_engine;
    std::mutex m_mutex;  // the tracker and the screen size, shared with the receiving thread
    TuioCursorTracker m_tracker;
    engine::Vec2 m_screenSize;
    std::atomic<int> m_cursorCount{0};
    void* m_server = nullptr;  // liblo's server thread, freed by the destructor
    int m_port = -1;
};

}  // namespace Orvanta::Ludexa
