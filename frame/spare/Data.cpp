/*
 * Each call replaces the remembered pointer; objects returned earlier stay with their holders.
 */
#include "frame/spare/Data.h"

std::shared_ptr<Data> Data::Instance() {
  _Instance = LoadScriptableObject<Data>("Data");
  return _Instance;
}
