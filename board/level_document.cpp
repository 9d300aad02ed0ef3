/*
 * Translates levels between JSON text and PuzzleLevel and refuses input of a wrong type or beyond
 * a limit. Text passes a size and NUL test, then a depth limit during the parse, then type and
 * range checks for each known member, and last the removal of repeated cells. Refusals are thrown
 * as LevelDocumentError, and those about a member name its place. The path and mirror checks at
 * the end are not part of parsing; a caller runs them on a finished level.
 */
#include "board/level_document.h"

#include <limits>
#include <set>

#include "board/level_repeats.h"

namespace {

using Json = nlohmann::json;
using OrderedJson = nlohmann::ordered_json;
using Int = std::int32_t;

constexpr std::size_t kMaxMessageLength = 300;

// Messages go to logs and terminals: one line, no control characters, bounded length.
std::string OneLine(std::string text) {
    // The cast matters where char is signed: UTF-8 bytes from 0x80 up would be negative there and
    // count as control characters.
    for (char& ch : text)
        if (static_cast<unsigned char>(ch) < 0x20 || ch == 0x7f) ch = '?';
    // The limit counts bytes and leaves out the three dots, so the longest result has 303.
    if (text.size() > kMaxMessageLength) text = text.substr(0, kMaxMessageLength) + "...";
    return text;
}

[[noreturn]] void Fail(const std::string& where, const std::string& what) {
    throw LevelDocumentError(OneLine("\"" + where + "\": " + what));
}

// The root's name is empty, so its members get no leading dot: the color of the third path is
// reported as s[2].c.
std::string Child(const std::string& parent, std::string_view key) {
    return parent.empty() ? std::string(key) : parent + "." + std::string(key);
}

std::string Item(const std::string& list, std::size_t index) {
    return list + "[" + std::to_string(index) + "]";
}

// Only a number is shown with its value, which is short; other values are named by type, so their
// content stays out of the message.
std::string Found(const Json& value) {
    if (value.is_number()) return "number " + value.dump();
    return value.type_name();
}

Int ReadInt(const Json& value, const std::string& where,
            std::int64_t min = std::numeric_limits<Int>::min(),
            std::int64_t max = std::numeric_limits<Int>::max()) {
    auto range = [&] { return " from " + std::to_string(min) + " to " + std::to_string(max); };
    // The JSON library stores 3.0 and 1e2 as floating point, so they are refused even though they
    // are whole.
    if (!value.is_number_integer()) Fail(where, "expected an integer, found " + Found(value));
    // A value above 2^63 - 1 would turn negative in the signed read below: 18446744073709551615
    // would become -1 and pass the default range.
    bool beyondSigned = value.is_number_unsigned() &&
                        value.get<std::uint64_t>() > std::numeric_limits<std::int64_t>::max();
    if (beyondSigned || value.get<std::int64_t>() < min || value.get<std::int64_t>() > max)
        Fail(where, "expected an integer" + range() + ", found " + Found(value));
    return static_cast<Int>(value.get<std::int64_t>());
}

// Indexes into color lists: the upper bound is scene data, checked where the list is known.
Int ReadIndex(const Json& value, const std::string& where) {
    return ReadInt(value, where, 0);
}

template <class Enum>
Enum ReadEnum(const Json& value, const std::string& where) {
    // Any 32-bit number passes, so the result may match no enum member. Code that uses it needs a
    // fallback, such as the plain rule in EvaluatorRegistry.
    return static_cast<Enum>(ReadInt(value, where));
}

void RequireObject(const Json& value, const std::string& where) {
    if (!value.is_object()) Fail(where, "expected an object, found " + Found(value));
}

template <class ItemReader>
auto ReadList(const Json& value, const std::string& where, ItemReader read) {
    if (!value.is_array()) Fail(where, "expected a list, found " + Found(value));
    // Tested before reserve, so an overlong list costs no second allocation.
    if (value.size() > kMaxListLength)
        Fail(where, "list of " + std::to_string(value.size()) + " entries exceeds the limit of " +
                        std::to_string(kMaxListLength));
    // The call inside decltype is not run; it only supplies the item type.
    std::vector<decltype(read(value, where))> list;
    list.reserve(value.size());
    for (std::size_t i = 0; i < value.size(); ++i) list.push_back(read(value[i], Item(where, i)));
    return list;
}

// Negative ids pass, because the lists of a path use -1 for an entry without a cell. Whether an id
// lies on the grid is not tested here.
Int ReadId(const Json& value, const std::string& where) {
    return ReadInt(value, where);
}

// A reach of 0 is accepted, and the upper limit is the one for a grid side.
Int ReadMaxMove(const Json& value, const std::string& where) {
    return ReadInt(value, where, 0, kMaxGridSide);
}

// Fixes the item reader at compile time, which gives a list reader the same two parameters as a
// reader of single values. Read can then take either kind, and item readers can themselves be
// templates, as for "t".
template <auto ReadItem>
auto ReadListOf(const Json& value, const std::string& where) {
    return ReadList(value, where, ReadItem);
}

const auto ReadIds = ReadListOf<ReadId>;

std::optional<std::string> ReadText(const Json& value, const std::string& where) {
    if (!value.is_string()) Fail(where, "expected a string, found " + Found(value));
    return value.get<std::string>();
}

// Reads the member `key` into `target` unless it is absent or null.
template <class Target, class Reader>
void Read(const Json& object, const std::string& parent, std::string_view key, Target& target,
          Reader read) {
    auto it = object.find(key);
    if (it == object.end() || it->is_null()) return;
    target = read(*it, Child(parent, key));
}

GridDimensions ReadGrid(const Json& value, const std::string& where) {
    RequireObject(value, where);
    // Starting from the default grid lets a document give one side and leave out the other.
    GridDimensions grid = PuzzleLevel{}.d;
    // A side is at least 1 because the grid math divides by the column count.
    auto side = [](const Json& v, const std::string& w) { return ReadInt(v, w, 1, kMaxGridSide); };
    Read(value, where, "x", grid.x, side);
    Read(value, where, "y", grid.y, side);
    return grid;
}

MoveTypeData ReadMoveType(const Json& value, const std::string& where) {
    RequireObject(value, where);
    MoveTypeData record;
    Read(value, where, "t", record.t, ReadId);
    Read(value, where, "m", record.m, ReadId);
    return record;
}

LockBlockData ReadLock(const Json& value, const std::string& where) {
    RequireObject(value, where);
    LockBlockData record;
    Read(value, where, "m", record.m, ReadId);
    Read(value, where, "s", record.s, ReadIds);
    Read(value, where, "c", record.c, ReadIndex);
    return record;
}

StartBlockData ReadStartBlock(const Json& value, const std::string& where) {
    RequireObject(value, where);
    StartBlockData record;
    Read(value, where, "s", record.s, ReadIds);
    Read(value, where, "f", record.f, ReadIds);
    Read(value, where, "c", record.c, ReadIndex);
    Read(value, where, "r", record.r, ReadIds);
    return record;
}

// Refuses deep nesting while parsing, before the tree is built, wherever it occurs.
bool LimitDepth(int depth, Json::parse_event_t, Json&) {
    // Throwing stops the parse at once; returning false would only discard the element and read
    // on.
    if (depth > kMaxDocumentDepth)
        throw LevelDocumentError("the document nests deeper than " +
                                 std::to_string(kMaxDocumentDepth) + " levels");
    return true;
}

std::string ParserMessage(const Json::exception& error) {
    std::string text = error.what();
    // The library puts an identifier in square brackets before its text. The cut drops it with the
    // bracket and space that end it, and a message without one is kept whole.
    auto tagEnd = text.find("] ");
    return OneLine(tagEnd == std::string::npos ? text : text.substr(tagEnd + 2));
}

OrderedJson IdsToJson(const std::vector<Int>& ids) {
    return OrderedJson(ids);
}

OrderedJson TextToJson(const std::optional<std::string>& text) {
    // Read skips null like a missing member, so a text written this way comes back as the default.
    return text ? OrderedJson(*text) : OrderedJson(nullptr);
}

template <class Record, class ToJson>
OrderedJson ListToJson(const std::vector<Record>& list, ToJson toJson) {
    // Starting from array() writes an empty list as [], where a default value would be written as
    // null.
    OrderedJson array = OrderedJson::array();
    for (const Record& record : list) array.push_back(toJson(record));
    return array;
}

}  // namespace

