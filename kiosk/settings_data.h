#pragma once
// The fields every kiosk settings file starts with.

#include "core/localization_type.h"

namespace Orvanta::Ludexa {

// Fields a file leaves out stay zero, false or the first member.
struct SettingsDataBase {
    LocalizationType localization = LocalizationType::ENG;
    float roundFinishGuest = 0;
    float roundFinishReguser = 0;
    float timeForWarning = 0;
    float timeForRestart = 0;
    bool startButtonVisibilty = false;  // the start is usable at load, without a host

    template <class Self, class V>
    static void VisitBase(Self& self, V& visit) {
        visit("localization", self.localization);
        visit("roundFinishGuest", self.roundFinishGuest);
        visit("roundFinishReguser", self.roundFinishReguser);
        visit("timeForWarning", self.timeForWarning);
        visit("timeForRestart", self.timeForRestart);
        visit("startButtonVisibilty", self.startButtonVisibilty);
    }
};

}  // namespace Orvanta::Ludexa
