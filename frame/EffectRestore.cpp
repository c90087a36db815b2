/*
 * Each activation passes the current RestoreTime on, so a changed value applies from the next
 * activation.
 */
#include "frame/EffectRestore.h"

void EffectRestore::OnEnable() { SetRestoreTime(RestoreTime); }
