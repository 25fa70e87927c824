# The window program records drives on the small demo set (the one
# tests/robustness generates), and the headless runner replays them.
add_dependencies(tests_${name} cabview robustness_demo_set)
target_compile_definitions(tests_${name} PRIVATE
  CABVIEW_GUI="$<TARGET_FILE:cabview>"
  CABVIEW_SMALL_DEMO="${CMAKE_BINARY_DIR}/tests/robustness-demo")
