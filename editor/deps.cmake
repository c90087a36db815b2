set(EDITOR_DEPS frame board)
