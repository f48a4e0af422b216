# spider_add_layer(NAME name [EXCLUDE dir...] DEPS target...)
# One static library from every .cpp under the calling folder, except the excluded sub-folders
# (which build libraries of their own).
function(spider_add_layer)
  cmake_parse_arguments(L "" "NAME" "EXCLUDE;DEPS" ${ARGN})
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  foreach(dir ${L_EXCLUDE})
    list(FILTER sources EXCLUDE REGEX "^${CMAKE_CURRENT_SOURCE_DIR}/${dir}/")
  endforeach()
  add_library(${L_NAME} STATIC ${sources})
  target_include_directories(${L_NAME} PUBLIC ${CMAKE_SOURCE_DIR})
  target_link_libraries(${L_NAME} PUBLIC ${L_DEPS} PRIVATE spider_warnings)
endfunction()

# spider_add_layer_tests(NAME name LABEL label LIBS target...)
# One test program from every *_test.cpp under the calling folder.
function(spider_add_layer_tests)
  cmake_parse_arguments(T "" "NAME;LABEL" "LIBS" ${ARGN})
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*_test.cpp)
  spider_add_test(NAME ${T_NAME} LABEL ${T_LABEL} SOURCES ${sources} LIBS ${T_LIBS})
endfunction()
