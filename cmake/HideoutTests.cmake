# hideout_discover_tests(<target> <prefix> <label> [ENV entries...])
# Registers a GoogleTest program's tests with CTest as "<prefix>.<Suite>.<Test>", labelled, with
# the common test environment (HIDEOUT_TEST_ENV) plus any extra entries.
#
# gtest_discover_tests flattens PROPERTIES into one list, so a multi-entry ENVIRONMENT would keep
# only its first entry. The environment is therefore set from a ctest include file that runs after
# the discovered tests are added (include files run in the order they were appended).
function(hideout_discover_tests target prefix label)
  set(env ${HIDEOUT_TEST_ENV} ${ARGN})
  gtest_discover_tests(${target} TEST_PREFIX "${prefix}." TEST_LIST ${target}_TESTS
    DISCOVERY_TIMEOUT 60 PROPERTIES LABELS ${label})
  set(include_file ${CMAKE_CURRENT_BINARY_DIR}/${target}_env.cmake)
  file(WRITE ${include_file}
    "if(DEFINED ${target}_TESTS)\n"
    "  set_tests_properties(\${${target}_TESTS} PROPERTIES ENVIRONMENT \"${env}\")\n"
    "endif()\n")
  set_property(DIRECTORY APPEND PROPERTY TEST_INCLUDE_FILES ${include_file})
endfunction()
