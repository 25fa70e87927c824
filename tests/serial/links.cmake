# The serial port and its settings dialog of the Qt back end, over pseudo-terminals.
target_link_libraries(tests_${name} PRIVATE cabqt)
