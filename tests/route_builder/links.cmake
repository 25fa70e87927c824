# The route builder's library, and its program run on the small demo set's east line.
target_link_libraries(tests_${name} PRIVATE cabroute)
add_dependencies(tests_${name} cabview-demo cabview-route cabview-lint)
