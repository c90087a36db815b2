set(SERVICES_DEPS frame)
