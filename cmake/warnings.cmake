# Warnings at zero: every target of ours links this.
add_library(spider_warnings INTERFACE)
target_compile_options(spider_warnings INTERFACE -Wall -Wextra -Wpedantic)
if(DEFINED ENV{CI} OR SPIDER_WERROR)
  target_compile_options(spider_warnings INTERFACE -Werror)
endif()
