#include "frame/GameManager.h"

#include "host/io/Settings.h"

GameManager* GameManager::Instance = nullptr;

GameManager::GameManager() : m_zipCode(host::Settings::Get("table_zip_password")) { Instance = this; }

GameManager::~GameManager() {
  if (Instance == this) Instance = nullptr;
}
