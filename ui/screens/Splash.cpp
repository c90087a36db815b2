#include "ui/screens/Splash.h"

#include "host/core/GameObject.h"
#include "host/core/SceneManager.h"

void Splash::Start() {
  if (host::GameObject* g = googlelogo.get()) g->SetActive(false);
  if (host::GameObject* c = companylogo.get()) c->SetActive(true);
  StartCoroutine(IOSStart());
}

host::Routine Splash::IOSStart() {
  co_await host::Seconds(kSeconds);
  host::SceneManager::LoadScene(kNextScene);
}
