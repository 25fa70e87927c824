target_link_libraries(tests_${name} PRIVATE PkgConfig::FFMPEG)
add_dependencies(tests_${name} cabview-demo)
