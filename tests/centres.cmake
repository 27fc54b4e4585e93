# `centres`: where the controls are, from the window's description, for the tests that click them.
add_executable(centres ${CMAKE_CURRENT_LIST_DIR}/centres.cpp)
target_include_directories(centres PRIVATE ${PROJECT_SOURCE_DIR})
target_compile_definitions(centres PRIVATE MORVENAL_SONG_FAMILY="${MORVENAL_SONG_FAMILY}")
morvenal_target(centres)
