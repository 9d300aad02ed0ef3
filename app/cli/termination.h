#pragma once
// SIGTERM and SIGINT end the tool at any moment, loading included. The handlers are installed
// before anything else (the window library installs its own only where none is set, and those
// merely queue a quit that a busy load never reads). Nothing is lost by ending at once: files
// are replaced whole through a rename, and the progress lock ends with the process.
//
// While a loop polls StopRequested() every frame (the window), a signal asks it to stop, so
// the window closes in order; if it has not ended one second later, or on a second signal,
// the program ends at once.

void InstallTerminationHandlers();

// Marks the stretch in which a loop polls StopRequested(); elsewhere a signal ends at once.
class GracefulStop {
public:
    GracefulStop();
    ~GracefulStop();
    GracefulStop(const GracefulStop&) = delete;
    GracefulStop& operator=(const GracefulStop&) = delete;
};

bool StopRequested();

// After a loop stopped for a signal and closed in order, ends the program by that signal, so
// the exit status tells what ended it. Does nothing when no signal came.
void EndIfStopped();
