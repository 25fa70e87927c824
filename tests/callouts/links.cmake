# A drive on the demo set hears its call-outs.
add_dependencies(tests_${name} cabview-demo)
