#include "ui/screens/Loading.h"

#include <string>

#include "frame/Util.h"
#include "host/core/GameObject.h"

void Loading::Start() {
  if (!m_isShow)
    if (host::GameObject* r = root.get()) r->SetActive(false);
}

void Loading::SetShow(bool show, LoadingType) {
  Util::Debug::Log(std::string("Loading Set : ") + (show ? "True" : "False"));
  if (host::GameObject* r = root.get()) r->SetActive(show);
  m_isShow = show;
  if (show)
    if (host::GameObject* spinner = loading1.get()) spinner->SetActive(true);
}
