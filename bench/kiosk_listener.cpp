// The kiosk game's listener for host messages under load: 100 connections posting at once for
// 10 s, and 10,000 malformed requests of every kind (with valid messages among them, none of
// which may be lost). Run: build/bin/bench_kiosk_listener

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <benchmark/benchmark.h>
#include <httplib.h>

#include <atomic>
#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "engine/main_thread_queue.h"
#include "kiosk/host_link.h"

namespace {

// The bench accepts a reply only when it equals kOk to the letter, so another spacing or key order
// would count as a failure.
constexpr const char* kPing = R"({"ping":"1","origin":"gamecontroller"})";
constexpr const char* kOk = R"({"result":"ok","origin":"game"})";

// The game's link listening on a free port, with a main loop that answers between frames.
class ListeningGame : public Orvanta::Ludexa::HostLink {
public:
    ListeningGame() {
        // Port 0 lets the system pick a free port. Address() and Port() read GamePort afterwards,
        // so they rely on startRestServer putting the bound port there.
        GamePort = "0";
        startRestServer(queue);
        pump = std::thread([this] {
            while (!stop) {
                queue.RunPending();
                std::this_thread::sleep_for(std::chrono::microseconds(500));
            }
        });
    }
    ~ListeningGame() override {
        // The link stops while the pump still empties the queue, so a request waiting for the main
        // loop is not stranded. The join must come before the members go: the pump uses queue and
        // stop, and destroying a joinable std::thread ends the program.
        Stop();
        stop = true;
        pump.join();
    }
    std::string Address() const { return "http://127.0.0.1:" + GamePort; }
    int Port() const { return std::stoi(GamePort); }

private:
    engine::MainThreadQueue queue;
    std::atomic<bool> stop{false};
    std::thread pump;
};

// Bytes straight onto a connection that is then closed, unanswered or half-sent.
void SendRaw(int port, const std::string& bytes) {
    const int socket = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(static_cast<std::uint16_t>(port));
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    // MSG_NOSIGNAL keeps a listener that has already hung up from ending the benchmark with
    // SIGPIPE. The result of the send is dropped, as nothing here depends on how much arrived.
    if (::connect(socket, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0)
        [[maybe_unused]]
        auto sent = ::send(socket, bytes.data(), bytes.size(), MSG_NOSIGNAL);
    ::close(socket);
}

void BM_ListenerHoldsHundredParallelConnections(benchmark::State& state) {
    constexpr int kConnections = 100;
    for (auto _ : state) {
        ListeningGame game;
        std::atomic<long> answered{0}, refused{0};
        // The deadline is fixed before the first client starts, so all clients share it and
        // starting the threads uses up part of the 10 s.
        const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        std::vector<std::thread> clients;
        for (int i = 0; i < kConnections; ++i)
            clients.emplace_back([&] {
                httplib::Client client(game.Address());
                client.set_keep_alive(true);
                client.set_tcp_nodelay(true);
                while (std::chrono::steady_clock::now() < end) {
                    auto answer = client.Post("/", kPing, "application/json");
                    // A failed connection leaves the answer empty, so that is tested before status
                    // and body are read; it counts as refused, like a wrong reply.
                    if (answer && answer->status == 200 && answer->body == kOk)
                        ++answered;
                    else
                        ++refused;
                }
            });
        for (auto& client : clients) client.join();
        state.counters["answered"] = static_cast<double>(answered);
        state.counters["refused"] = static_cast<double>(refused);
        // This divides by the nominal 10 s, though a request under way at the deadline still
        // finishes and counts.
        state.counters["answers/s"] = static_cast<double>(answered) / 10;
    }
}
// One iteration already lasts 10 s. Real time is measured because the work happens in other
// threads while this one waits in join.
BENCHMARK(BM_ListenerHoldsHundredParallelConnections)
    ->Iterations(1)
    ->Unit(benchmark::kSecond)
    ->UseRealTime();

void BM_ListenerSurvivesTenThousandMalformedRequests(benchmark::State& state) {
    constexpr int kMalformed = 10000;
    constexpr int kThreads = 16;
    const std::vector<std::string> bodies = {
        "",
        "not json",
        "{",
        R"({"ping":)",
        R"({"ping":"1","origin":"moon"})",
        "[1,2,3]",
        R"({"nothing":"known"})",
        std::string(8000, '[') + std::string(8000, ']'),
        "\xff\xfe\x00\x01",
        std::string(70 * 1024, 'x'),
        R"({"ping":{"deep":[1]}})",
    };
    const std::vector<std::string> raw = {
        "POST / HTTP/1.1\r\nContent-Length: 500\r\n\r\n{\"ping\"",  // cut short
        "GARBAGE\r\n\r\n",
        "POST / HTTP/1.1\r\nContent-Length: -5\r\n\r\n",
        "POST / HTTP/1.1\r\nContent-Length: 99999999999999999999\r\n\r\n",
        "POST / HTTP/1.1\r\nTransfer-Encoding: chunked\r\n\r\nzz\r\n",
    };
    for (auto _ : state) {
        ListeningGame game;
        std::atomic<long> validLost{0}, sent{0};
        std::vector<std::thread> senders;
        for (int t = 0; t < kThreads; ++t)
            senders.emplace_back([&, t] {
                httplib::Client client(game.Address());
                // Thread t takes t, t + 16, t + 32 and so on, so no number is sent twice. As 16 is
                // a multiple of 4, the bad requests of one thread are all of one kind: thread 8
                // sends raw bytes, thread 9 sends GETs.
                for (int i = t; i < kMalformed; i += kThreads) {
                    ++sent;
                    switch (i % 4) {
                        case 0:
                            // Dividing by 4 first walks the list entry by entry: i = 24 gives 6 %
                            // 5 = 1, the garbage line.
                            SendRaw(game.Port(), raw[(i / 4) % raw.size()]);
                            break;
                        case 1:
                            client.Get("/");
                            break;
                        default:
                            // Half of the numbers land here. For i = 26 the body is entry 26 % 11
                            // = 4, the one with the origin "moon".
                            client.Post("/", bodies[i % bodies.size()], "application/json");
                    }
                    // A valid message after every tenth bad one must still get its answer.
                    if (i % 10 == 0) {
                        // These make 1,000 valid messages in all, each on the same client as the
                        // thread's bad ones.
                        auto answer = client.Post("/", kPing, "application/json");
                        if (!answer || answer->status != 200 || answer->body != kOk) ++validLost;
                    }
                }
            });
        for (auto& sender : senders) sender.join();
        state.counters["malformed"] = static_cast<double>(sent);
        state.counters["valid lost"] = static_cast<double>(validLost);
        // Only a lost valid message fails the run; the answers to the bad requests are not looked
        // at.
        if (validLost > 0) state.SkipWithError("a valid message was lost");
    }
}
BENCHMARK(BM_ListenerSurvivesTenThousandMalformedRequests)
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
