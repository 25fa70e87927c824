# The window program runs under Xvfb on the small demo set.
add_dependencies(tests_${name} cabview)
