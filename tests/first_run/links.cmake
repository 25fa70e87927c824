# Starts the window program on a private home, as from the desktop menu, and
# runs the demo generator's library.
target_link_libraries(tests_${name} PRIVATE cabdemo)
add_dependencies(tests_${name} cabview cabview-demo)
