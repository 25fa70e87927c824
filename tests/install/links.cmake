# Installs the build tree into a temporary prefix and runs the programs from there.
target_compile_definitions(tests_${name} PRIVATE
  CABVIEW_CMAKE="${CMAKE_COMMAND}"
  CABVIEW_DEMO="$<TARGET_FILE:cabview-demo>"
  CABVIEW_BUILD_DIR="${CMAKE_BINARY_DIR}"
  CABVIEW_VERSION="${PROJECT_VERSION}")
add_dependencies(tests_${name} cabview cabview-headless cabview-demo cabview-plot)
if(TARGET cabview-lint)
  add_dependencies(tests_${name} cabview-lint)
endif()
target_compile_definitions(tests_${name} PRIVATE CABVIEW_CPACK="${CMAKE_CPACK_COMMAND}")
