#pragma once
// The messages a kiosk game and its host exchange: JSON objects whose keys are the records'
// property names, every property text or null, `origin` last and written as a name.

#include <array>
#include <chrono>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace GameController {

using Json = nlohmann::ordered_json;
// A message property: text, or unset (written as null).
using Text = std::optional<std::string>;

// Reading a message failed: no JSON, an unknown origin name, a value of the wrong kind, or no
// record fits. The message starts with kJsonReadPrefix.
class CJsonError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};
inline constexpr std::string_view kJsonReadPrefix = "GameController::readJson";

class CJsonBase {
public:
    enum class tLocation { unknown = 0, gamecontroller = 1, game = 2, client = 3, last_entry = 4 };

    CJsonBase() = default;
    explicit CJsonBase(tLocation pOrigin) : origin(pOrigin) {}
    virtual ~CJsonBase() = default;

    // Where a message goes; never part of the JSON.
    std::string URL;
    tLocation origin = tLocation::unknown;

    virtual Json toJson() const;
    std::string toJsonString() const { return toJson().dump(); }

    // Any message read as its bare origin.
    static CJsonBase getBase(std::string_view pJson);
};

std::string_view LocationName(CJsonBase::tLocation location);

namespace detail {

template <class R>
struct Field {
    const char* name;
    Text R::*member;
};

// The object, throwing CJsonError with the reader's message when the text is none.
Json ParseObject(std::string_view text);
// None when the object has no origin key.
std::optional<CJsonBase::tLocation> ReadOrigin(const Json& object);
// The value of the first key equal to `name`, else of the first equal to it without regard to
// case; none when the object has neither or its value is null.
Text ReadText(const Json& object, std::string_view name);

}  // namespace detail

// A record with its property table; `get` reads any JSON into it and keeps it only when the
// record's recognised properties are all set.
template <class R>
class CJsonRecord : public CJsonBase {
public:
    using CJsonBase::CJsonBase;

    Json toJson() const override {
        Json json = Json::object();
        for (const auto& field : R::kFields) {
            const Text& value = static_cast<const R&>(*this).*field.member;
            json[field.name] = value ? Json(*value) : Json(nullptr);
        }
        json["origin"] = LocationName(origin);
        return json;
    }

    // Throws CJsonError when the text is no JSON object or names no known origin.
    static R read(std::string_view pJson) {
        Json object = detail::ParseObject(pJson);
        R record;
        if (auto origin = detail::ReadOrigin(object)) record.origin = *origin;
        for (const auto& field : R::kFields)
            record.*field.member = detail::ReadText(object, field.name);
        return record;
    }
    static std::optional<R> get(std::string_view pJson) {
        R record = read(pJson);
        if (!record.recognised()) return std::nullopt;
        return record;
    }
};

class CJsonResult : public CJsonRecord<CJsonResult> {
public:
    CJsonResult() = default;
    Text result;
    static constexpr std::array<detail::Field<CJsonResult>, 1> kFields{{
        {"result", &CJsonResult::result},
    }};
    bool recognised() const { return result.has_value(); }
};

class CJsonPing : public CJsonRecord<CJsonPing> {
public:
    explicit CJsonPing(tLocation pOrigin = tLocation::unknown) : CJsonRecord(pOrigin) {
        URL = "ping";
    }
    Text ping;
    static constexpr std::array<detail::Field<CJsonPing>, 1> kFields{{
        {"ping", &CJsonPing::ping},
    }};
    bool recognised() const { return ping.has_value(); }
};

class CJsonConnect : public CJsonRecord<CJsonConnect> {
public:
    Text connect, host, port, url, center;
    static constexpr std::array<detail::Field<CJsonConnect>, 5> kFields{{
        {"connect", &CJsonConnect::connect},
        {"host", &CJsonConnect::host},
        {"port", &CJsonConnect::port},
        {"url", &CJsonConnect::url},
        {"center", &CJsonConnect::center},
    }};
    bool recognised() const { return connect && host && port && url; }
};

class CJsonConnectGame : public CJsonRecord<CJsonConnectGame> {
public:
    Text command, host, port, url, game_url;
    static constexpr std::array<detail::Field<CJsonConnectGame>, 5> kFields{{
        {"command", &CJsonConnectGame::command},
        {"host", &CJsonConnectGame::host},
        {"port", &CJsonConnectGame::port},
        {"url", &CJsonConnectGame::url},
        {"game_url", &CJsonConnectGame::game_url},
    }};
    bool recognised() const { return command && host && port; }
};

class CJsonXml : public CJsonRecord<CJsonXml> {
public:
    Text XML;
    static constexpr std::array<detail::Field<CJsonXml>, 1> kFields{{
        {"XML", &CJsonXml::XML},
    }};
    bool recognised() const { return XML.has_value(); }
};

