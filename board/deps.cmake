set(BOARD_DEPS frame)
