# The plot's code, the real headless runner's trace of a demo drive and the program itself.
target_link_libraries(tests_${name} PRIVATE cabplot)
target_compile_definitions(tests_${name} PRIVATE CABVIEW_VERSION="${PROJECT_VERSION}")
add_dependencies(tests_${name} cabview-demo cabview-plot)
# A drive of the window program recorded with --record, then drawn.
# (drive_recorder.cpp for the name of a recording.)
target_sources(tests_${name} PRIVATE ${PROJECT_SOURCE_DIR}/src/app/drive_recorder.cpp)
add_dependencies(tests_${name} cabview)
