#pragma once
// EffectTemplates: the content of the effect templates (their particle systems, sheets, colours and
// times) registered under their "PF_..." names and given to the effect manager. Every particle copy
// is back in the pool within 3 s of being played, except the butterfly's glow, which hangs under its
// butterfly and returns with it.

class EffectManager;

struct EffectTemplates {
  static void Register(EffectManager& fx);
};
