# Flags for every target of this project: warnings on, and the build stays
# free of them. The flags that exactness needs travel with the world's own
# targets instead (VemoExactArithmetic.cmake), so that they hold for any
# project that builds them.
add_compile_options(-Wall -Wextra -Wpedantic)

include(${CMAKE_CURRENT_LIST_DIR}/VemoExactArithmetic.cmake)
