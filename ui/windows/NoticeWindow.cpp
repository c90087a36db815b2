#include "ui/windows/NoticeWindow.h"

#include <chrono>
#include <cstdio>
#include <utility>

#include "frame/SecurityPlayerPrefs.h"
#include "host/core/GameObject.h"
#include "host/core/Time.h"
#include "host/widgets/UILabel.h"
#include "host/widgets/UISprite.h"
#include "ui/windows/WindowLook.h"
#include "ui/windows/WindowManager.h"

namespace {

constexpr int kNoticeTitle = 190;

// The local date and time as ISO 8601 text, to the second.
std::string LocalNowText() {
  const auto now = std::chrono::floor<std::chrono::seconds>(host::WallClock::LocalNow());
  const auto day = std::chrono::floor<std::chrono::days>(now);
  const std::chrono::year_month_day date{day};
  const std::chrono::hh_mm_ss time{now - day};
  char text[32];
  std::snprintf(text, sizeof text, "%04d-%02u-%02uT%02d:%02d:%02d", static_cast<int>(date.year()),
                static_cast<unsigned>(date.month()), static_cast<unsigned>(date.day()), static_cast<int>(time.hours().count()),
                static_cast<int>(time.minutes().count()), static_cast<int>(time.seconds().count()));
  return text;
}

// The confirm button closes first, then runs the action taken out of the window (once).
void Confirm(BaseWindow& window, std::function<void()>& action) {
  auto a = std::exchange(action, nullptr);
  window.Close();
  if (a) a();
}

}  // namespace

void NoticeWindow::Awake() {}

void NoticeWindow::OnInit() {
  if (host::UILabel* l = m_titleTtxt.get()) l->SetText(WindowLook::Text(kNoticeTitle));
}

void NoticeWindow::notice_setting(std::string text, std::function<void()> action) {
  if (host::UILabel* l = m_noticeTxt.get()) l->SetText(std::move(text));
  m_clickAction = std::move(action);
}

void NoticeWindow::ButtonClick() { Confirm(*this, m_clickAction); }
void NoticeWindow::ExitClick() { Close(); }
void NoticeWindow::BackButtonClick() { Close(); }

void BigNoticeWindow::Awake() {}

void BigNoticeWindow::OnInit() {
  if (host::UILabel* l = title_txt.get()) l->SetText(WindowLook::Text(kNoticeTitle));
  if (host::UISprite* c = check.get()) WindowManager::SetActive(c->gameObject(), false);
}

void BigNoticeWindow::notice_setting(std::string text, std::function<void()> action) {
  if (host::UILabel* l = notice_txt.get()) l->SetText(std::move(text));
  button_action = std::move(action);
}

void BigNoticeWindow::ButtonClick() { Confirm(*this, button_action); }
void BigNoticeWindow::ExitClick() { Close(); }
void BigNoticeWindow::BackButtonClick() { Close(); }

void BigNoticeWindow::CheckBtn() {
  host::UISprite* c = check.get();
  if (!c) return;
  const bool show = !c->gameObject()->activeSelf();
  WindowManager::SetActive(c->gameObject(), show);
  SecurityPlayerPrefs::SetString("notice_skip", show ? LocalNowText() : std::string{});
}

void NormalWindow::ExitClick() { Close(); }
void NormalWindow::BackButtonClick() { Close(); }
