# Drives started one after the other from the title run on the demo content.
add_dependencies(tests_${name} cabview-demo)
