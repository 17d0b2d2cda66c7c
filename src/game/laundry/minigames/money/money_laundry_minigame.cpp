/*
 * Runs the table game in which trash is moved from among banknotes into a hole. Prepare draws the
 * amounts, and once the panel is shown SpawnMoneyAndTrash takes notes and trash from two pools and
 * sends them flying in from outside the table. The hole reports a piece that touches it to
 * ThrowClothes, which puts it back in the pool and counts it, and the count decides when the run
 * finishes. Pooled objects are switched off and reused, not destroyed.
 */
#include "game/laundry/minigames/money/money_laundry_minigame.h"

#include "engine/scene/entity_tweens.h"
#include "engine/scene/templates.h"
#include "engine/ui/image.h"
#include "engine/ui/ui_tweens.h"
#include "game/core/audio/audio_manager.h"
#include "game/laundry/minigames/table/panel_points.h"
#include "game/laundry/tables/money_laundry_table.h"

namespace quellora {
namespace {

constexpr int kFirstTrashPoolSize = 4;
constexpr int kFirstMoneyPoolSize = 25;
constexpr int kNotesPerTrash = 5;
constexpr float kFlightSeconds = 0.5f;

Quat RandomTurn() { return FromEuler({0, 0, Random().Range(0.0f, 360.0f)}); }

} // namespace

REGISTER_COMPONENT(MoneyLaundryMinigameUI);

void MoneyLaundryMinigameUI::Describe(Fields& fields) {
    TableMinigameUI::Describe(fields);
    fields.Required("trashHole", trashHole);
    fields.Required("pileOfMoneySprite", pileOfMoneySprite);
    fields.Required("moneyBackground", moneyBackground);
}

void MoneyLaundryMinigameUI::ShowUI(Entity* minigameCamera, std::function<void()> onUIShow) {
    // Chosen before the panel is shown, so the new picture is there from the start.
    moneyBackground->SetSprite(Random().Pick(pileOfMoneySprite));
    TableMinigameUI::ShowUI(minigameCamera, std::move(onUIShow));
}

REGISTER_COMPONENT(MoneyLaundryMinigame);

void MoneyLaundryMinigame::Describe(Fields& fields) {
    TableMinigame::Describe(fields);
    fields.Required("spawnedTrashRoot", spawnedTrashRoot);
    fields.Required("spawnedMoneyRoot", spawnedMoneyRoot);
    fields.Required("spawnArea", spawnArea);
    fields.Required("outSideTablePos", outSideTablePos);
    fields.Required("moneyTemplate", moneyTemplate);
    fields.Required("trashTemplate", trashTemplate);
    fields.Value("minTrashSpawn", minTrashSpawn);
    fields.Value("maxTrashSpawn", maxTrashSpawn);
}

TrashHole& MoneyLaundryMinigame::Hole() const { return *dynamic_cast<MoneyLaundryMinigameUI&>(*UI).trashHole; }

MoneyBagTrash* MoneyLaundryMinigame::FirstTrash() const {
    // Pool order decides: the keys keep to the first piece in use and pass to the next once it is
    // thrown away.
    const auto found = std::ranges::find_if(_trashPool, [](const MoneyBagTrash* trash) { return trash->IsUsed(); });
    return found == _trashPool.end() ? nullptr : found->Get();
}

void MoneyLaundryMinigame::InitMinigame() {
    TableMinigame::InitMinigame();
    // Fills the pools ahead of the first run. A run that needs more adds to them while spawning.
    for (int i = 0; i < kFirstTrashPoolSize; ++i) CreateTrash();
    for (int i = 0; i < kFirstMoneyPoolSize; ++i) CreateMoney();
    Hole().onTrashThrow.Add(this, &MoneyLaundryMinigame::ThrowClothes);
}

void MoneyLaundryMinigame::ResetMinigame() {
    TableMinigame::ResetMinigame();
    for (MoneyBagTrash* trash : _trashPool) trash->ResetMoneyTrash();
    for (Entity* note : _moneyPool) note->SetActive(false);
}

void MoneyLaundryMinigame::SetTargetMoneyLaundryTable(MoneyLaundryTable* targetTable) { table = targetTable; }

int MoneyLaundryMinigame::Prepare() {
    const int trashCount = Random().Range(minTrashSpawn, maxTrashSpawn);
    // With the defaults this is Range(5, 15), so 5 to 14 notes, beside 1 or 2 pieces of trash. The
    // two draws are independent, so a single piece may lie among 14 notes.
    _randMoneySpawn = Random().Range(kNotesPerTrash * minTrashSpawn, kNotesPerTrash * maxTrashSpawn);
    return trashCount;
}

void MoneyLaundryMinigame::SpawnMoneyAndTrash() {
    // Both pools are idle at the start of a run.
    for (int i = 0; i < _randMoneySpawn; ++i) {
        // Each miss adds one note, which lands at index i, so the following indexes stay in step
        // with the pool.
        Entity* note = i < std::ssize(_moneyPool) ? _moneyPool[i].Get() : CreateMoney();
        note->SetActive(true);
        FlyIn(note);
    }
    for (int i = 0; i < TrashToClean(); ++i) {
        MoneyBagTrash* trash = i < std::ssize(_trashPool) ? _trashPool[i].Get() : CreateTrash();
        trash->Initialize();
        FlyIn(trash->GetEntity());
    }
}

Entity* MoneyLaundryMinigame::CreateMoney() {
    // Held as a plain pointer, because a reference into the vector would dangle once a later
    // emplace_back moves its elements.
    Entity* note = _moneyPool.emplace_back(Instantiate(moneyTemplate, spawnedMoneyRoot));
    note->SetLocalRotation(RandomTurn());
    note->SetActive(false);
    return note;
}

MoneyBagTrash* MoneyLaundryMinigame::CreateTrash() {
    MoneyBagTrash* trash = _trashPool.emplace_back(Instantiate(trashTemplate, spawnedTrashRoot.Get()));
    trash->ResetMoneyTrash();
    return trash;
}

void MoneyLaundryMinigame::FlyIn(Entity* object) {
    Rectangle& rectangle = Rectangle::Of(object);
    // The flight starts from this point, so it has to be set before the tween.
    rectangle.SetAnchoredPosition(Random().Pick(outSideTablePos)->AnchoredPosition());
    TweenLocalRotation(this, object, RandomTurn(), kFlightSeconds).Eased(Ease::OutCirc);
    TweenAnchoredPosition(this, &rectangle, RandomPointIn(*spawnArea), kFlightSeconds).Eased(Ease::OutCirc);
}

void MoneyLaundryMinigame::ReadInput() {
    const Vec2 step = SteeringStep();
    MoneyBagTrash* trash = FirstTrash();
    if (trash && step != Vec2(0)) Nudge(Rectangle::Of(trash), step);
}

void MoneyLaundryMinigame::ThrowClothes(MoneyBagTrash* trash) {
    // Clears isUsed first, so FirstTrash no longer offers this piece when the run goes on or
    // finishes.
    trash->ResetMoneyTrash();
    AudioManager::Instance()->PlaySFX("Trash");
    if (CountPiece()) Finish();
}

void MoneyLaundryMinigame::FinishAtTable() { static_cast<MoneyLaundryTable&>(*table).CleanMoneyFinished(); }

} // namespace quellora
