add_dependencies(tests_${name} cabview-demo)
