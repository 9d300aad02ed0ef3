#pragma once
// The ice floe round: the fields the kiosk framework (host link, settings file) reads and
// writes, and the score. The round's play comes with the ice game.

#include <cstdint>

#include "core/game_handler_base.h"
#include "kiosk/settings_xml.h"

namespace Orvanta::Ludexa {

enum class IcePathEval : std::int32_t { Simple = 0, GoingSlabBySlab = 1 };

template <>
struct EnumNames<IcePathEval> {
    static constexpr std::array<std::pair<IcePathEval, std::string_view>, 2> kNames{{
        {IcePathEval::Simple, "Simple"},
        {IcePathEval::GoingSlabBySlab, "GoingSlabBySlab"},
    }};
};

class IceGameHandler : public GameHandlerBase {
public:
    float restartTime = 2;  // seconds from the end of the round to the reload
    float maxTime = 60;     // play time of all attempts together
    float highlightTime = 2;
    std::int32_t maxAttempts = 2;
    IcePathEval pathEvalType = IcePathEval::Simple;

    float TimeLeft() const { return maxTime - timer; }
    std::int32_t Attempt() const { return attempt; }
    // The time left in whole seconds, doubled when no attempt was lost.
    std::int32_t NumPoints() const override;

protected:
    void Start() override;

    std::int32_t attempt = 0;  // attempts left
};

}  // namespace Orvanta::Ludexa
