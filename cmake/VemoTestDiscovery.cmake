# Run by ctest (see vemo_add_gtest and vemo_add_qttest): writes FILE with one
# CTest test a part of PROGRAM, anew whenever the program is newer than FILE.
# KIND gtest: a test a suite, `PROGRAM --gtest_filter=Suite.*`, named for the
# suite. KIND qttest: a test a test function, `PROGRAM function`, named
# PREFIX.function. PROPERTIES is a list of property-value pairs for each;
# LISTING_ENV a list of VAR=VALUE the listing run needs.
function(vemo_discover_tests kind program file directory prefix properties listing_env)
  if(NOT EXISTS "${program}")
    file(WRITE "${file}" "add_test([==[${prefix}_NOT_BUILT]==] [==[${program}]==])\n")
    return()
  endif()
  if(EXISTS "${file}" AND NOT "${program}" IS_NEWER_THAN "${file}")
    return()
  endif()
  foreach(assignment IN LISTS listing_env)
    if(assignment MATCHES "^([^=]+)=(.*)$")
      set(ENV{${CMAKE_MATCH_1}} "${CMAKE_MATCH_2}")
    endif()
  endforeach()
  if(kind STREQUAL "gtest")
    set(list_flag --gtest_list_tests)
  else()
    set(list_flag -functions)
  endif()
  execute_process(COMMAND "${program}" ${list_flag} WORKING_DIRECTORY "${directory}"
    OUTPUT_VARIABLE listing RESULT_VARIABLE status TIMEOUT 60)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "${program} ${list_flag} failed (${status}):\n${listing}")
  endif()
  string(REPLACE "\n" ";" lines "${listing}")
  set(tests "")
  foreach(line IN LISTS lines)
    # gtest: a suite's line starts at the margin and ends in a dot, before
    # any "  # TypeParam" comment; its cases are indented under it.
    # qttest: one "function()" a line.
    if(kind STREQUAL "gtest" AND line MATCHES "^([^ #][^ ]*)\\.(  #.*)?$")
      set(name "${CMAKE_MATCH_1}")
      set(arguments "--gtest_filter=${name}.*")
    elseif(kind STREQUAL "qttest" AND line MATCHES "^([A-Za-z_][A-Za-z0-9_]*)\\(\\)$")
      set(name "${prefix}.${CMAKE_MATCH_1}")
      set(arguments "${CMAKE_MATCH_1}")
    else()
      continue()
    endif()
    string(APPEND tests "add_test([==[${name}]==] [==[${program}]==] [==[${arguments}]==])\n"
      "set_tests_properties([==[${name}]==] PROPERTIES WORKING_DIRECTORY [==[${directory}]==]")
    foreach(word IN LISTS properties)
      string(APPEND tests " [==[${word}]==]")
    endforeach()
    string(APPEND tests ")\n")
  endforeach()
  file(WRITE "${file}" "${tests}")
endfunction()
