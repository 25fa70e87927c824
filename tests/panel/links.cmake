# The demo vehicles are driven with their panels.
add_dependencies(tests_${name} cabview-demo)
