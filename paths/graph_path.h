#pragma once
// A simple path of an exact number of nodes between a random start node and a random finish
// node of a small graph: the ice field draws the path the player must remember with it.
//
// The search is a depth-first enumeration of simple paths, neighbours in list order. It skips
// every branch that cannot end on the target with the steps it has left: too far from the
// target around the path drawn so far, on the wrong side of a two-colourable graph, or with
// too few free nodes left to fill the length. Such branches hold no path, so the paths found,
// and the first one found, are exactly those of the plain enumeration.

#include <algorithm>
#include <cstddef>
#include <functional>
#include <stdexcept>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/random.h"

namespace Orvanta::Ludexa {

enum class GraphNodeType { Path = 0, Start = 1, Finish = 2 };

template <class T>
struct GraphNode {
    T node;
    std::vector<T> neighbours;  // payloads of the adjacent nodes
    GraphNodeType type = GraphNodeType::Path;

    explicit GraphNode(T payload) : node(std::move(payload)) {}
    GraphNode(T payload, GraphNodeType nodeType) : node(std::move(payload)), type(nodeType) {}
};

// Runs ComputePath with the given length, e.g. on a worker thread.
template <class T>
using AsyncComputePath = std::function<std::vector<T>(int length)>;

template <class T, class Hash = std::hash<T>>
class GraphPath {
public:
    std::vector<GraphNode<T>> nodes;
    std::unordered_map<T, std::size_t, Hash> nodeToGraphNode;  // payload -> index in `nodes`
    bool firstOnly = true;
    std::vector<std::vector<T>> validPaths;
    const GraphNode<T>* start = nullptr;  // the end nodes of the current search, in `nodes`
    const GraphNode<T>* target = nullptr;
    engine::Random randomizer;
    // Off, the search enumerates every simple path as it comes; benchmarks compare the two.
    bool prune = true;

    GraphPath(std::vector<GraphNode<T>> graph, bool chooseFromAllValid)
        : nodes(std::move(graph)), firstOnly(!chooseFromAllValid) {
        for (std::size_t i = 0; i < nodes.size(); ++i) {
            if (firstOnly) Shuffle(nodes[i].neighbours);
            if (!nodeToGraphNode.emplace(nodes[i].node, i).second)
                throw std::invalid_argument("graph path: a payload stands on two nodes");
        }
        BuildAdjacency();
    }

    // Fisher-Yates from the end.
    void Shuffle(std::vector<T>& list) {
        int n = static_cast<int>(list.size());
        while (n > 1) {
            int k = randomizer.Next(n);
            --n;
            std::swap(list[k], list[n]);
        }
    }

    // A path of exactly `length` payloads from a drawn start to a drawn finish, or empty.
    std::vector<T> ComputePath(int length) {
        std::vector<std::size_t> starts, finishes;
        for (std::size_t i = 0; i < nodes.size(); ++i) {
            if (nodes[i].type == GraphNodeType::Start) starts.push_back(i);
            if (nodes[i].type == GraphNodeType::Finish) finishes.push_back(i);
        }
        if (starts.empty() || finishes.empty())
            throw std::logic_error("graph path: needs a start node and a finish node");
        if (length < 1) throw std::invalid_argument("graph path: the length is at least 1");
        std::size_t from = starts[randomizer.Next(static_cast<int>(starts.size()))];
        std::size_t to = finishes[randomizer.Next(static_cast<int>(finishes.size()))];
        start = &nodes[from];
        target = &nodes[to];

        m_target = to;
        m_onPath.assign(nodes.size(), false);
        m_path.clear();
        if (prune) {
            MeasureFromTarget();
            m_straightDistance = m_distance;
        }
        Search(length - 1, from);
        if (validPaths.empty()) return {};
        return validPaths[randomizer.Next(static_cast<int>(validPaths.size()))];
    }

private:
    static constexpr int kUnreached = -1;
    static constexpr int kLots = 1 << 30;

