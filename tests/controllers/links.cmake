# The headless drives run on the small demo set.
add_dependencies(tests_${name} cabview-demo)
