/*
 * Checks how records are written to JSON, how an incoming text becomes a typed record, and what an
 * envelope reports about both. A received text goes into a CJsonContainer, whose init() parses it
 * and settles on a record type; Object() then gives that record, and a text that fits none ends in
 * a CJsonError. A sent envelope starts from a finished record and writes its text from that. Table
 * rows are independent of each other, so one can be added alone.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <typeinfo>
#include <vector>

#include "kiosk/json_records.h"

using namespace GameController;
using tLocation = CJsonBase::tLocation;
using tMode = CJsonContainer::tMode;

namespace {

const std::string kNoSchema = std::string(kJsonReadPrefix) + ": no json schema found";

// The recognised record of a host message, by its class name.
std::string Recognised(const std::string& json) {
    // init() does the recognising, so it has to run before Object() is read. Its CJsonError is not
    // caught here, so an unrecognised text fails the calling test with that error instead of
    // yielding a name.
    CJsonContainer envelope(tMode::receive, tLocation::game, json);
    envelope.init();
    const CJsonBase& record = *envelope.Object();
    // typeid compares the exact dynamic type, where a dynamic_cast would also accept a derived
    // class. The order of this list therefore does not affect the answer.
    const std::vector<std::pair<std::string, std::function<bool(const CJsonBase&)>>> kinds = {
        {"CJsonXml", [](auto& r) { return typeid(r) == typeid(CJsonXml); }},
        {"CJsonDisplayLivecam", [](auto& r) { return typeid(r) == typeid(CJsonDisplayLivecam); }},
        {"CJsonKinectMouse", [](auto& r) { return typeid(r) == typeid(CJsonKinectMouse); }},
        {"CJsonGameFinished", [](auto& r) { return typeid(r) == typeid(CJsonGameFinished); }},
        {"CJsonCommand", [](auto& r) { return typeid(r) == typeid(CJsonCommand); }},
        {"CJsonConnect", [](auto& r) { return typeid(r) == typeid(CJsonConnect); }},
        {"CJsonConnectGame", [](auto& r) { return typeid(r) == typeid(CJsonConnectGame); }},
        {"CJsonPing", [](auto& r) { return typeid(r) == typeid(CJsonPing); }},
        {"CJsonMedia", [](auto& r) { return typeid(r) == typeid(CJsonMedia); }},
    };
    for (const auto& [name, is] : kinds)
        if (is(record)) return name;
    return "other";
}

}  // namespace

// Compares whole texts, so a changed property order, a dropped null or an origin moved from the
// end breaks a row.
TEST(JsonRecords, WriteEveryPropertyInOrderWithNullsAndTheOriginNameLast) {
    CJsonCommand command;
    command.command = "gamestarted";
    command.userName = "Anna";
    command.userMode = "guest";
    CJsonPing ping(tLocation::gamecontroller);
    CJsonHightScore score;
    score.userid = "7";
    struct Case {
        std::string written;
        std::string json;
    };
    // The default-constructed rows also pin what a class sets by itself: CJsonGameFinished brings
    // its command text and the origin game, while CJsonConnect leaves its properties null and its
    // origin unknown.
    const std::vector<Case> cases = {
        {command.toJsonString(),
         R"({"command":"gamestarted","userName":"Anna","userMode":"guest","center":null,)"
         R"("gameMode":null,"game":null,"origin":"client"})"},
        {ping.toJsonString(), R"({"ping":null,"origin":"gamecontroller"})"},
        {score.toJsonString(), R"({"displayHighscore":null,"userid":"7","origin":"unknown"})"},
        {CJsonGameFinished().toJsonString(),
         R"({"command":"gamefinished","userid":null,"userName":null,"userMode":null,)"
         R"("game":null,"score":null,"origin":"game"})"},
        {CJsonConnect().toJsonString(),
         R"({"connect":null,"host":null,"port":null,"url":null,"center":null,"origin":"unknown"})"},
        {CJsonConnectGame().toJsonString(),
         R"({"command":null,"host":null,"port":null,"url":null,"game_url":null,)"
         R"("origin":"unknown"})"},
        {CJsonResult().toJsonString(), R"({"result":null,"origin":"unknown"})"},
        {CJsonXml().toJsonString(), R"({"XML":null,"origin":"unknown"})"},
        {CJsonAnimation().toJsonString(), R"({"XML":null,"origin":"game"})"},
        {CJsonDisplayLivecam().toJsonString(), R"({"displayLivecam":null,"origin":"game"})"},
        {CJsonKinectMouse().toJsonString(), R"({"kinectMouse":null,"origin":"unknown"})"},
        {CJsonMedia().toJsonString(), R"({"command":null,"mediafinished":null,"origin":"game"})"},
        {CJsonBase(tLocation::last_entry).toJsonString(), R"({"origin":"last_entry"})"},
    };
    for (const Case& c : cases) EXPECT_EQ(c.written, c.json);
    EXPECT_EQ(ping.URL, "ping");  // where it goes, never what it says
}

// Texts that would fit several records show the order: XML wins over ping and displayLivecam,
// displayLivecam over kinectMouse, and kinectMouse over ping. Reordering the checks changes the
// type a host message arrives as.
TEST(JsonRecords, RecognitionTakesTheFirstFittingRecordInItsFixedOrder) {
    struct Case {
        std::string json;
        std::string record;
    };
    // A command needs userName together with userMode, or a gameMode; with userName alone plus
    // host, port and url the text becomes a CJsonConnectGame. An empty value counts as present:
    // game "" still makes a finished game, while leaving game out turns the same text into a
    // CJsonCommand.
    const std::vector<Case> cases = {
        {R"({"XML":"<a/>","origin":"game"})", "CJsonXml"},  // an animation reads as plain XML
        {R"({"XML":"<a/>","ping":"1","displayLivecam":"1"})", "CJsonXml"},
        {R"({"displayLivecam":"on","kinectMouse":"1"})", "CJsonDisplayLivecam"},
        {R"({"kinectMouse":"1","ping":"1"})", "CJsonKinectMouse"},
        // A command with a user id, a game and a score is a finished game.
        {R"({"command":"start","userid":"1","userName":"A","userMode":"guest","game":"",)"
         R"("score":"3"})",
         "CJsonGameFinished"},
        {R"({"command":"start","userid":"1","userName":"A","userMode":"guest","score":"3"})",
         "CJsonCommand"},
        {R"({"command":"x","userName":"A","userMode":"guest"})", "CJsonCommand"},
        {R"({"command":"x","gameMode":"solo"})", "CJsonCommand"},
        {R"({"command":"x","userName":"A","host":"h","port":"1","url":"u"})", "CJsonConnectGame"},
        {R"({"connect":"1","host":"h","port":"1","url":"u"})", "CJsonConnect"},
        {R"({"command":"gameconnection","host":"h","port":"1"})", "CJsonConnectGame"},
        {R"({"ping":"1"})", "CJsonPing"},
        {R"({"ping":""})", "CJsonPing"},
        {R"({"command":"media","mediafinished":"true"})", "CJsonMedia"},
        {R"({"COMMAND":"media","MediaFinished":"true"})", "CJsonMedia"},  // keys by any case
        {R"({"ping":4002})", "CJsonPing"},  // a bare number reads as its text
    };
    for (const Case& c : cases) EXPECT_EQ(Recognised(c.json), c.record) << c.json;
}

TEST(JsonRecords, ReadingMatchesKeysExactlyFirstAndIgnoresUnknownKeys) {
    // USERNAME comes first in the text, yet the exact spelling wins; matching by any case is only
    // the fallback. The array under x belongs to no property and raises no error.
    auto command = CJsonCommand::get(
        R"({"USERNAME":"upper","userName":"exact","userMode":"guest","command":"c","x":[1]})");
    ASSERT_TRUE(command);
    EXPECT_EQ(command->userName, "exact");
    EXPECT_EQ(command->center, std::nullopt);
    EXPECT_EQ(command->origin, tLocation::client);  // without an origin key
    // get() answers a misfit with an empty pointer, not an exception. Here the user name lacks a
    // mode; in the next line the null command counts as missing.
    EXPECT_FALSE(CJsonCommand::get(R"({"command":"c","userName":"A"})"));
    EXPECT_FALSE(CJsonCommand::get(R"({"command":null,"gameMode":"g"})"));
    // Origin names are read in any case, although they are written in lower case.
    EXPECT_EQ(CJsonBase::getBase(R"({"origin":"GameController"})").origin,
              tLocation::gamecontroller);
}

TEST(JsonRecords, RecognitionFailuresNameTheReaderAndTheCause) {
    struct Case {
        std::string json;
        std::string message;  // exact, or a prefix when it ends in "..."
    };
    const std::string prefix = std::string(kJsonReadPrefix) + ": ";
    // A well-formed object that fits nothing gives kNoSchema, while a value of the wrong kind
    // names its property. Origin is stricter than ping: the number 2 is refused there, whereas
    // ping takes the number 4002 as text.
    const std::vector<Case> cases = {
        {R"({})", kNoSchema},
        {R"({"hello":"world","origin":"game"})", kNoSchema},
        {R"({"userName":"A","userMode":"guest"})", kNoSchema},
        {R"({"result":"ok"})", kNoSchema},  // answers are never recognised
        {R"({"displayHighscore":"1","userid":"2"})", kNoSchema},
        {R"({"ping":"1","origin":"nowhere"})", prefix + "origin 'nowhere' names no location"},
        {R"({"ping":"1","origin":2})", prefix + "origin is no location name"},
        {R"({"ping":{"a":1}})", prefix + "property 'ping' is no text"},
        {R"([1,2])", prefix + "a message is a JSON object, not array"},
        {"not json", prefix + "..."},
        {"", prefix + "..."},
        {R"({"ping":"1")", prefix + "..."},
    };
    for (const Case& c : cases) {
        CJsonContainer envelope(tMode::receive, tLocation::game, c.json);
        try {
            envelope.init();
            // Without this line a text that is wrongly recognised would throw nothing and pass
            // unnoticed. It records the failure and lets the remaining rows run.
            ADD_FAILURE() << "recognised: " << c.json;
        } catch (const CJsonError& error) {
            const std::string message = error.what();
            // For malformed JSON only the prefix is fixed and something has to follow it, so the
            // parser's wording may change.
            if (c.message.ends_with("...")) {
                EXPECT_TRUE(message.starts_with(prefix)) << message;
                EXPECT_GT(message.size(), prefix.size()) << "the reader's own words follow";
            } else {
                EXPECT_EQ(message, c.message) << c.json;
            }
        }
    }
}

TEST(JsonRecords, GetBoolAcceptsTrueOnAndOneInAnyCase) {
    // The whole text has to match and is not trimmed: " true" and "11" are false, as are a missing
    // and an empty flag.
    const std::vector<std::pair<Text, bool>> cases = {
        {std::nullopt, false}, {"", false},    {"true", true},   {"TRUE", true},
        {"True", true},        {"on", true},   {"ON", true},     {"1", true},
        {"0", false},          {"off", false}, {"yes", false},   {" true", false},
        {"true ", false},      {"11", false},  {"false", false}, {"t", false},
    };
    for (const auto& [flag, value] : cases)
        EXPECT_EQ(CJsonHelper::getBool(flag), value) << flag.value_or("(none)");
}

TEST(JsonRecords, EnvelopeLabelsNameTheDirectionAndTheParty) {
    auto record = [](tLocation origin) { return std::make_shared<CJsonBase>(origin); };
    struct Case {
        CJsonContainer envelope;
        std::string label;
    };
    // Send labels name the envelope's target, receive labels the record's origin: the receive rows
    // share the target game, yet their labels differ. last_entry reads as unknown, and an envelope
    // without a direction has an empty label.
    std::vector<Case> cases = {
        {{tMode::send, tLocation::gamecontroller, record(tLocation::game)},
         "send to gamecontroller"},
        {{tMode::send, tLocation::game, record(tLocation::game)}, "send to game"},
        {{tMode::send, tLocation::client, record(tLocation::game)}, "send to client"},
        {{tMode::send, tLocation::last_entry, record(tLocation::game)}, "send to unknown"},
        {{tMode::receive, tLocation::game, record(tLocation::gamecontroller)},
         "received from gamecontroller"},
        {{tMode::receive, tLocation::game, record(tLocation::client)}, "received from client"},
        {{tMode::receive, tLocation::game, record(tLocation::unknown)}, "received from unknown"},
        {{tMode::unknown, tLocation::game, record(tLocation::game)}, ""},
    };
    for (const Case& c : cases) EXPECT_EQ(c.envelope.getTypeString(), c.label);
}

TEST(JsonRecords, EnvelopesKeepTheOriginalTextAndLearnTheOriginFromIt) {
    const std::string text = R"({"ping":"1","origin":"gamecontroller"})";
    CJsonContainer received(tMode::receive, tLocation::game, text);
    EXPECT_EQ(received.Origin(), tLocation::unknown);
    EXPECT_TRUE(received.init());
    EXPECT_EQ(received.Origin(), tLocation::gamecontroller);
    EXPECT_EQ(received.getTypeString(), "received from gamecontroller");
    EXPECT_EQ(received.mJsonStringOriginal, text);

    auto animation = std::make_shared<CJsonAnimation>();
    animation->XML = "<a/>";
    // The target is gamecontroller, but Origin() reports game, which comes from the record.
    CJsonContainer sent(tMode::send, tLocation::gamecontroller, animation);
    EXPECT_EQ(sent.String(), R"({"XML":"<a/>","origin":"game"})");
    EXPECT_EQ(sent.Origin(), tLocation::game);
    EXPECT_EQ(sent.Object(), animation);
    // The original text belongs to received envelopes; String() above was written from the record.
    EXPECT_EQ(sent.mJsonStringOriginal, std::nullopt);
}