    void BuildAdjacency() {
        m_adjacent.assign(nodes.size(), {});
        m_incoming.assign(nodes.size(), {});
        for (std::size_t i = 0; i < nodes.size(); ++i)
            for (const T& payload : nodes[i].neighbours) {
                auto found = nodeToGraphNode.find(payload);
                // A neighbour outside the graph is no node: the search has nowhere to go there.
                std::size_t next = found == nodeToGraphNode.end() ? kNone : found->second;
                m_adjacent[i].push_back(next);
                if (next != kNone) m_incoming[next].push_back(i);
            }
        // Two-colour the graph by breadth-first search over its edges both ways; any odd cycle
        // leaves it one colour.
        m_colour.assign(nodes.size(), kUnreached);
        m_twoColoured = true;
        for (std::size_t seed = 0; seed < nodes.size(); ++seed) {
            if (m_colour[seed] != kUnreached) continue;
            m_colour[seed] = 0;
            m_queue.assign(1, seed);
            for (std::size_t head = 0; head < m_queue.size(); ++head) {
                std::size_t node = m_queue[head];
                for (const auto* edges : {&m_adjacent[node], &m_incoming[node]})
                    for (std::size_t next : *edges) {
                        if (next == kNone) continue;
                        if (m_colour[next] == kUnreached) {
                            m_colour[next] = 1 - m_colour[node];
                            m_queue.push_back(next);
                        } else if (m_colour[next] == m_colour[node]) {
                            m_twoColoured = false;
                        }
                    }
            }
        }
    }

    // Steps from every node to the target over nodes off the path (kUnreached where none),
    // and how many such nodes of each colour there are.
    void MeasureFromTarget() {
        m_distance.assign(nodes.size(), kUnreached);
        m_free[0] = m_free[1] = 0;
        m_queue.assign(1, m_target);
        m_distance[m_target] = 0;
        for (std::size_t head = 0; head < m_queue.size(); ++head) {
            std::size_t node = m_queue[head];
            ++m_free[m_twoColoured ? m_colour[node] : 0];
            for (std::size_t previous : m_incoming[node]) {
                if (m_onPath[previous] || m_distance[previous] != kUnreached) continue;
                m_distance[previous] = m_distance[node] + 1;
                m_queue.push_back(previous);
            }
        }
    }

    // Can `node`, with `depth` steps left, still end a simple path on the target?
    bool CanReachTarget(int depth, std::size_t node) {
        if (m_onPath[m_target]) return false;  // passed through: it cannot end there
        // First the distances of the whole graph, which cost nothing to look up.
        int straight = m_straightDistance[node];
        if (straight == kUnreached || straight > depth) return false;
        if (m_twoColoured && (depth - straight) % 2 != 0) return false;
        // A short path seldom walls anything off: measuring around it would cost more than it
        // saves.
        if (3 * static_cast<int>(m_path.size()) + 3 * (depth + 1) < static_cast<int>(nodes.size()))
            return true;
        MeasureFromTarget();  // around the path as it stands now
        int distance = m_distance[node];
        if (distance == kUnreached || distance > depth) return false;
        // The rest of the path alternates colours from `node` (one colour where the graph has
        // odd cycles) and needs that many free nodes of each; the others are left out.
        int spare[2];
        if (m_twoColoured) {
            int own = m_colour[node];
            spare[own] = m_free[own] - (depth + 2) / 2;
            spare[1 - own] = m_free[1 - own] - (depth + 1) / 2;
        } else {
            spare[0] = m_free[0] - (depth + 1);
            spare[1] = kLots;
        }
        if (spare[0] < 0 || spare[1] < 0) return false;
        if (!LeftOutFits(node, spare)) return false;
        return NoDeadEnds(node, spare);
    }

    int ColourOf(std::size_t v) const { return m_twoColoured ? m_colour[v] : 0; }

    // Free nodes the path can never take must all be left out, and there are only so many to
    // spare. A room that a single node cuts off from both `node` and the target cannot be
    // entered and left again; numbering the free nodes depth first from the target (Tarjan's
    // low points) finds every such room.
    bool LeftOutFits(std::size_t node, const int spare[2]) {
        m_order.assign(nodes.size(), 0);
        m_low.assign(nodes.size(), 0);
        m_holdsNode.assign(nodes.size(), false);
        m_cutOff.assign(nodes.size(), false);
        m_dfsOrder.clear();
        m_time = 0;
        Explore(m_target, node);
        int leftOut[2] = {0, 0};
        for (std::size_t v : m_dfsOrder)
            if (m_cutOff[v] && ++leftOut[ColourOf(v)] > spare[ColourOf(v)]) return false;
        return true;
    }

