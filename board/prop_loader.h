#pragma once
// Puts the level's ready-made prop set on the board (app data "props/<level path>.json"), and
// only when the level has none, generates props as PropGenerator does.

#include <string>

#include "board/prop_generator.h"

class PropLoader : public PropGenerator {
public:
    // Where the set goes; the prop layer's parent when empty.
    engine::Ref<engine::GameObject> alternativeParent;

    // False when the level has no set, or when its set cannot be used (logged).
    bool LoadPregeneratedTemplate();

protected:
    void Start() override;
};