class CJsonDisplayLivecam : public CJsonRecord<CJsonDisplayLivecam> {
public:
    CJsonDisplayLivecam() : CJsonRecord(tLocation::game) {}
    Text displayLivecam;
    static constexpr std::array<detail::Field<CJsonDisplayLivecam>, 1> kFields{{
        {"displayLivecam", &CJsonDisplayLivecam::displayLivecam},
    }};
    bool recognised() const { return displayLivecam.has_value(); }
};

class CJsonKinectMouse : public CJsonRecord<CJsonKinectMouse> {
public:
    Text kinectMouse;
    static constexpr std::array<detail::Field<CJsonKinectMouse>, 1> kFields{{
        {"kinectMouse", &CJsonKinectMouse::kinectMouse},
    }};
    bool recognised() const { return kinectMouse.has_value(); }
};

class CJsonCommand : public CJsonRecord<CJsonCommand> {
public:
    CJsonCommand() : CJsonRecord(tLocation::client) {}
    Text command, userName, userMode, center, gameMode, game;
    static constexpr std::array<detail::Field<CJsonCommand>, 6> kFields{{
        {"command", &CJsonCommand::command},
        {"userName", &CJsonCommand::userName},
        {"userMode", &CJsonCommand::userMode},
        {"center", &CJsonCommand::center},
        {"gameMode", &CJsonCommand::gameMode},
        {"game", &CJsonCommand::game},
    }};
    bool recognised() const { return command && ((userName && userMode) || gameMode); }
};

class CJsonGameFinished : public CJsonRecord<CJsonGameFinished> {
public:
    CJsonGameFinished() : CJsonRecord(tLocation::game) {}
    Text command = "gamefinished";
    Text userid, userName, userMode, game, score;
    static constexpr std::array<detail::Field<CJsonGameFinished>, 6> kFields{{
        {"command", &CJsonGameFinished::command},
        {"userid", &CJsonGameFinished::userid},
        {"userName", &CJsonGameFinished::userName},
        {"userMode", &CJsonGameFinished::userMode},
        {"game", &CJsonGameFinished::game},
        {"score", &CJsonGameFinished::score},
    }};
    bool recognised() const { return command && userid && userName && userMode && game && score; }
};

class CJsonHightScore : public CJsonRecord<CJsonHightScore> {
public:
    Text displayHighscore, userid;
    static constexpr std::array<detail::Field<CJsonHightScore>, 2> kFields{{
        {"displayHighscore", &CJsonHightScore::displayHighscore},
        {"userid", &CJsonHightScore::userid},
    }};
    bool recognised() const { return displayHighscore && userid; }
};

class CJsonAnimation : public CJsonRecord<CJsonAnimation> {
public:
    CJsonAnimation() : CJsonRecord(tLocation::game) {}
    Text XML;
    static constexpr std::array<detail::Field<CJsonAnimation>, 1> kFields{{
        {"XML", &CJsonAnimation::XML},
    }};
    bool recognised() const { return XML.has_value(); }
};

class CJsonMedia : public CJsonRecord<CJsonMedia> {
public:
    CJsonMedia() : CJsonRecord(tLocation::game) {}
    Text command, mediafinished;
    static constexpr std::array<detail::Field<CJsonMedia>, 2> kFields{{
        {"command", &CJsonMedia::command},
        {"mediafinished", &CJsonMedia::mediafinished},
    }};
    bool recognised() const { return mediafinished && command; }
};

class CJsonHelper {
public:
    // "true", "on" and "1" in any case are true; anything else, empty or missing is false.
    static bool getBool(const Text& pFlag);
};

// One message with its direction, parties and the time it was made.
class CJsonContainer {
public:
    enum class tMode { unknown = 0, receive = 1, send = 2 };
    using tLocation = CJsonBase::tLocation;

    // A message text still to be recognised by init().
    CJsonContainer(tMode pMode, tLocation pDestination, std::string pJsonString);
    // A record to send.
    CJsonContainer(tMode pMode, tLocation pDestination, std::shared_ptr<CJsonBase> pJson);

    // Reads the origin and recognises the record; throws CJsonError when nothing fits.
    bool init();
    // "send to game", "received from gamecontroller", ...; empty for mode unknown.
    std::string getTypeString() const;

    tLocation Origin() const { return mOrigin; }
    void Origin(tLocation origin) { mOrigin = origin; }
    const std::string& String() const { return mJsonString; }
    void String(std::string text) { mJsonString = std::move(text); }
    const std::shared_ptr<CJsonBase>& Object() const { return mJson; }
    void Object(std::shared_ptr<CJsonBase> json) { mJson = std::move(json); }
    std::chrono::system_clock::time_point Date() const { return mDate; }
    tMode Mode() const { return mMode; }

    std::optional<std::string> mJsonStringOriginal;

private:
    tMode mMode;
    tLocation mOrigin = tLocation::unknown;
    tLocation mDestination;
    std::chrono::system_clock::time_point mDate;
    std::string mJsonString;
    std::shared_ptr<CJsonBase> mJson;
};

}  // namespace GameController
