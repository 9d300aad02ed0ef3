/*
 * Runs a queue of delayed posts on one worker thread. Post adds a request with its due time and
 * wakes the worker, which sends the earliest one and calls its answer before it takes the next.
 * The mutex guards the queue, the order counter and the stop flag.
 */
#include "kiosk/host_client.h"

#include <httplib.h>

#include <algorithm>
#include <utility>

namespace Orvanta::Ludexa {

namespace {

// A host on the same machine answers at once; these only bound a host that hangs.
constexpr std::chrono::seconds kConnectTimeout{2};
constexpr std::chrono::seconds kAnswerTimeout{5};

}  // namespace

// m_worker is the last member, so the thread starts only after the mutex, queue and flag it uses
// exist.
HostClient::HostClient(std::string baseAddress)
    : m_baseAddress(std::move(baseAddress)), m_worker([this] { Run(); }) {}

HostClient::~HostClient() {
    {
        std::lock_guard lock(m_mutex);
        m_stopping = true;
    }
    m_wake.notify_all();
    m_worker.join();
}

void HostClient::Post(std::string body, Answer answer, std::chrono::milliseconds delay) {
    {
        std::lock_guard lock(m_mutex);
        m_queue.push_back({std::chrono::steady_clock::now() + delay, m_nextOrder++, std::move(body),
                           std::move(answer)});
    }
    m_wake.notify_all();
}

void HostClient::Run() {
    httplib::Client client(m_baseAddress);
    client.set_connection_timeout(kConnectTimeout);
    client.set_read_timeout(kAnswerTimeout);
    client.set_write_timeout(kAnswerTimeout);
    client.set_tcp_nodelay(true);
    // Equal times fall back to the order of posting. A message delayed by 500 ms is overtaken by
    // one posted 100 ms later without delay.
    auto earlier = [](const Request& a, const Request& b) {
        return a.due != b.due ? a.due < b.due : a.order < b.order;
    };
    std::unique_lock lock(m_mutex);
    while (!m_stopping) {
        if (m_queue.empty()) {
            m_wake.wait(lock);
            continue;
        }
        auto next = std::ranges::min_element(m_queue, earlier);
        // A copy: a post while waiting may move the queue, and the wait reads its time again.
        const auto due = next->due;
        if (due > std::chrono::steady_clock::now()) {
            m_wake.wait_until(lock, due);
            continue;
        }
        Request request = std::move(*next);
        m_queue.erase(next);
        // Unlocked for the request and its answer, so that Post never waits for the network and an
        // answer can itself call Post without a deadlock.
        lock.unlock();
        auto result = client.Post("/", request.body, "application/json");
        if (result)
            request.answer(result->status, result->body);
        else
            request.answer(0, "no answer: " + httplib::to_string(result.error()));
        lock.lock();
    }
}

}  // namespace Orvanta::Ludexa
