/*
 * Publishes the scene's instance and reads the table password, both during Awake.
 */
#include "frame/GameManager.h"

#include "frame/ZipManager.h"
#include "host/io/Settings.h"

void GameManager::Awake() {
  instance = this;
  m_zipCode = host::Settings::Get(ZipManager::kTablePassword);
}
