/*
 * Sets up one path from its start. Initialize creates the car and hands it the color, handler,
 * finishes and checkpoints, then offers any alternative start cells. Links to other paths work
 * through the goal evaluator's events: a prerequisite keeps this path inactive until the other car
 * reaches its goal, and a mirror is connected when the partner's car is added. The setters serve
 * editing and keep the tint and checkpoint sizes in step with the links.
 */
#include "paths/start_block.h"

#include "engine/render/sprite_renderer.h"
#include "paths/alt_start_block.h"
#include "paths/car_navigator.h"
#include "paths/finish_block.h"
#include "paths/goal_evaluator.h"
#include "paths/required_block.h"

namespace {

constexpr const char* kLevelRootTag = "LevelRoot";

template <class Block>
void Erase(std::vector<engine::Ref<Block>>& blocks, const Block* block) {
    // Every entry equal to the block goes, so a block listed twice is removed completely.
    std::erase_if(blocks, [&](const engine::Ref<Block>& item) { return item == block; });
}

template <class Block>
void RemapAll(std::vector<engine::Ref<Block>>& blocks, const engine::CloneMap& map) {
    for (engine::Ref<Block>& block : blocks) map.Remap(block);
}

}  // namespace

void StartBlock::Initialize() {
    ColorBlock::Initialize();
    // The car has to exist before SetActive below, which switches it together with the block.
    CreateCar();
    if (!alterStartBlock.empty()) OfferStartCell();
    GoalEvaluator* goals = Goals();
    // Without an evaluator no event could ever release the path, so it starts active despite its
    // prerequisite.
    if (preRequisiteBlock && goals) {
        goals->onGoalReached.Add(this, [this](CarNavigator* c) { OnGoalReached(c); });
        SetActive(false);
    } else {
        SetActive(true);
    }
    if (mirrorBlock && goals)
        goals->onGoalAdded.Add(this, [this](CarNavigator* c) { OnGoalAdded(c); });
}

void StartBlock::CreateCar() {
    if (carTemplate.empty()) return;
    engine::GameObject* levelRoot = engine().FindWithTag(kLevelRootTag);
    engine::GameObject& object =
        carTemplate.Instantiate(scene(), levelRoot, GoalPosition(), engine::Quat::Identity());
    // The template may hold no CarNavigator; m_car is then null, which is why users of car() test
    // it.
    CarNavigator* created = object.GetComponent<CarNavigator>();
    m_car = created;
    if (!created) return;
    created->pathColor = pathColor;
    created->handler = handler;
    for (const auto& finish : finishBlock)
        if (finish) created->finishPos.insert(OnBoardPlane(finish->transform().position()));
    // Checkpoints are added in list order, the same order InitOrder uses for their sizes.
    for (const auto& checkpoint : requiredBlocks)
        if (checkpoint) created->requiredPos.Add(OnBoardPlane(checkpoint->transform().position()));
}

// The start block's own cell is offered like the alternatives, by a copy of the first one.
void StartBlock::OfferStartCell() {
    ToggleVisual(false);
    if (AltStartBlock* first = alterStartBlock.front().Get()) {
        engine::GameObject& copy = engine::Template::Of(first->gameObject())
                                       .Instantiate(scene(), &gameObject(), GoalPosition());
        // The copy joins the list before the code below runs, so it is toggled and made clickable
        // like the other blocks.
        alterStartBlock.emplace_back(copy.GetComponent<AltStartBlock>());
    }
    UpdateAltStartBlocks(GoalPosition());
    for (const auto& block : alterStartBlock)
        if (block)
            block->onAlterStart.Add(this, [this](AltStartBlock* b) { OnAltStartClicked(b); });
}

void StartBlock::SetActive(bool active) {
    gameObject().SetActive(active);
    if (CarNavigator* own = car()) own->SetActive(active);
}

void StartBlock::SetPrerequisite(StartBlock* block) {
    preRequisiteBlock = block;
    TintRulesSprite(block);
}

void StartBlock::SetMirror(StartBlock* block, MirrorMovement type) {
    mirrorBlock = block;
    mirrorType = type;
    TintRulesSprite(block);
}

void StartBlock::TintRulesSprite(const StartBlock* linked) {
    // Without a linked block the sprite turns black, so clearing a rule also clears its color.
    if (rulesSprite)
        TintKeepingAlpha(*rulesSprite, linked ? linked->pathColor : engine::Rgba::Black());
}

void StartBlock::AddRequiredBlock(RequiredBlock* block) {
    requiredBlocks.emplace_back(block);
    // Each size depends on the number of checkpoints, so all are rescaled. With the default
    // scales, adding a third changes 0.5 and 2 into 0.5, 1.25 and 2.
    UpdateRequiredOrderScale();
}

void StartBlock::RemoveRequiredBlock(RequiredBlock* block) {
    Erase(requiredBlocks, block);
    UpdateRequiredOrderScale();
}

void StartBlock::UpdateRequiredOrderScale() {
    for (const auto& checkpoint : requiredBlocks)
        if (checkpoint) checkpoint->InitOrder();
}

void StartBlock::UpdateAltStartBlocks(engine::Vec3 startPos) {
    const engine::Vec3 start = OnBoardPlane(startPos);
    // Both sides are brought to the board plane first, so a difference in height cannot spoil the
    // comparison.
    for (const auto& block : alterStartBlock)
        if (block) block->ToggleActive(OnBoardPlane(block->transform().position()) == start);
}

void StartBlock::OnAltStartClicked(AltStartBlock* startBlock) {
    const engine::Vec3 position = OnBoardPlane(startBlock->transform().position());
    CarNavigator* own = car();
    // The car decides first; if it refuses the new start, the blocks keep showing the old one.
    if (own && own->AlterStart(position)) UpdateAltStartBlocks(position);
}

void StartBlock::OnGoalReached(CarNavigator* reached) {
    // Once let go, a dependent path stays active, even if its prerequisite car backs off.
    if (reached && preRequisiteBlock && reached == preRequisiteBlock->car()) SetActive(true);
}

void StartBlock::OnGoalAdded(CarNavigator* added) {
    CarNavigator* own = car();
    // The event fires for other cars too, so only the car of the linked block may pass.
    if (!own || !added || !mirrorBlock || added != mirrorBlock->car()) return;
    // Each call fills one half of the link: this car learns its partner, and the partner learns
    // the kind. When both blocks name each other, as RulesEditor sets them, the other block's
    // handler fills the other half.
    own->mirrorCar = added;
    added->mirrorType = mirrorType;
}

void StartBlock::RemapReferences(const engine::CloneMap& map) {
    ColorBlock::RemapReferences(map);
    RemapAll(finishBlock, map);
    RemapAll(requiredBlocks, map);
    RemapAll(alterStartBlock, map);
    map.Remap(rulesSprite);
}