PuzzleLevel LevelFromJson(const Json& document, std::vector<std::string>* notes) {
    if (!document.is_object())
        throw LevelDocumentError("the document must be a JSON object, found " + Found(document));
    const std::string root;
    PuzzleLevel level;
    // Keys that are not named here are not looked up, so a document with extra members loads, and
    // saving it again loses them.
    Read(document, root, "g", level.g, ReadEnum<GoalType>);
    Read(document, root, "f", level.f, ReadEnum<FinishType>);
    Read(document, root, "c", level.c, ReadEnum<ColorType>);
    Read(document, root, "d", level.d, ReadGrid);
    Read(document, root, "r", level.r, ReadIds);
    Read(document, root, "rt", level.rt, ReadIds);
    Read(document, root, "rn", level.rn, ReadIds);
    Read(document, root, "mm", level.mm, ReadMaxMove);
    Read(document, root, "mt", level.mt, ReadListOf<ReadMoveType>);
    Read(document, root, "rs", level.rs, ReadIds);
    Read(document, root, "l", level.l, ReadListOf<ReadLock>);
    Read(document, root, "h", level.h, ReadIds);
    Read(document, root, "s", level.s, ReadListOf<ReadStartBlock>);
    Read(document, root, "u", level.u, ReadIds);
    Read(document, root, "p", level.p, ReadIds);
    Read(document, root, "m", level.m, ReadIds);
    Read(document, root, "t", level.t, ReadListOf<ReadEnum<MirrorMovement>>);
    Read(document, root, "a", level.a, ReadText);
    Read(document, root, "n", level.n, ReadText);
    // Runs once all lists are in. Its notes are added behind those the caller already has, and
    // with a null pointer they are lost while the level is still returned.
    std::vector<std::string> dropped = DropRepeatedCells(level);
    if (notes) notes->insert(notes->end(), dropped.begin(), dropped.end());
    return level;
}

