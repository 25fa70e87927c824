# The checker's library, and its program run on copies of the small demo set.
target_link_libraries(tests_${name} PRIVATE cablint)
target_compile_definitions(tests_${name} PRIVATE CABVIEW_VERSION="${PROJECT_VERSION}")
add_dependencies(tests_${name} cabview-demo cabview-lint)
