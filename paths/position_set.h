#pragma once
// Sets of board positions. Positions here are cell centres at height 0, so exact component
// equality is the right key.

#include <algorithm>
#include <cstddef>
#include <unordered_set>
#include <vector>

#include "engine/math.h"

using PositionSet = std::unordered_set<engine::Vec3, engine::Vec3Hash, engine::Vec3ExactEqual>;

// A set that keeps insertion order: checkpoints are passed in the order they were added.
class OrderedPositionSet {
public:
    // False when the position is already in the set.
    bool Add(engine::Vec3 position) {
        if (Contains(position)) return false;
        m_items.push_back(position);
        return true;
    }
    bool Remove(engine::Vec3 position) {
        auto it = Find(position);
        if (it == m_items.end()) return false;
        m_items.erase(it);
        return true;
    }
    bool Contains(engine::Vec3 position) const { return Find(position) != m_items.end(); }
    void clear() { m_items.clear(); }

    std::size_t size() const { return m_items.size(); }
    bool empty() const { return m_items.empty(); }
    std::vector<engine::Vec3>::const_iterator begin() const { return m_items.begin(); }
    std::vector<engine::Vec3>::const_iterator end() const { return m_items.end(); }
    const std::vector<engine::Vec3>& items() const { return m_items; }

private:
    std::vector<engine::Vec3>::const_iterator Find(engine::Vec3 position) const {
        return std::find_if(m_items.begin(), m_items.end(), [&](engine::Vec3 item) {
            return engine::Vec3ExactEqual{}(item, position);
        });
    }

    std::vector<engine::Vec3> m_items;
};
