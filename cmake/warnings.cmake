# Warnings at zero: every target of ours links this.
add_library(spider_warnings INTERFACE)
target_compile_options(spider_warnings INTERFACE -Wall -Wextra -Wpedantic)
if(DEFINED ENV{CI} OR SPIDER_WERROR)
  target_compile_options(spider_warnings INTERFACE -Werror)
endif()
# GCC 12 misfires at -O3 on inlined libstdc++ code: -Wrestrict on "text" + std::string (GCC bug
# 105329), -Wmaybe-uninitialized on std::optional and -Wstringop-overflow on vector writes. Off in
# Release builds with that compiler only; the sanitized test build keeps all three.
if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU" AND CMAKE_CXX_COMPILER_VERSION VERSION_LESS 13)
  target_compile_options(spider_warnings INTERFACE
    $<$<CONFIG:Release>:-Wno-restrict -Wno-maybe-uninitialized -Wno-stringop-overflow>)
endif()
