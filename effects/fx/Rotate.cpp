#include "effects/fx/Rotate.h"

#include "host/core/Time.h"
#include "host/core/Transform.h"

void Rotate::Update() {
  if (!m_myTransform) m_myTransform = &transform();
  host::Vector3 e = m_myTransform->localEulerAngles();
  e.z += speed * host::Time::deltaTime();
  m_myTransform->SetLocalEulerAngles(e);
}
