# Warnings on, and the build stays free of them: for our own targets, each of
# which links vemo_warnings PRIVATE, so that GoogleTest and whatever else is
# built alongside keep their own. The flags that exactness needs travel with
# the world's own targets instead (VemoExactArithmetic.cmake), so that they
# hold for any project that builds them.
include_guard(GLOBAL)

add_library(vemo_warnings INTERFACE)
target_compile_options(vemo_warnings INTERFACE -Wall -Wextra -Wpedantic)
