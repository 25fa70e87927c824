# The small demo set, generated once per build of cabview-demo; every case
# works on a hard-linked copy of it.
set(robustness_demo ${CMAKE_BINARY_DIR}/tests/robustness-demo)
add_custom_command(OUTPUT ${robustness_demo}/vantorel.dat
                   COMMAND ${CMAKE_COMMAND} -E rm -rf ${robustness_demo}
                   COMMAND cabview-demo ${robustness_demo} --small > /dev/null
                   DEPENDS cabview-demo)
add_custom_target(robustness_demo_set DEPENDS ${robustness_demo}/vantorel.dat)
add_dependencies(tests_${name} robustness_demo_set)
