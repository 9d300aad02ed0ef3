/*
 * Turns the text of a prop set into placements in file order, or throws PropSetError. The outer
 * shape is checked first and then the entries one by one, so the first bad entry ends the parse
 * and no partial list is returned. Entry numbers in the messages start at 0.
 */
#include "board/prop_set.h"

#include <cmath>
#include <limits>

#include <nlohmann/json.hpp>

namespace {

using nlohmann::json;

float Coordinate(const json& entry, const char* key, std::size_t index, bool required) {
    auto it = entry.find(key);
    if (it == entry.end()) {
        // Only an absent key gets the default; an optional key that is present but null still
        // fails the number test.
        if (!required) return 0;
        throw PropSetError("prop " + std::to_string(index) + ": \"" + key + "\" is missing");
    }
    // Finite as a float too: 1e39 is a fine double but an infinite position.
    if (!it->is_number() || !std::isfinite(it->get<double>()) ||
        std::fabs(it->get<double>()) > std::numeric_limits<float>::max())
        throw PropSetError("prop " + std::to_string(index) + ": \"" + key +
                           "\" is not a finite number");
    return static_cast<float>(it->get<double>());
}

PropPlacement ReadEntry(const json& entry, std::size_t index) {
    if (!entry.is_object()) throw PropSetError("prop " + std::to_string(index) + " is no object");
    auto name = entry.find("t");
    if (name == entry.end() || !name->is_string() || name->get<std::string>().empty())
        throw PropSetError("prop " + std::to_string(index) + ": \"t\" names no template");
    // Braced initialisers run left to right, so an entry lacking both x and z is reported for x.
    return {name->get<std::string>(), Coordinate(entry, "x", index, true),
            Coordinate(entry, "z", index, true), Coordinate(entry, "r", index, false)};
}

}  // namespace

std::vector<PropPlacement> ParsePropSet(std::string_view text) {
    // With exceptions turned off the parser returns a discarded value for bad text, which becomes
    // a PropSetError here.
    json document = json::parse(text, nullptr, false);
    if (document.is_discarded()) throw PropSetError("not a JSON document");
    if (!document.is_object()) throw PropSetError("the document is no object");
    auto props = document.find("props");
    if (props == document.end() || !props->is_array())
        throw PropSetError("\"props\" is missing or no list");

    std::vector<PropPlacement> placements;
    placements.reserve(props->size());
    for (std::size_t i = 0; i < props->size(); ++i) placements.push_back(ReadEntry((*props)[i], i));
    return placements;
}
