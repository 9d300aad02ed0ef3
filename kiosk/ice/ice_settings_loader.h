#pragma once
// The ice game's settings file: language, host-link and idle times, the path generator's
// choices and the round's times and attempts.

#include <cstdint>
#include <string>

#include "engine/math.h"
#include "kiosk/ice/ice_controller_hook.h"
#include "kiosk/ice/ice_game_handler.h"
#include "kiosk/ice/ice_generator_lite.h"
#include "kiosk/idle_input_handler.h"
#include "kiosk/settings_data.h"
#include "kiosk/settings_loader_base.h"

namespace Orvanta::Ludexa {

// Which generator makes the field: the scene's field breaking out of the big slab, or a field
// covered with slabs as the round begins. Files without the element get the first.
enum class IceFieldGenerator : std::int32_t { Lite = 0, Grid = 1 };

template <>
struct EnumNames<IceFieldGenerator> {
    static constexpr std::array<std::pair<IceFieldGenerator, std::string_view>, 2> kNames{{
        {IceFieldGenerator::Lite, "Lite"},
        {IceFieldGenerator::Grid, "Grid"},
    }};
};

struct IceSettingsData : SettingsDataBase {
    static constexpr const char* kRootName = "IceSettingsData";

    bool useInputScale = false;  // kept in the file; nothing reads it
    PathType pathType = PathType::Premade;
    std::int32_t forcePreparedPathId = 0;
    std::int32_t removeCount = 0;
    engine::Vec2 pathLengthMinMax;
    float time = 0;
    std::int32_t attempts = 0;
    IcePathEval pathEvalType = IcePathEval::Simple;
    float highlightTime = 0;
    IceFieldGenerator fieldGenerator = IceFieldGenerator::Lite;

    template <class Self, class V>
    static void Visit(Self& self, V& visit) {
        VisitBase(self, visit);
        visit("useInputScale", self.useInputScale);
        visit("pathType", self.pathType);
        visit("forcePreparedPathId", self.forcePreparedPathId);
        visit("removeCount", self.removeCount);
        visit("pathLengthMinMax", self.pathLengthMinMax);
        visit("time", self.time);
        visit("attempts", self.attempts);
        visit("pathEvalType", self.pathEvalType);
        visit("highlightTime", self.highlightTime);
        visit("fieldGenerator", self.fieldGenerator);
    }
};

class IceSettingsLoader : public SettingsLoaderBase<IceGameHandler, IceSettingsData> {
public:
    engine::Ref<IceGeneratorLite> generator;
    engine::Ref<IceControllerHook> controller;
    engine::Ref<IdleInputHandler> idleInput;

protected:
    std::string ProductName() const override { return "TilewaysIce"; }
    void ApplySettings() override;
    void CollectSettings() override;
};

}  // namespace Orvanta::Ludexa
