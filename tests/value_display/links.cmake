# The --values dump is read on a drive of the small demo set.
target_compile_definitions(tests_${name} PRIVATE CABVIEW_DEMO="$<TARGET_FILE:cabview-demo>")
add_dependencies(tests_${name} cabview-demo)
