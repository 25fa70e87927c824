# The driving window with its help and value display windows, offscreen, on
# the small demo set.
target_link_libraries(tests_${name} PRIVATE cabqt cabpicture cabvideo cabaudio cabinput)
foreach(source drive_form drive_menus drive_recorder replay_audio_hold replay_taps frame_log controller_menu
               drive_auxiliary_windows easy_cab_form value_display_form help_form)
  target_sources(tests_${name} PRIVATE ${PROJECT_SOURCE_DIR}/src/app/${source}.cpp)
endforeach()
