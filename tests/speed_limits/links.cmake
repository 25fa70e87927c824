# The demo drive generates the small demo set.
add_dependencies(tests_${name} cabview-demo)
