#include "board/cells/GravityDisplayer.h"

#include "board/cells/Board.h"
#include "board/pieces/Item.h"
#include "host/core/GameObject.h"
#include "host/core/Time.h"
#include "host/view/SpriteRenderer.h"

namespace {
constexpr float kPlayTime = 0.8f;
constexpr float kFeedAt = 0.15f;  // share of the play after which the feeders start
constexpr float kFadeTime = 0.3f;
}  // namespace

void GravityDisplayer::BuildTemplate(host::GameObject& cell) {
  host::GameObject* arrow = host::GameObject::Create("arrow", &cell.transform());
  auto* sr = arrow->AddComponent<host::SpriteRenderer>();
  sr->SetColor({1, 1, 1, 0});
  sr->SetSortingOrder(30);
  auto* g = cell.AddComponent<GravityDisplayer>();
  g->m_target = sr;
  // Every cell of every board has one: the names and curves are made once and copied.
  static const std::vector<std::string> kDirections = [] {
    std::vector<std::string> out;
    for (const char* d : {"U", "D", "L", "R", "List"}) out.push_back(std::string("gravity_arrow_") + d);
    return out;
  }();
  // In fast, hold, out; the travel eases out from 0 to 1.
  static const host::AnimationCurve kAlpha = {{0, 0, 0, 0}, {0.15f, 1, 0, 0}, {0.65f, 1, 0, 0}, {1, 0, 0, 0}};
  static const host::AnimationCurve kPosition = {{0, 0, 2, 2}, {1, 1, 0, 0}};
  g->m_dropDirections = kDirections;
  g->alphaCurve = kAlpha;
  g->positionCurve = kPosition;
}

void GravityDisplayer::Awake() {
  // At rest an arrow has nothing to do each frame: it joins the frame's passes only while it plays or fades.
  SetUpdating(false);
  m_Board = GetComponent<Board>();
  if (m_Board) m_Board->m_GravityDisplayer = this;
  offset = {0, 0, -10};
  if (m_target) {
    m_targetTransform = &m_target->transform();
    m_targetTransform->SetLocalPosition(offset);
  }
}

void GravityDisplayer::OnEnable() {
  m_ClickToken = Item::OnClickItem.Add([this](Item* item) { OnClickItem(item); });
}

void GravityDisplayer::OnDisable() {
  Item::OnClickItem.Remove(m_ClickToken);
  SetState(State::Idle);
  SetOpacity(0);
}

void GravityDisplayer::ClearData() { UseDefaultGravity = true; }

host::Vector3 GravityDisplayer::GetDropPosition(DROP_DIR dir) {
  switch (dir) {
    case DROP_DIR::U: return {0, -0.52f, 0};
    case DROP_DIR::D: return {0, 0.52f, 0};
    case DROP_DIR::L: return {0.52f, 0, 0};
    case DROP_DIR::R: return {-0.52f, 0, 0};
    default: return {0, 0, 0};
  }
}

bool GravityDisplayer::Blocked() const { return m_Board && m_Board->IsPanelFixed(); }

float GravityDisplayer::opacity() const { return m_target ? m_target->color().a : 0.f; }

void GravityDisplayer::SetOpacity(float a) {
  if (!m_target) return;
  // Always drawn white; only the opacity changes.
  m_target->SetColor({1, 1, 1, a});
}

void GravityDisplayer::PlayHead() {
  const int frame = host::Time::frameCount();
  if (frame != s_ShowingFrame) {
    s_ShowingFrame = frame;
    ++s_Showing;
  }
  Play();
}

void GravityDisplayer::Play() {
  if (!m_Board || !m_target) return;
  m_Showing = s_Showing;
  const DROP_DIR dir = m_Board->DropDir();
  if (dir != DROP_DIR::U) UseDefaultGravity = false;
  const int d = static_cast<int>(dir);
  // Set only when it changes: the name is copied, and arrows show again at every rest.
  if (d >= 0 && d < static_cast<int>(m_dropDirections.size()) && m_target->sprite() != m_dropDirections[d])
    m_target->SetSprite(m_dropDirections[d]);
  SetState(State::Playing);
  m_T = 0;
  m_Fed = false;
  m_ToPos = GetDropPosition(dir);
  m_StartFrame = host::Time::frameCount();
  Step();
}

void GravityDisplayer::Disable() {
  SetState(State::Fading);
  m_T = 0;
  m_From = opacity();
  m_StartFrame = host::Time::frameCount();
  Step();
}

void GravityDisplayer::OnClickItem(Item*) {
  if (m_State != State::Idle || opacity() > 0) Disable();
}

void GravityDisplayer::SetState(State state) {
  m_State = state;
  SetUpdating(state != State::Idle);
}

void GravityDisplayer::Step() {
  if (m_State == State::Playing) {
    if (m_T >= kPlayTime) {
      SetOpacity(0);
      SetState(State::Idle);
      return;
    }
    if (!Blocked()) {
      const float u = m_T / kPlayTime;
      SetOpacity(alphaCurve.Evaluate(u));
      const float c = host::Mathf::Clamp01(positionCurve.Evaluate(u));
      if (m_targetTransform) m_targetTransform->SetLocalPosition(m_ToPos * c + offset);
    }
    if (!m_Fed && m_T > kFeedAt * kPlayTime) {
      m_Fed = true;
      for (Board* feeder : m_Board->GravityReference())
        if (feeder && feeder->m_GravityDisplayer && feeder->m_GravityDisplayer->m_Showing != s_Showing)
          feeder->m_GravityDisplayer->Play();
    }
    return;
  }
  if (m_State == State::Fading) {
    if (m_T >= kFadeTime) {
      SetOpacity(0);
      SetState(State::Idle);
      return;
    }
    if (!Blocked()) SetOpacity(host::Mathf::Lerp(m_From, 0, m_T / kFadeTime));
  }
}

void GravityDisplayer::Update() {
  if (m_State == State::Idle || host::Time::frameCount() == m_StartFrame) return;
  m_T += host::Time::deltaTime();
  Step();
}
