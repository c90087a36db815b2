#include "ui/map/StageItemManager.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "effects/fx/EffectManager.h"
#include "frame/GameData.h"
#include "frame/GameManager.h"
#include "frame/SecurityPlayerPrefs.h"
#include "frame/TableDataManager.h"
#include "frame/Util.h"
#include "host/core/GameObject.h"
#include "host/core/Transform.h"
#include "host/core/TweenShortcuts.h"
#include "host/widgets/SpringPanel.h"
#include "host/widgets/UILabel.h"
#include "host/widgets/UIScrollView.h"
#include "host/widgets/UIWidget.h"
#include "host/widgets/UIWrapContent.h"
#include "services/SoundManager.h"
#include "ui/map/StageItem.h"
#include "ui/map/StageItemLien.h"
#include "ui/screens/FontManager.h"

namespace {

constexpr float kSpringStrength = 8.f;

GameData* SavedProgress() {
  GameManager* game = GameManager::Instance();
  return game ? &game->m_GameData : nullptr;
}

}  // namespace

void StageItemManager::Awake() {
  if (!instance) instance = this;
  GameData::MapCurrentStage = []() -> std::optional<int> {
    if (const StageItemManager* map = Instance()) return map->CurrentStage;
    return std::nullopt;
  };
  GameManager::hooks.SetNowPlayStage = [](int stage0) {
    if (StageItemManager* map = Instance()) map->nowplaystage = stage0;
  };
  GameManager::hooks.IsNewStage = [](int) {
    const StageItemManager* map = Instance();
    return map && map->isNewStage();
  };
  GameManager::hooks.LastStage = [] {
    const StageItemManager* map = Instance();
    return map ? map->LastStage : 300;
  };
}

void StageItemManager::OnEnable() {
  if (!m_StageDatas.empty()) StartPlacement();
}

void StageItemManager::OnDestroy() {
  if (instance.get() != this) return;
  instance.reset();
  GameManager::hooks.SetNowPlayStage = {};
  GameManager::hooks.IsNewStage = {};
  GameManager::hooks.LastStage = {};
}

float StageItemManager::itemSize() const {
  const host::UIWrapContent* wrap = m_WrapContent.get();
  return wrap && wrap->itemSize > 0 ? wrap->itemSize : 1.f;
}

int StageItemManager::PostionToIndex(float y) const {
  // nearbyint rounds halves to the even neighbour.
  return std::abs(static_cast<int>(std::nearbyint(y / itemSize())));
}

void StageItemManager::Init(bool refresh) {
  host::UIWrapContent* wrap = m_WrapContent.get();
  if (wrap) {
    const host::Ref<StageItemManager> self(this);
    wrap->onInitializeItem = [self](host::GameObject* row, int wrapIndex, int realIndex) {
      if (self) self->OnInitailizeItem(row, wrapIndex, realIndex);
    };
  }
  GameData* data = SavedProgress();
  CurrentStage = TotalnowStage = data ? data->CurrentStage : 0;
  // A stored count outside the map (a damaged store) is read as the nearest end; the store keeps it.
  if (CurrentStage < 0 || CurrentStage > LastStage) {
    const int kept = std::clamp(CurrentStage, 0, std::max(0, LastStage));
    Util::Debug::LogWarning("saved progress: " + std::to_string(CurrentStage) + " cleared stages is outside 0 to " +
                            std::to_string(LastStage) + "; the map shows " + std::to_string(kept));
    CurrentStage = TotalnowStage = kept;
  }

  const TableDataManager* tables = TableDataManager::Instance();
  m_StageDatas.assign(static_cast<std::size_t>(std::max(0, LastStage)), StageData{});
  for (int i = 0; i < LastStage; ++i) {
    StageData& d = m_StageDatas[static_cast<std::size_t>(i)];
    d.StageNum = i + 1;
    d.StageOpne = i <= CurrentStage;
    for (const GoldBoxStage& row : tables->m_GoldBoxStage)
      if (row.stage == i + 1) {
        d.isGoldBox = true;
        d.isGoldBoxOpen = i < TotalnowStage;
        d.Gold = row.gold;
        break;
      }
    d.StarCount = i < TotalnowStage && data ? data->GetBestStarCount(i + 1) : 0;
  }
  stageStart();
  if (wrap) wrap->minIndex = 1 - rowCount();
  MyPostionSetting();
  if (refresh && wrap) wrap->Refresh();
  if (gameObject()->activeInHierarchy()) StartPlacement();
}

