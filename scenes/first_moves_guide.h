#pragma once
// The first level teaches itself: an arrow glides from a tile laid aside to the cell it belongs
// on until the player has slid a tile, then from a car to its finish until the player has
// driven a car a step. What the player has done once stays learnt for the run of the app, so a
// restart shows only what is left to learn.

#include "board/puzzle_game_handler.h"
#include "core/handler_listener.h"
#include "engine/engine.h"

class NavRoadEditor;

class FirstMovesGuide : public Orvanta::Ludexa::HandlerListener<PuzzleGameHandler> {
public:
    // The file name of the level that teaches itself.
    static constexpr const char* kLevelName = "first_drive";
    static inline bool slideLearnt = false;
    static inline bool driveLearnt = false;

    enum class Lesson { None, Slide, Drive };

    engine::Ref<NavRoadEditor> roadEditor;  // whose tiles it points at
    engine::Ref<engine::GameObject> arrow;  // a flat sprite pointing along +z
    float glideTime = 1.4f;                 // seconds from one end to the other
    float height = 3;                       // above the board

    Lesson lesson() const { return m_lesson; }
    engine::Vec3 from() const { return m_from; }
    engine::Vec3 to() const { return m_to; }

    std::unique_ptr<engine::Component> Clone() const override {
        return std::make_unique<FirstMovesGuide>(*this);
    }
    void RemapReferences(const engine::CloneMap& map) override;

protected:
    void Awake() override;
    void Update() override;

private:
    void Watch();
    void Choose();
    bool ChooseSlide();
    bool ChooseDrive();

    Lesson m_lesson = Lesson::None;
    engine::Vec3 m_from, m_to;
    float m_time = 0;
};
