/*
 * Checks a search for a route with an exact number of nodes from the start to the finish of a
 * graph. Small graphs of strings pin down exact answers, while seeded grids of ints compare the
 * search with pruning on and with pruning off. A GraphPath takes the node list and a flag for
 * collecting every valid route; ComputePath then returns one route, or an empty one when none
 * fits, and validPaths is read after that call. The grids come from a generator with its own seed,
 * so the same seed rebuilds the same graph.
 */
#include "paths/graph_path.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/random.h"

using Orvanta::Ludexa::GraphNode;
using Orvanta::Ludexa::GraphNodeType;
using Orvanta::Ludexa::GraphPath;

namespace {

using Node = GraphNode<std::string>;
using Path = std::vector<std::string>;

// Links go one way: a node lists its own neighbours by name, and nothing adds the way back. A
// two-way link therefore has to be named at both ends, as the graphs below do.
Node Make(std::string name, std::vector<std::string> neighbours,
          GraphNodeType type = GraphNodeType::Path) {
    Node node(std::move(name), type);
    node.neighbours = std::move(neighbours);
    return node;
}

// S - a - b - F
std::vector<Node> Line() {
    return {Make("S", {"a"}, GraphNodeType::Start), Make("a", {"S", "b"}), Make("b", {"a", "F"}),
            Make("F", {"b"}, GraphNodeType::Finish)};
}

// S links to a and b, both link to F.
std::vector<Node> Square() {
    return {Make("S", {"a", "b"}, GraphNodeType::Start), Make("a", {"S", "F"}),
            Make("b", {"S", "F"}), Make("F", {"a", "b"}, GraphNodeType::Finish)};
}

// A grid with some cells left out (seeded), one start in the bottom row and one finish in the
// top row, neighbours in a fixed order.
std::vector<GraphNode<int>> Grid(int width, int height, std::uint64_t seed) {
    // All draws come from this one generator in a fixed order: the holes, then the start, then the
    // finish. Changing that order changes the grid that belongs to a seed.
    engine::Random draw(seed);
    std::vector<bool> hole(width * height);
    for (int i = 0; i < width * height; ++i) hole[i] = draw.Next(6) == 0;
    int start = draw.Next(width), finish = (height - 1) * width + draw.Next(width);
    // Either end may have been drawn as a hole. Both are filled again, because the search needs a
    // start and a finish.
    hole[start] = hole[finish] = false;
    std::vector<GraphNode<int>> nodes;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            // Ids count along a row and then upwards: with a width of 5, the cell x = 2, y = 3 has
            // id 17. Holes leave gaps, so an id is not an index into the returned list.
            int id = x + y * width;
            if (hole[id]) continue;
            GraphNodeType type = id == start    ? GraphNodeType::Start
                                 : id == finish ? GraphNodeType::Finish
                                                : GraphNodeType::Path;
            GraphNode<int> node(id, type);
            const int dx[] = {1, 0, -1, 0}, dy[] = {0, 1, 0, -1};
            for (int d = 0; d < 4; ++d) {
                int nx = x + dx[d], ny = y + dy[d];
                // The range tests must come before the hole lookup, which would otherwise read
                // outside the vector. The test on nx also stops a row from wrapping: with a width
                // of 5, stepping right from x = 4, y = 0 would give id 5, the first cell of the
                // next row.
                if (nx >= 0 && ny >= 0 && nx < width && ny < height && !hole[nx + ny * width])
                    node.neighbours.push_back(nx + ny * width);
            }
            nodes.push_back(node);
        }
    return nodes;
}

}  // namespace

TEST(GraphPath, FindsExactlyTheLengthAsked) {
    struct Case {
        std::vector<Node> graph;
        // Counted in nodes, not links: S, a, b, F is a length of 4.
        int length;
        Path expected;
    };
    const Case cases[] = {
        {Line(), 4, {"S", "a", "b", "F"}},
        {Line(), 3, {}},  // too short to get there
        {Line(), 5, {}},  // no node may repeat
        {Line(), 1, {}},  // the start is not the finish
        {{Make("S", {"a"}, GraphNodeType::Start), Make("a", {"S"}),
          Make("F", {}, GraphNodeType::Finish)},
         2,
         {}},  // not joined at all
    };
    for (const Case& c : cases) {
        for (bool prune : {true, false}) {
            GraphPath<std::string> search(c.graph, false);
            search.prune = prune;
            EXPECT_EQ(search.ComputePath(c.length), c.expected) << c.length;
        }
    }
}

