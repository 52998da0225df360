# The renderer's stand-alone demo; included from apps/CMakeLists.txt.
add_executable(render_demo ${CMAKE_CURRENT_LIST_DIR}/render_demo.cpp)
target_link_libraries(render_demo PRIVATE engine_render engine_window engine_platform trambolt_options)
set_target_properties(render_demo PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/bin)
