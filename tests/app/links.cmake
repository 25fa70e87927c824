# The window program runs under Xvfb on the small demo set (the one
# tests/robustness generates).
add_dependencies(tests_${name} cabview robustness_demo_set)
