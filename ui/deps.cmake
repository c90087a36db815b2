set(UI_DEPS frame board effects)
