set(UI_DEPS frame)
