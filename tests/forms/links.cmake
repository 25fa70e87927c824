# The value display and easy cab windows, painted offscreen.
target_link_libraries(tests_${name} PRIVATE cabqt)
target_sources(tests_${name} PRIVATE ${PROJECT_SOURCE_DIR}/src/app/value_display_form.cpp
                                     ${PROJECT_SOURCE_DIR}/src/app/easy_cab_form.cpp)
