set(UI_DEPS frame services board effects)
