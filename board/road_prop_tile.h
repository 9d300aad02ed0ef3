#pragma once
// A prop that is road: cars may drive over its cell, so it joins the walkable cells of the
// occupancy rule once the round is about to start.

#include <memory>

#include "board/prop_tile.h"

class RoadPropTile : public PropTile {
public:
    void AddLevelTile();

    std::unique_ptr<engine::Component> Clone() const override {
        return std::make_unique<RoadPropTile>(*this);
    }

protected:
    void Start() override;
};
