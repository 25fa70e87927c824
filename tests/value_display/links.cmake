# The --values dump is read on a drive of the small demo set.
add_dependencies(tests_${name} cabview-demo)