PuzzleLevel ParseLevelDocument(std::string_view text, std::vector<std::string>* notes) {
    // Comes first, so an oversized text is neither scanned nor parsed.
    if (text.size() > kMaxDocumentBytes)
        throw LevelDocumentError("the document has " + std::to_string(text.size()) +
                                 " bytes, more than the limit of " +
                                 std::to_string(kMaxDocumentBytes));
    // The JSON reader takes a NUL byte for the end of its input and would pass whatever follows.
    if (std::size_t nul = text.find('\0'); nul != std::string_view::npos)
        throw LevelDocumentError("the document holds a NUL byte at byte " + std::to_string(nul));
    Json document;
    try {
        document = Json::parse(text, LimitDepth);
    } catch (const Json::exception& error) {
        // Rethrown as the document error, so callers need not know the JSON library's exception
        // types.
        throw LevelDocumentError(ParserMessage(error));
    }
    return LevelFromJson(document, notes);
}

OrderedJson LevelToJson(const PuzzleLevel& level) {
    // One generic lambda serves the different enum types, here and for the items of "t". The
    // 32-bit result is within the range ReadInt accepts.
    auto integer = [](auto value) { return static_cast<Int>(value); };
    // This JSON type keeps insertion order, so the order of the lines below is the order of the
    // members in the written text.
    OrderedJson document = OrderedJson::object();
    document["g"] = integer(level.g);
    document["f"] = integer(level.f);
    document["c"] = integer(level.c);
    // The library turns a list of pairs that start with a string into an object, here and in the
    // records below.
    document["d"] = {{"x", level.d.x}, {"y", level.d.y}};
    document["r"] = IdsToJson(level.r);
    document["rt"] = IdsToJson(level.rt);
    document["rn"] = IdsToJson(level.rn);
    document["mm"] = level.mm;
    document["mt"] = ListToJson(level.mt, [](const MoveTypeData& record) {
        return OrderedJson{{"t", record.t}, {"m", record.m}};
    });
    document["rs"] = IdsToJson(level.rs);
    document["l"] = ListToJson(level.l, [](const LockBlockData& record) {
        return OrderedJson{{"m", record.m}, {"s", IdsToJson(record.s)}, {"c", record.c}};
    });
    document["h"] = IdsToJson(level.h);
    document["s"] = ListToJson(level.s, [](const StartBlockData& record) {
        return OrderedJson{{"s", IdsToJson(record.s)},
                           {"f", IdsToJson(record.f)},
                           {"c", record.c},
                           {"r", IdsToJson(record.r)}};
    });
    document["u"] = IdsToJson(level.u);
    document["p"] = IdsToJson(level.p);
    document["m"] = IdsToJson(level.m);
    document["t"] = ListToJson(level.t, integer);
    document["a"] = TextToJson(level.a);
    document["n"] = TextToJson(level.n);
    return document;
}

