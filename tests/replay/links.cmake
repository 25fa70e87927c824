# The window program records drives on the small demo set, and the headless
# runner replays them.
add_dependencies(tests_${name} cabview)
