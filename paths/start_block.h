#pragma once
// The start of one path. At the round's init phase it creates the path's car and hands it the
// finishes and checkpoints of the path; it offers the alternative starts, holds a dependent
// path back until its prerequisite car has arrived, and links mirror partners.

#include <memory>
#include <vector>

#include "board/level_types.h"
#include "engine/template.h"
#include "paths/color_block.h"

class AltStartBlock;
class CarNavigator;
class FinishBlock;
class RequiredBlock;

class StartBlock : public ColorBlock {
public:
    static constexpr const char* preRequisiteDescription =
        "Knight reaching destination enables other knight";
    static constexpr const char* mirrorDescription = "Knight movement is being mirrored";
    static constexpr const char* altStartDescription = "Knight can choose its start position";
    static constexpr const char* altFinishDescription = "Knight can choose one of its destinations";

    std::vector<engine::Ref<FinishBlock>> finishBlock;  // alternatives first, the main one last
    std::vector<engine::Ref<RequiredBlock>> requiredBlocks;  // in checkpoint order
    engine::Template carTemplate;
    // Tinted with the color of the linked prerequisite or mirror path, black without one.
    engine::Ref<engine::SpriteRenderer> rulesSprite;
    engine::Ref<StartBlock> preRequisiteBlock;
    engine::Ref<StartBlock> mirrorBlock;
    MirrorMovement mirrorType = MirrorMovement::None;
    std::vector<engine::Ref<AltStartBlock>> alterStartBlock;
    engine::Ref<CarNavigator> m_car;

    CarNavigator* car() const { return m_car.Get(); }
    bool mirrorEnabled() const { return static_cast<bool>(mirrorBlock); }
    bool altStartEnabled() const { return !alterStartBlock.empty(); }
    bool altFinishEnabled() const { return finishBlock.size() > 1; }
    StartBlock* mirror() const { return mirrorBlock.Get(); }
    bool preRequisiteEnabled() const { return static_cast<bool>(preRequisiteBlock); }
    StartBlock* preRequisite() const { return preRequisiteBlock.Get(); }

    void Initialize() override;
    // Shows or hides the whole path's markers and lets its car take drags or not.
    void SetActive(bool active);
    void SetPrerequisite(StartBlock* block);
    void SetMirror(StartBlock* block, MirrorMovement type);
    void AddRequiredBlock(RequiredBlock* block);
    void RemoveRequiredBlock(RequiredBlock* block);
    void UpdateRequiredOrderScale();
    void UpdateAltStartBlocks(engine::Vec3 startPos);
    void OnAltStartClicked(AltStartBlock* startBlock);
    void OnGoalReached(CarNavigator* reached);
    void OnGoalAdded(CarNavigator* added);

    std::unique_ptr<engine::Component> Clone() const override {
        return std::make_unique<StartBlock>(*this);
    }
    void RemapReferences(const engine::CloneMap& map) override;

private:
    void CreateCar();
    void OfferStartCell();
    void TintRulesSprite(const StartBlock* linked);
};
