#pragma once
// Posts JSON messages to the host from a worker thread, so that no frame ever waits for the
// network. Answers come back on that worker thread: their callbacks may only log, set flags or
// post again.

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace Orvanta::Ludexa {

class HostClient {
public:
    // `status` 0: no answer (the host is unreachable or timed out).
    using Answer = std::function<void(int status, const std::string& body)>;

    // `baseAddress` as "http://host:port"; every message goes to its path "/".
    explicit HostClient(std::string baseAddress);
    // Drops what is still waiting and waits for a request on the way to end.
    ~HostClient();
    HostClient(const HostClient&) = delete;
    HostClient& operator=(const HostClient&) = delete;

    const std::string& baseAddress() const { return m_baseAddress; }

    // Callable from any thread, also from an answer. Messages go out in the order they are due.
    void Post(std::string body, Answer answer,
              std::chrono::milliseconds delay = std::chrono::milliseconds(0));

private:
    struct Request {
        std::chrono::steady_clock::time_point due;
        std::uint64_t order;
        std::string body;
        Answer answer;
    };

    void Run();

    std::string m_baseAddress;
    std::mutex m_mutex;
    std::condition_variable m_wake;
    std::vector<Request> m_queue;
    std::uint64_t m_nextOrder = 0;
    bool m_stopping = false;
    std::thread m_worker;
};

}  // namespace Orvanta::Ludexa
