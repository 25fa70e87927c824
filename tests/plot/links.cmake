# The plot's code, the real headless runner's trace of a demo drive and the program itself.
target_link_libraries(tests_${name} PRIVATE cabplot)
target_compile_definitions(tests_${name} PRIVATE
  CABVIEW_DEMO="$<TARGET_FILE:cabview-demo>"
  CABVIEW_PLOT="$<TARGET_FILE:cabview-plot>"
  CABVIEW_VERSION="${PROJECT_VERSION}")
add_dependencies(tests_${name} cabview-demo cabview-plot)
# A drive of the window program recorded with --record, then drawn.
# (drive_recorder.cpp for the name of a recording.)
target_sources(tests_${name} PRIVATE ${PROJECT_SOURCE_DIR}/src/app/drive_recorder.cpp)
target_compile_definitions(tests_${name} PRIVATE CABVIEW_GUI="$<TARGET_FILE:cabview>")
add_dependencies(tests_${name} cabview)
