/*
 * Removes repeats from the lists of a level in place, keeping the first of each and the order of
 * the rest. KeepFirst does this for all of them, told apart by a key function that turns an entry
 * into a 64-bit number. Where a second list runs parallel to the first, flags of what stayed are
 * passed on to DropAligned. A Dropped counter serves one list and writes its note when its scope
 * ends.
 */
#include "board/level_repeats.h"

#include <cstddef>
#include <cstdint>
#include <unordered_set>
#include <utility>

namespace {

using Int = std::int32_t;

// Counts what one list lost and tells it as one line.
class Dropped {
public:
    Dropped(std::string where, std::vector<std::string>& notes)
        : m_where(std::move(where)), m_notes(notes) {}
    // Writing the note on destruction means that scopes set the order of the notes, and that a
    // counter must be gone before the notes are returned. Hence the extra blocks around counters
    // in DropRepeatedCells.
    ~Dropped() {
        if (m_count == 0) return;
        m_notes.push_back("\"" + m_where + "\": dropped " + std::to_string(m_count) +
                          (m_count == 1 ? " repeat" : " repeats") + " (the first at index " +
                          std::to_string(m_firstIndex) + ")");
    }
    Dropped(const Dropped&) = delete;
    Dropped& operator=(const Dropped&) = delete;

    void Add(std::size_t index) {
        if (m_count++ == 0) m_firstIndex = index;
    }

private:
    std::string m_where;
    std::vector<std::string>& m_notes;
    std::size_t m_count = 0;
    std::size_t m_firstIndex = 0;
};

// Keeps the entries whose key was not seen before; `keep` tells which indexes stayed.
template <class Item, class Key>
void KeepFirst(std::vector<Item>& list, Key key, Dropped& dropped, std::vector<bool>* keep) {
    // The set makes the cost grow about linearly with the list, even when it is nothing but
    // repeats.
    std::unordered_set<std::int64_t> seen;
    std::vector<Item> kept;
    kept.reserve(list.size());
    for (std::size_t i = 0; i < list.size(); ++i) {
        // The key is taken before the entry is moved away below. Flags are appended to keep, so it
        // should arrive empty for its indexes to match the list.
        const bool first = seen.insert(key(list[i])).second;
        if (keep) keep->push_back(first);
        if (first)
            kept.push_back(std::move(list[i]));
        else
            dropped.Add(i);
    }
    list = std::move(kept);
}

void DropRepeatedIds(std::vector<Int>& ids, const std::string& where,
                     std::vector<std::string>& notes, std::vector<bool>* keep = nullptr) {
    Dropped dropped(where, notes);
    KeepFirst(
        ids, [](Int id) { return std::int64_t{id}; }, dropped, keep);
}

// Entries of `aligned` whose partner was dropped go too; entries past the end stay.
template <class Item>
void DropAligned(std::vector<Item>& aligned, const std::vector<bool>& keep) {
    // Example: r = {3, 5, 3} gives the flags true, true, false, so rs = {3, 5, 8} becomes {3, 5}.
    std::vector<Item> kept;
    for (std::size_t k = 0; k < aligned.size(); ++k)
        if (k >= keep.size() || keep[k]) kept.push_back(aligned[k]);
    aligned = std::move(kept);
}

// Repeated pairs of a flattened list; an odd last cell stays. `keep` has one entry per pair.
void DropRepeatedPairs(std::vector<Int>& ids, const std::string& where,
                       std::vector<std::string>& notes, std::vector<bool>& keep) {
    std::vector<std::pair<Int, Int>> pairs;
    for (std::size_t i = 0; i + 1 < ids.size(); i += 2) pairs.emplace_back(ids[i], ids[i + 1]);
    {
        Dropped dropped(where, notes);
        KeepFirst(
            pairs,
            [](const std::pair<Int, Int>& pair) {
                // Puts the first id in the high half and the second in the low half, so (2, 3) and
                // (3, 2) differ. Without the unsigned cast a negative second id would spread its
                // sign over the high half, and (1, -1) would get the same key as (-1, -1).
                return std::int64_t{pair.first} << 32 | static_cast<std::uint32_t>(pair.second);
            },
            dropped, &keep);
    }
    std::vector<Int> flat;
    for (const auto& [master, slave] : pairs) flat.insert(flat.end(), {master, slave});
    // Read from the old list before it is replaced; the odd cell is not compared with anything.
    if (ids.size() % 2 == 1) flat.push_back(ids.back());
    ids = std::move(flat);
}

}  // namespace

std::vector<std::string> DropRepeatedCells(PuzzleLevel& level) {
    std::vector<std::string> notes;
    std::vector<bool> keptRoads;
    DropRepeatedIds(level.r, "r", notes, &keptRoads);
    // rs is filtered by the flags of r, not by its own values, so equal entries in rs may remain.
    DropAligned(level.rs, keptRoads);
    DropRepeatedIds(level.rt, "rt", notes);
    DropRepeatedIds(level.rn, "rn", notes);
    {
        Dropped dropped("mt", notes);
        KeepFirst(
            level.mt, [](const MoveTypeData& record) { return std::int64_t{record.t}; }, dropped,
            nullptr);
    }
    {
        Dropped dropped("l", notes);
        // Records with the same locking tile are not merged: the later one goes with its whole
        // list of locked cells.
        KeepFirst(
            level.l, [](const LockBlockData& record) { return std::int64_t{record.m}; }, dropped,
            nullptr);
    }
    // Runs after records were dropped, so the index in these notes counts the locks that stayed.
    for (std::size_t i = 0; i < level.l.size(); ++i)
        DropRepeatedIds(level.l[i].s, "l[" + std::to_string(i) + "].s", notes);
    DropRepeatedIds(level.h, "h", notes);
    // Repeats are looked for within one list at a time; a cell shared by two paths, or by s and f
    // of one path, stays in both.
    for (std::size_t i = 0; i < level.s.size(); ++i) {
        const std::string path = "s[" + std::to_string(i) + "]";
        DropRepeatedIds(level.s[i].s, path + ".s", notes);
        DropRepeatedIds(level.s[i].f, path + ".f", notes);
        DropRepeatedIds(level.s[i].r, path + ".r", notes);
    }
    DropRepeatedIds(level.u, "u", notes);
    std::vector<bool> keptPrerequisites;
    DropRepeatedPairs(level.p, "p", notes, keptPrerequisites);
    std::vector<bool> keptMirrors;
    DropRepeatedPairs(level.m, "m", notes, keptMirrors);
    DropAligned(level.t, keptMirrors);
    return notes;
}
