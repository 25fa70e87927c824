# SDL's joystick subsystem, with virtual joysticks standing in for devices.
target_link_libraries(tests_${name} PRIVATE cabinput SDL2::SDL2)
