set(BOARD_DEPS frame services)
