// Arbitrary bytes as the whole answer of a web server to a level fetch: the fetch gives a body
// within the limit or refuses with std::runtime_error, in bounded time. A local server thread
// writes the bytes and closes. Answers that redirect are skipped, so the fuzzer never goes out
// to the network.

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <stdexcept>
#include <string>
#include <thread>

#include "engine/http_fetch.h"

namespace {

constexpr std::size_t kLimit = 64 * 1024;
constexpr std::chrono::milliseconds kTimeout{300};

int g_listener = -1;
int g_port = 0;

bool Redirects(std::string answer) {
    std::transform(answer.begin(), answer.end(), answer.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return answer.find("location") != std::string::npos;
}

// Takes one connection, reads what the client sends first, answers with `answer` and closes.
void Serve(const std::string& answer) {
    int client = accept(g_listener, nullptr, nullptr);
    if (client < 0) return;
    timeval wait{0, 100000};
    setsockopt(client, SOL_SOCKET, SO_RCVTIMEO, &wait, sizeof wait);
    char request[4096];
    [[maybe_unused]] ssize_t got = recv(client, request, sizeof request, 0);
    for (std::size_t sent = 0; sent < answer.size();) {
        ssize_t count = send(client, answer.data() + sent, answer.size() - sent, MSG_NOSIGNAL);
        if (count <= 0) break;
        sent += static_cast<std::size_t>(count);
    }
    close(client);
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    g_listener = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    if (g_listener < 0 || bind(g_listener, reinterpret_cast<sockaddr*>(&address), length) != 0 ||
        listen(g_listener, 4) != 0 ||
        getsockname(g_listener, reinterpret_cast<sockaddr*>(&address), &length) != 0)
        std::abort();
    g_port = ntohs(address.sin_port);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string answer(reinterpret_cast<const char*>(data), size);
    if (Redirects(answer)) return 0;
    std::thread server(Serve, answer);
    const auto start = std::chrono::steady_clock::now();
    try {
        const std::string body = engine::HttpGet(
            "http://127.0.0.1:" + std::to_string(g_port) + "/level.sav", kTimeout, kLimit);
        if (body.size() > kLimit) std::abort();
    } catch (const std::runtime_error&) {
    }
    server.join();
    // Connect, write and read each have the timeout; far beyond them the fetch hangs.
    if (std::chrono::steady_clock::now() - start > 20 * kTimeout) std::abort();
    return 0;
}
