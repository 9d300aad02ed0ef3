#include "app/cli/termination.h"

#include <signal.h>
#include <unistd.h>

#include <atomic>

namespace {

std::atomic<bool> g_graceful{false};
std::atomic<bool> g_stop{false};
volatile sig_atomic_t g_signal = 0;

// The signal's own default action, so the exit status tells what ended the program.
[[noreturn]] void EndBy(int signal) {
    ::signal(signal, SIG_DFL);
    // A handler runs with its own signal blocked; it must arrive now, not after the handler.
    sigset_t own;
    sigemptyset(&own);
    sigaddset(&own, signal);
    ::sigprocmask(SIG_UNBLOCK, &own, nullptr);
    ::raise(signal);
    _exit(128 + signal);
}

void OnAlarm(int) {
    EndBy(g_signal != 0 ? g_signal : SIGTERM);
}

void OnTerminate(int signal) {
    if (!g_graceful.load() || g_stop.load()) EndBy(signal);
    g_signal = signal;
    g_stop.store(true);
    ::alarm(1);
}

void Install(int signal, void (*handler)(int)) {
    struct sigaction action {};
    action.sa_handler = handler;
    sigemptyset(&action.sa_mask);
    ::sigaction(signal, &action, nullptr);
}

}  // namespace

void InstallTerminationHandlers() {
    Install(SIGTERM, OnTerminate);
    Install(SIGINT, OnTerminate);
    Install(SIGALRM, OnAlarm);
}

GracefulStop::GracefulStop() {
    g_graceful.store(true);
}

GracefulStop::~GracefulStop() {
    g_graceful.store(false);
}

bool StopRequested() {
    return g_stop.load();
}

void EndIfStopped() {
    if (g_stop.load()) EndBy(g_signal != 0 ? g_signal : SIGTERM);
}