// An indent of -1 puts the whole document on one line. The parser refuses broken UTF-8, so the
// replacement also keeps the written text readable for ParseLevelDocument.
std::string WriteLevelDocument(const PuzzleLevel& level) {
    // Names typed by players may hold broken UTF-8; write a replacement character rather than
    // failing the save.
    return LevelToJson(level).dump(-1, ' ', false, OrderedJson::error_handler_t::replace);
}

// Finds a repeated cell by comparing the number of listed cells with the number of distinct ones.
// With u = {5} and a path from 5 to 9, three cells are listed but the set holds two, so the level
// is refused.
void CheckPathCells(const PuzzleLevel& level, std::size_t paletteSize) {
    std::set<std::int32_t> cells(level.u.begin(), level.u.end());
    std::size_t count = level.u.size();
    for (std::size_t i = 0; i < level.s.size(); ++i) {
        const StartBlockData& path = level.s[i];
        const std::string name = "path " + std::to_string(i);
        if (path.s.empty() || path.f.empty())
            throw LevelDocumentError(name + " has no start or no finish");
        // ReadIndex already refuses negative colors, but a level that was not parsed from a
        // document can still hold one. The upper bound can be tested only here, where the palette
        // size is known.
        if (path.c < 0 || static_cast<std::size_t>(path.c) >= paletteSize)
            throw LevelDocumentError(name + " has color " + std::to_string(path.c) +
                                     ", outside the palette of " + std::to_string(paletteSize));
        for (const auto* ids : {&path.s, &path.f, &path.r})
            for (std::int32_t id : *ids)
                if (id != -1) {
                    // Entries of -1 enter neither the set nor the count, so several of them are no
                    // repeat.
                    cells.insert(id);
                    ++count;
                }
    }
    // Compared after the last path, which also catches a cell shared by two paths. The totals do
    // not tell which cell it was, so the message names none.
    if (cells.size() != count) throw LevelDocumentError("a start/finish cell is used twice");
}

void CheckMirrorKinds(const PuzzleLevel& level) {
    // Two entries of "m" make a pair, so five entries count as two pairs and need two kinds. More
    // kinds than pairs are accepted.
    const std::size_t mirrorPairs = level.m.size() / 2;
    if (level.t.size() < mirrorPairs)
        throw LevelDocumentError("\"t\" has " + std::to_string(level.t.size()) + " kinds for " +
                                 std::to_string(mirrorPairs) + " mirror pairs");
}
