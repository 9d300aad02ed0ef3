#pragma once
// The basket round: the fields the kiosk framework (host link, settings file) reads and
// writes, and the score. The round's play comes with the basket game.

#include <cstdint>

#include "core/game_handler_base.h"
#include "kiosk/settings_xml.h"

namespace Orvanta::Ludexa {

class BasketGameHandler : public GameHandlerBase {
public:
    enum class GoalEvaluation : std::int32_t { Count = 0, CountAndPlace = 1, CountOrPlace = 2 };

    float startDelay = 3;
    float solveDelay = 4;
    float restartDelay = 15;  // seconds from the end of the round to the reload
    bool oneOfTypeOnly = false;
    std::int32_t pointsPerCorrectPlacedItem = 20;
    std::int32_t pointsPerCorrectTypeItem = 15;
    std::int32_t pointsPerWrongItem = -5;
    bool emptyIsWrong = false;
    GoalEvaluation evaluationType = GoalEvaluation::Count;

    std::int32_t NumPoints() const override { return numPoints; }

protected:
    std::int32_t numPoints = 0;
};

template <>
struct EnumNames<BasketGameHandler::GoalEvaluation> {
    using E = BasketGameHandler::GoalEvaluation;
    static constexpr std::array<std::pair<E, std::string_view>, 3> kNames{{
        {E::Count, "Count"},
        {E::CountAndPlace, "CountAndPlace"},
        {E::CountOrPlace, "CountOrPlace"},
    }};
};

}  // namespace Orvanta::Ludexa