void StageItemManager::stageStart() {
  host::UILabel* label = m_stageText.get();
  if (!label) return;
  const int number = TotalnowStage == LastStage ? LastStage : TotalnowStage + 1;
  std::string text = TableDataManager::Instance()->GetLocalizeText(kStageLabelText);
  const std::size_t at = text.find("{0}");
  if (at != std::string::npos)
    text.replace(at, 3, std::to_string(number));
  else
    text = std::to_string(number);
  label->SetText(text);
  if (FontManager* font = label->GetComponent<FontManager>()) font->FontSetting();
}

void StageItemManager::StartPlacement() {
  placement_.Stop();
  placement_ = StartCoroutine(Placement());
}

host::Routine StageItemManager::Placement() {
  co_await host::NextFrame();
  MyPostionSetting();
  if (host::UIWidget* sizing = m_Widget.get()) sizing->SetHeight(static_cast<int>(itemSize() * rowCount()));
  if (host::UIWrapContent* wrap = m_WrapContent.get()) wrap->SortBasedOnScrollMovement();
  // With every stage cleared there is no next button: the marker stands on the last one.
  const int target = std::min(TotalnowStage + 1, LastStage);
  co_await host::Until([this, target] { return FindStageToStageIndex(target) != nullptr; });
  if (host::UIScrollView* view = m_ScrollView.get()) view->RestrictWithinBounds(true);
  PutMarker(FindStageToStageIndex(target));
}

void StageItemManager::PutMarker(StageItem* button) {
  host::GameObject* marker = m_MyCharacter.get();
  if (!marker) return;
  if (!button) {
    marker->SetActive(false);
    return;
  }
  marker->transform().SetParent(&button->transform(), false);
  marker->transform().SetLocalPosition({0, 0, 0});
  marker->SetActive(true);
}

void StageItemManager::MyPostionSetting() {
  const float size = itemSize();
  float y = StartPos.y;
  const float a = size * static_cast<float>(TotalnowStage / 4 - 2);
  if (a > 0) y += a;
  const int r = PostionToIndex(y);
  const int n = rowCount();
  if (r + 4 >= n) StartPos.y -= size * static_cast<float>(r - n + 3);
  if (host::GameObject* panel = m_SpringPnael.get()) host::SpringPanel::Begin(panel, {0, y, 0}, kSpringStrength);
  ItemAllRePostion(StartPos.x, StartPos.y, StartPos.z);
  ItemAllUpdata();
}

void StageItemManager::ItemAllRePostion(float x, float y, float z) {
  const host::GameObject* panel = m_SpringPnael.get();
  const host::Vector3 p = panel ? panel->transform().localPosition() : host::Vector3{};
  const float size = itemSize();
  int i = 0;
  for (const host::Ref<StageItemLien>& row : m_NewStageItemLiens) {
    if (row) row->transform().SetLocalPosition({x - p.x, y - p.y - static_cast<float>(i) * size, z - p.z});
    ++i;
  }
}

void StageItemManager::ItemAllUpdata() {
  const int count = static_cast<int>(m_StageDatas.size());
  for (const host::Ref<StageItemLien>& row : m_NewStageItemLiens) {
    if (!row) continue;
    const int r = PostionToIndex(row->transform().localPosition().y);
    if (r * 4 + 3 < count)
      row->Init(std::span<const StageData>(m_StageDatas).subspan(static_cast<std::size_t>(r * 4), 4));
    else
      row->Init({});
  }
}

