/*
 * Turns TUIO cursor messages into touch events for the engine. liblo's thread enters through
 * OnCursorMessage into Handle, which stores "alive" and "set" data in the tracker; "fseq" then
 * makes Frame compare that data with the known cursors and return lifts, moves and new touches.
 * Those are posted to the main thread, where the engine's input takes them. The mutex guards the
 * tracker and the screen size, because SetScreenSize may run on another thread than the messages.
 */
#include "kiosk/tuio_input.h"

#include <lo/lo.h>

#include <algorithm>
#include <cstring>
#include <set>

#include "engine/input/input.h"
#include "engine/log.h"

namespace Orvanta::Ludexa {

namespace {

// A source that restarts counts its frames from the start again.
constexpr std::int32_t kFrameRestart = 100;

// TUIO measures y downward and the events measure it upward, hence the flip: (0.25, 0.25) on a
// 1920 by 1080 screen becomes (480, 810).
engine::Vec2 ToScreen(engine::Vec2 normalised, engine::Vec2 screen) {
    return {normalised.x * screen.x, (1 - normalised.y) * screen.y};
}

// Both strings may be null and are tested first, since a std::string must not be built from a null
// pointer.
void LogReceiveError(int number, const char* message, const char* where) {
    engine::Log::Error("TUIO: " + std::string(message ? message : "error") + " (" +
                       std::to_string(number) + (where ? std::string(", ") + where : "") + ")");
}

int OnCursorMessage(const char*, const char* types, lo_arg** argv, int argc, lo_message,
                    void* self) {
    static_cast<TuioInput*>(self)->Handle(types, reinterpret_cast<void**>(argv), argc);
    // Zero tells liblo that the message is dealt with, so it looks for no further handler.
    return 0;
}

}  // namespace

void TuioCursorTracker::Alive(std::vector<std::int32_t> sessionIds) {
    m_alive = std::move(sessionIds);
}

void TuioCursorTracker::Set(std::int32_t sessionId, float x, float y) {
    m_updates[sessionId] = {std::clamp(x, 0.0f, 1.0f), std::clamp(y, 0.0f, 1.0f)};
}

// Finds the lowest id not in use: with 0 and 2 taken it gives 1.
int TuioCursorTracker::FreeTouchId() const {
    std::set<int> used;
    for (const auto& [session, cursor] : m_cursors) used.insert(cursor.touchId);
    int id = 0;
    while (used.contains(id)) ++id;
    return id;
}

std::vector<engine::InputEvent> TuioCursorTracker::Frame(std::int32_t frameId,
                                                         engine::Vec2 screenSize) {
    std::vector<engine::InputEvent> events;
    // A repeated or slightly older id is late: after frame 500, frame 498 is dropped, while frame
    // 3 is 497 behind and counts as a restart. The id -1 carries no order, so such a frame is
    // processed and leaves m_lastFrame alone.
    const bool late = frameId != -1 && m_lastFrame && frameId <= *m_lastFrame &&
                      *m_lastFrame - frameId < kFrameRestart;
    if (late) {
        m_updates.clear();
        return events;
    }
    if (frameId != -1) m_lastFrame = frameId;
    const std::set<std::int32_t> alive(m_alive.begin(), m_alive.end());
    // Lifts come first so that a new finger in the same frame can take over a freed touch id.
    for (auto it = m_cursors.begin(); it != m_cursors.end();) {
        if (alive.contains(it->first)) {
            ++it;
            continue;
        }
        events.push_back(engine::PointerUp{ToScreen(it->second.position, screenSize),
                                           engine::PointerButton::Primary, it->second.touchId});
        it = m_cursors.erase(it);
    }
    for (auto& [session, cursor] : m_cursors) {
        auto moved = m_updates.find(session);
        if (moved == m_updates.end() || moved->second == cursor.position) continue;
        cursor.position = moved->second;
        events.push_back(
            engine::PointerMove{ToScreen(cursor.position, screenSize), cursor.touchId});
    }
    // A finger counts from its first position on.
    for (std::int32_t session : m_alive) {
        // A session that is alive but has no position yet waits for a later frame. The test
        // against m_cursors also skips an id listed twice.
        auto placed = m_updates.find(session);
        if (m_cursors.contains(session) || placed == m_updates.end()) continue;
        Cursor cursor{FreeTouchId(), placed->second};
        m_cursors.emplace(session, cursor);
        events.push_back(engine::PointerDown{ToScreen(cursor.position, screenSize),
                                             engine::PointerButton::Primary, cursor.touchId});
    }
    m_updates.clear();
    return events;
}

TuioInput::TuioInput(engine::Engine& engine, engine::Vec2 screenSize)
    : m_engine(engine), m_screenSize(screenSize) {}

TuioInput::~TuioInput() {
    // Stops the receiving thread before the members it uses are destroyed.
    if (m_server) lo_server_thread_free(static_cast<lo_server_thread>(m_server));
}

bool TuioInput::Start(int port, std::string& error) {
    const std::string service = port == 0 ? std::string() : std::to_string(port);
    lo_server_thread server = lo_server_thread_new_with_proto(port == 0 ? nullptr : service.c_str(),
                                                              LO_UDP, LogReceiveError);
    if (!server) {
        error = "cannot receive TUIO on UDP port " + std::to_string(port);
        return false;
    }
    lo_server_thread_add_method(server, "/tuio/2Dcur", nullptr, &OnCursorMessage, this);
    if (lo_server_thread_start(server) < 0) {
        lo_server_thread_free(server);
        error = "cannot start receiving TUIO";
        return false;
    }
    m_server = server;
    // With port 0 the system picks the port, so the real number is asked of the server.
    m_port = lo_server_thread_get_port(server);
    return true;
}

void TuioInput::SetScreenSize(engine::Vec2 size) {
    std::lock_guard lock(m_mutex);
    m_screenSize = size;
}

void TuioInput::Handle(const char* types, void** argv, int argc) {
    // The first argument must be a string before argv[0] may be read as the command.
    if (argc < 1 || types[0] != LO_STRING) return;
    // liblo packs the arguments as they came, so a number may sit off its alignment: copy it.
    auto number = [&]<class T>(int i, T) {
        T value;
        std::memcpy(&value, argv[i], sizeof value);
        return value;
    };
    auto integer = [&](int i) { return number(i, std::int32_t{}); };
    const char* command = static_cast<const char*>(argv[0]);
    std::lock_guard lock(m_mutex);
    if (std::strcmp(command, "alive") == 0) {
        std::vector<std::int32_t> ids;
        for (int i = 1; i < argc; ++i)
            if (types[i] == LO_INT32) ids.push_back(integer(i));
        m_tracker.Alive(std::move(ids));
    } else if (std::strcmp(command, "set") == 0) {
        // set s x y X Y m: the session id and the position come first.
        if (argc < 4 || types[1] != LO_INT32 || types[2] != LO_FLOAT || types[3] != LO_FLOAT)
            return;
        m_tracker.Set(integer(1), number(2, 0.0f), number(3, 0.0f));
    } else if (std::strcmp(command, "fseq") == 0) {
        if (argc < 2 || types[1] != LO_INT32) return;
        std::vector<engine::InputEvent> events = m_tracker.Frame(integer(1), m_screenSize);
        m_cursorCount = m_tracker.cursorCount();
        if (events.empty()) return;
        // The closure holds the engine but not this object, so queued events may outlive the
        // TuioInput.
        m_engine.mainThread.Post([&engine = m_engine, events = std::move(events)] {
            engine::Input& input = engine::Input::Of(engine);
            for (const engine::InputEvent& event : events) input.Feed(event);
        });
    }
}

}  // namespace Orvanta::Ludexa