    void Explore(std::size_t v, std::size_t node) {
        m_order[v] = m_low[v] = ++m_time;
        m_dfsOrder.push_back(v);
        m_holdsNode[v] = v == node;
        for (std::size_t child : Sides(v)) {
            if (m_order[child] != 0) {
                m_low[v] = std::min(m_low[v], m_order[child]);
                continue;
            }
            std::size_t first = m_dfsOrder.size();
            Explore(child, node);
            m_low[v] = std::min(m_low[v], m_low[child]);
            m_holdsNode[v] = m_holdsNode[v] || m_holdsNode[child];
            // Everything below `child` hangs on `v` alone; without `node` the path never goes in.
            if (m_low[child] >= m_order[v] && !m_holdsNode[child])
                for (std::size_t i = first; i < m_dfsOrder.size(); ++i)
                    m_cutOff[m_dfsOrder[i]] = true;
        }
    }

    // The free nodes beside `v`, either way along an edge.
    std::vector<std::size_t> Sides(std::size_t v) const {
        std::vector<std::size_t> sides;
        for (const auto* edges : {&m_adjacent[v], &m_incoming[v]})
            for (std::size_t u : *edges)
                if (u != kNone && m_distance[u] != kUnreached &&
                    std::find(sides.begin(), sides.end(), u) == sides.end())
                    sides.push_back(u);
        return sides;
    }

    // Inside the path a node sits between two others: one with fewer than two usable sides
    // can only be left out. Where a colour has nothing to spare, each of its nodes is on the
    // path, and one with just two sides takes both, which neither may have more of than it
    // holds (two inside the path, one at either end).
    bool NoDeadEnds(std::size_t node, const int spare[2]) {
        m_forced.assign(nodes.size(), 0);
        int leftOut[2] = {0, 0};
        for (std::size_t v : m_dfsOrder)
            if (m_cutOff[v]) ++leftOut[ColourOf(v)];
        for (std::size_t v : m_dfsOrder) {
            if (v == node || v == m_target || m_cutOff[v]) continue;
            std::size_t sides[2] = {kNone, kNone};
            int count = 0;
            bool in = false, out = false;
            for (std::size_t u : Sides(v)) {
                if (m_cutOff[u]) continue;
                if (count < 2) sides[count] = u;
                ++count;
            }
            for (std::size_t u : m_adjacent[v])
                out =
                    out || (u != kNone && u != node && m_distance[u] != kUnreached && !m_cutOff[u]);
            for (std::size_t u : m_incoming[v])
                in = in || (m_distance[u] != kUnreached && !m_cutOff[u]);
            int colour = ColourOf(v);
            if (count < 2 || !in || !out) {
                if (++leftOut[colour] > spare[colour]) return false;
                continue;
            }
            if (count == 2 && spare[colour] == 0)
                for (std::size_t u : sides) {
                    int holds = u == node || u == m_target ? 1 : 2;
                    if (++m_forced[u] > holds) return false;
                }
        }
        return true;
    }

    void Search(int depth, std::size_t node) {
        if (node == kNone || (firstOnly && !validPaths.empty())) return;
        if (depth == 0) {
            if (node == m_target) {
                validPaths.push_back(m_path);
                validPaths.back().push_back(nodes[node].node);
            }
            return;
        }
        if (prune && !CanReachTarget(depth, node)) return;
        m_path.push_back(nodes[node].node);
        m_onPath[node] = true;
        for (std::size_t next : m_adjacent[node])
            if (next == kNone || !m_onPath[next]) Search(depth - 1, next);
        m_onPath[node] = false;
        m_path.pop_back();
    }

    static constexpr std::size_t kNone = static_cast<std::size_t>(-1);

    std::vector<std::vector<std::size_t>> m_adjacent;  // node -> neighbour indices, list order
    std::vector<std::vector<std::size_t>> m_incoming;
    std::vector<int> m_colour;
    bool m_twoColoured = true;
    std::size_t m_target = 0;
    std::vector<bool> m_onPath;
    std::vector<T> m_path;
    std::vector<int> m_distance;
    std::vector<int> m_straightDistance;  // to the target, with no path drawn yet
    std::vector<std::size_t> m_queue;
    int m_free[2] = {0, 0};
    std::vector<int> m_order, m_low;  // depth-first numbers and low points of the free nodes
    std::vector<bool> m_holdsNode;
    std::vector<bool> m_cutOff;  // free nodes in a room the path can never enter
    std::vector<std::size_t> m_dfsOrder;
    int m_time = 0;
    std::vector<int> m_forced;  // path edges each node must take, from its neighbours
};

}  // namespace Orvanta::Ludexa