void StageItemManager::OnInitailizeItem(host::GameObject* row, int, int realIndex) {
  StageItemLien* line = row ? row->GetComponent<StageItemLien>() : nullptr;
  if (!line) return;
  const int r = std::abs(realIndex);
  const int count = static_cast<int>(m_StageDatas.size());
  if (r * 4 < count) {
    const std::size_t from = static_cast<std::size_t>(r * 4);
    line->Init(std::span<const StageData>(m_StageDatas).subspan(from, std::min<std::size_t>(4, count - from)));
  } else {
    line->Init({});
  }
  // The marker goes with the button of the next stage wherever the rows put it.
  PutMarker(FindStageToStageIndex(std::min(TotalnowStage + 1, LastStage)));
}

StageItem* StageItemManager::FindStageToStageIndex(int number) const {
  for (const host::Ref<StageItemLien>& row : m_NewStageItemLiens)
    if (row)
      if (StageItem* item = row->FindStageToStageIndex(number)) return item;
  return nullptr;
}

void StageItemManager::StartStage(int stage) {
  SoundManager::Instance()->PlayEffect("play_click", false, 0.6f);
  GameManager* game = GameManager::Instance();
  if (!game) return;
  game->SetGameState(GAMESTATE::ThreeMatch);
  game->GameStart(stage);
}

void StageItemManager::OnStageStartButtonClick() {
  const GameManager* game = GameManager::Instance();
  if (!game || !game->IsTouch()) return;
  StartStage(TotalnowStage == LastStage ? LastStage : TotalnowStage + 1);
}

void StageItemManager::StageSartSetting(int stars) {
  StageItem* b = FindStageToStageIndex(nowplaystage + 1);
  const StageData* rec = b ? b->record() : nullptr;
  if (rec && rec->StarCount < stars)
    b->StarDisplay(stars);
  else
    UpdateStageData(nowplaystage + 1);
  rewardstar = 0;
}

void StageItemManager::UpdateStageData(int number) {
  GameData* data = SavedProgress();
  if (!data || number < 1 || number > static_cast<int>(m_StageDatas.size())) return;
  m_StageDatas[static_cast<std::size_t>(number - 1)].StarCount = data->GetBestStarCount(number);
}

void StageItemManager::NextStageMove() {
  if (!m_StageDatas.empty() && nowplaystage == TotalnowStage && IsNewStageClear) CharactermoveStart();
}

void StageItemManager::CharactermoveStart() {
  host::GameObject* marker = m_MyCharacter.get();
  // Without the button the marker stays where it is.
  if (StageItem* from = FindStageToStageIndex(TotalnowStage + 1); from && marker) {
    marker->transform().SetParent(&from->transform(), false);
    marker->transform().SetLocalPosition({0, 0, 0});
  }
  if (TotalnowStage + 1 >= LastStage) return;
  ++TotalnowStage;
  ++CurrentStage;
  if (StageItem* to = FindStageToStageIndex(TotalnowStage + 1); to && marker) {
    const host::Vector3 at = to->transform().position();
    host::DOMove(marker->transform(), at, kMarkerSeconds);
    marker->transform().SetParent(&to->transform(), true);
    if (EffectManager* fx = EffectManager::Instance()) fx->Play("arrivedeffect", at, 0);
    SoundManager::Instance()->PlayEffect("5m", false, 0.6f);
  }
  IsNewStageClear = false;
  if (GameData* data = SavedProgress()) data->CurrentStage = CurrentStage;
  SecurityPlayerPrefs::SetInt("CurrentStage", CurrentStage);
  OpneStage(CurrentStage + 1);
  stageStart();
}

void StageItemManager::OpneStage(int number) {
  if (number < 1 || number > static_cast<int>(m_StageDatas.size())) return;
  StageData& d = m_StageDatas[static_cast<std::size_t>(number - 1)];
  d.StageOpne = true;
  if (StageItem* b = FindStageToStageIndex(number)) b->Init(&d);
}
