# The motor-pitch drive runs on the small demo set.
add_dependencies(tests_${name} cabview-demo)
