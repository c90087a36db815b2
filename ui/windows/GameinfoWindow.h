#pragma once
// GameinfoWindow: the how-to-play pages (title 21, next caption 23, page label "n/N"). Next shows
// the next page, or closes after the last.

#include <vector>

#include "host/core/Object.h"
#include "ui/windows/BaseWindow.h"

namespace host {
class GameObject;
class UILabel;
}  // namespace host

class GameinfoWindow : public BackBaseWindow {
 public:
  std::vector<host::Ref<host::GameObject>> m_infoPage;
  std::vector<int> infoTextIndexs;
  host::Ref<host::UILabel> m_nowPageLabel, m_title, m_nexTlabel;
  int nowpage = 0;

  void NextPage();
  void nowpageSetting();
  void BackButtonClick() override;
  void OnInit() override;
  void Awake() override;
};
