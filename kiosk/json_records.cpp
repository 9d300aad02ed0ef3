/*
 * Reads message texts into records, reporting failures through Fail as CJsonError. ParseObject,
 * ReadOrigin and ReadText are the steps the record templates build on: parse to an object, take
 * the origin, then look up each property by name. A container made from text holds no record until
 * init() has read the origin and tried the record types in turn; one made from a record has its
 * text and origin at once.
 */
#include "kiosk/json_records.h"

#include <algorithm>
#include <cctype>
#include <utility>

namespace GameController {

namespace {

using tLocation = CJsonBase::tLocation;

constexpr std::array<std::pair<tLocation, std::string_view>, 5> kLocationNames{{
    {tLocation::unknown, "unknown"},
    {tLocation::gamecontroller, "gamecontroller"},
    {tLocation::game, "game"},
    {tLocation::client, "client"},
    {tLocation::last_entry, "last_entry"},
}};

// tolower needs values in the unsigned char range, so the lambda takes its characters as such.
// Texts of different length never match.
bool EqualIgnoringCase(std::string_view a, std::string_view b) {
    return std::ranges::equal(
        a, b, [](unsigned char x, unsigned char y) { return std::tolower(x) == std::tolower(y); });
}

[[noreturn]] void Fail(std::string_view message) {
    throw CJsonError(std::string(kJsonReadPrefix) + ": " + std::string(message));
}

// The value under `name`, exact match first, then without regard to case.
const Json* FindKey(const Json& object, std::string_view name) {
    if (auto it = object.find(name); it != object.end()) return &*it;
    for (auto it = object.begin(); it != object.end(); ++it)
        if (EqualIgnoringCase(it.key(), name)) return &*it;
    return nullptr;
}

}  // namespace

std::string_view LocationName(tLocation location) {
    for (const auto& [value, name] : kLocationNames)
        if (value == location) return name;
    return "unknown";
}

namespace detail {

Json ParseObject(std::string_view text) {
    Json json;
    try {
        json = Json::parse(text);
    } catch (const Json::exception& error) {
        Fail(error.what());
    }
    // Valid JSON that is an array, a number or null also stops here, so the key lookups work on
    // objects only.
    if (!json.is_object()) Fail("a message is a JSON object, not " + std::string(json.type_name()));
    return json;
}

// A missing key gives none, but a null origin fails because it is not a string.
std::optional<tLocation> ReadOrigin(const Json& object) {
    const Json* value = FindKey(object, "origin");
    if (!value) return std::nullopt;
    if (!value->is_string()) Fail("origin is no location name");
    const std::string& name = value->get_ref<const std::string&>();
    for (const auto& [location, known] : kLocationNames)
        if (known == name) return location;
    // "Game" misses the exact pass above and is found here as game.
    for (const auto& [location, known] : kLocationNames)
        if (EqualIgnoringCase(known, name)) return location;
    Fail("origin '" + name + "' names no location");
}

// A bare 12 reads as "12" and true as "true"; an array or object fails.
Text ReadText(const Json& object, std::string_view name) {
    const Json* value = FindKey(object, name);
    if (!value || value->is_null()) return std::nullopt;
    if (value->is_string()) return value->get<std::string>();
    // Hosts may write numbers and flags bare; they read as their text.
    if (value->is_primitive()) return value->dump();
    Fail("property '" + std::string(name) + "' is no text");
}

}  // namespace detail

Json CJsonBase::toJson() const {
    Json json = Json::object();
    json["origin"] = LocationName(origin);
    return json;
}

CJsonBase CJsonBase::getBase(std::string_view pJson) {
    return CJsonBase(detail::ReadOrigin(detail::ParseObject(pJson)).value_or(tLocation::unknown));
}

bool CJsonHelper::getBool(const Text& pFlag) {
    if (!pFlag || pFlag->empty()) return false;
    return EqualIgnoringCase(*pFlag, "true") || EqualIgnoringCase(*pFlag, "on") || *pFlag == "1";
}

// mJsonStringOriginal is declared before mJsonString, so it is copied before the text is moved
// away; that order of members must stay. The origin is unknown until init().
CJsonContainer::CJsonContainer(tMode pMode, tLocation pDestination, std::string pJsonString)
    : mJsonStringOriginal(pJsonString),
      mMode(pMode),
      mDestination(pDestination),
      mDate(std::chrono::system_clock::now()),
      mJsonString(std::move(pJsonString)) {}

// The record must not be null. Its text is written once here, so later changes to the record do
// not reach String().
CJsonContainer::CJsonContainer(tMode pMode, tLocation pDestination,
                               std::shared_ptr<CJsonBase> pJson)
    : mMode(pMode),
      mOrigin(pJson->origin),
      mDestination(pDestination),
      mDate(std::chrono::system_clock::now()),
      mJsonString(pJson->toJsonString()),
      mJson(std::move(pJson)) {}

namespace {

// A record that does not fit leaves `into` alone. A read error is not caught, so it ends the whole
// search instead of moving on to the next type.
template <class R>
bool TryRecord(std::string_view text, std::shared_ptr<CJsonBase>& into) {
    std::optional<R> record = R::get(text);
    if (!record) return false;
    into = std::make_shared<R>(std::move(*record));
    return true;
}

// In this order: the first record that fits wins, so a command carrying a user id, a score and
// a game counts as a finished game, and an animation as plain XML.
template <class... R>
bool Recognise(std::string_view text, std::shared_ptr<CJsonBase>& into) {
    return (TryRecord<R>(text, into) || ...);
}

}  // namespace

bool CJsonContainer::init() {
    // A text without an origin key leaves mOrigin unknown, while the record keeps its own default,
    // such as client for CJsonCommand.
    mOrigin = CJsonBase::getBase(mJsonString).origin;
    if (!Recognise<CJsonXml, CJsonDisplayLivecam, CJsonKinectMouse, CJsonGameFinished, CJsonCommand,
                   CJsonConnect, CJsonConnectGame, CJsonPing, CJsonMedia>(mJsonString, mJson))
        Fail("no json schema found");
    return true;
}

std::string CJsonContainer::getTypeString() const {
    auto party = [](tLocation location) -> std::string_view {
        switch (location) {
            case tLocation::gamecontroller:
                return " gamecontroller";
            case tLocation::game:
                return " game";
            case tLocation::client:
                return " client";
            default:
                return " unknown";
        }
    };
    // A sent message names its destination and a received one its origin.
    switch (mMode) {
        case tMode::send:
            return "send to" + std::string(party(mDestination));
        case tMode::receive:
            return "received from" + std::string(party(mOrigin));
        default:
            return "";
    }
}

}  // namespace GameController
