set(EFFECTS_DEPS board frame services)