TEST(GraphPath, AllValidPathsAreCollectedAndOneIsDrawn) {
    GraphPath<std::string> search(Square(), true);
    Path path = search.ComputePath(3);
    EXPECT_TRUE(path == Path({"S", "a", "F"}) || path == Path({"S", "b", "F"}));
    // The order of the collected routes is checked too: the one through a comes first, as S names
    // a before b.
    EXPECT_EQ(search.validPaths, (std::vector<Path>{{"S", "a", "F"}, {"S", "b", "F"}}));
    EXPECT_EQ(search.start->node, "S");
    EXPECT_EQ(search.target->node, "F");
}

TEST(GraphPath, TheTargetPassedThroughEarlierCannotEndThePath) {
    // S - F - a - b - S: four nodes from S end on F only straight after S or the long way round.
    std::vector<Node> ring = {Make("S", {"F", "b"}, GraphNodeType::Start),
                              Make("F", {"S", "a"}, GraphNodeType::Finish), Make("a", {"F", "b"}),
                              Make("b", {"a", "S"})};
    GraphPath<std::string> search(ring, true);
    // Going S, F, a, b uses up the four nodes and ends on b, and F may not be entered again. The
    // other way round is the one that ends on F.
    EXPECT_EQ(search.ComputePath(4), Path({"S", "b", "a", "F"}));
    EXPECT_EQ(search.validPaths.size(), 1u);
}

TEST(GraphPath, PruningNeverChangesWhatTheSearchFinds) {
    int withPath = 0, without = 0;
    for (std::uint64_t seed = 1; seed <= 64; ++seed) {
        for (bool all : {false, true}) {
            // Runs from 5 to 20: seed 16 gives 5 and seed 15 gives 20, the cell count of a 5 by 4
            // grid. The 64 seeds use each length four times.
            int length = 5 + static_cast<int>(seed % 16);  // up to every node of the grid
            std::vector<std::vector<int>> results;
            std::vector<std::vector<std::vector<int>>> found;
            for (bool prune : {true, false}) {
                // Set again before each of the two runs, so that random choices in both start from
                // the same state. Without it the runs could return different routes that are
                // equally valid.
                engine::Random::SetGlobalSeed(seed);
                GraphPath<int> search(Grid(5, 4, seed), all);
                search.prune = prune;
                results.push_back(search.ComputePath(length));
                found.push_back(search.validPaths);
            }
            // Cleared before the next round and before other tests, which would otherwise inherit
            // the fixed seed.
            engine::Random::ClearGlobalSeed();
            EXPECT_EQ(results[0], results[1]) << "seed " << seed << " length " << length;
            EXPECT_EQ(found[0], found[1]) << "seed " << seed << " length " << length;
            ++(results[0].empty() ? without : withPath);
        }
    }
    EXPECT_GT(withPath, 20);  // the cases hold both outcomes, so the comparison means something
    EXPECT_GT(without, 5);
}

TEST(GraphPath, ShuffleIsAPermutation) {
    GraphPath<std::string> search(Line(), false);
    std::vector<std::string> list = {"a", "b", "c", "d", "e"};
    search.Shuffle(list);
    // Sorting removes the shuffled order, so the comparison fails only if an element was lost,
    // doubled or changed.
    std::sort(list.begin(), list.end());
    EXPECT_EQ(list, (std::vector<std::string>{"a", "b", "c", "d", "e"}));
}

TEST(GraphPath, AGraphWithoutEndsOrALengthBelowOneIsRefused) {
    GraphPath<std::string> noFinish({Make("S", {}, GraphNodeType::Start)}, false);
    EXPECT_THROW(noFinish.ComputePath(1), std::logic_error);
    GraphPath<std::string> line(Line(), false);
    EXPECT_THROW(line.ComputePath(0), std::invalid_argument);
    // This list is refused by the constructor itself, whereas the graph without a finish above can
    // be built and is refused when ComputePath runs.
    EXPECT_THROW(GraphPath<std::string>({Make("S", {}), Make("S", {})}, false),
                 std::invalid_argument);
}
