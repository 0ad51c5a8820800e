# A table of runs of one of our programs, one CTest test per row
# "name|expected|arguments": PREFIX_name runs COMMAND and then the row's
# arguments. @EXPECTED@ in COMMAND or PROPERTIES stands for the row's
# expected text, for a test that looks for it either way.
function(vemo_program_rows prefix)
  cmake_parse_arguments(PARSE_ARGV 1 arg "" "" "ROWS;COMMAND;PROPERTIES")
  foreach(row IN LISTS arg_ROWS)
    string(REPLACE "|" ";" fields "${row}")
    list(GET fields 0 name)
    list(GET fields 1 expected)
    list(GET fields 2 arguments)
    separate_arguments(arguments UNIX_COMMAND "${arguments}")
    string(REPLACE "@EXPECTED@" "${expected}" command "${arg_COMMAND}")
    string(REPLACE "@EXPECTED@" "${expected}" properties "${arg_PROPERTIES}")
    add_test(NAME ${prefix}_${name} COMMAND ${command} ${arguments})
    if(properties)
      set_tests_properties(${prefix}_${name} PROPERTIES ${properties})
    endif()
  endforeach()
endfunction()
