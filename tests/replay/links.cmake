# The window program records drives on the small demo set (the one
# tests/robustness generates), and the headless runner replays them.
add_dependencies(tests_${name} cabview robustness_demo_set)
