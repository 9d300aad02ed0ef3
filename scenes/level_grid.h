#pragma once
// Lays a level list out as rows of cards inside a scroll view's content: as many cards a row as
// the width allows, every heading on a row of its own. The content grows to hold them all, so
// the scroll view knows how far it may go. Each card's number shows its place in the list.

#include "engine/engine.h"

class LevelGrid : public engine::Component {
public:
    static constexpr float kCardWidth = 232;
    static constexpr float kCardHeight = 176;
    static constexpr float kGap = 18;
    static constexpr float kHeadingHeight = 52;
    static constexpr const char* kNumberName = "Number";  // the card's child showing its place

    engine::Ref<engine::GameObject> content;

protected:
    void LateUpdate() override;
};
