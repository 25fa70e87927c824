# Installs the build tree into a temporary prefix and runs the programs from there.
target_compile_definitions(tests_${name} PRIVATE CABVIEW_VERSION="${PROJECT_VERSION}")
add_dependencies(tests_${name} cabview cabview-headless cabview-demo cabview-plot cabview-lint cabview-route)
