# Run by CTest (included from each test program's include file): registers the program's GoogleTest cases as
# a few CTest entries of at most VX_TEST_GROUP_SIZE cases each: a suite of many cases in groups of its own,
# small suites that follow one another in the listing together in one entry, named after all of its suites
# (`program.SuiteA+SuiteB`, so that `ctest -R SuiteB` still finds it). One process runs an entry: process
# start, the sanitizers' set-up, the first engine's factory banks and the leak scan at exit are paid once
# per entry instead of once per suite or case, and CTest still spreads the entries over its jobs. A case that
# skips itself (no JACK server, no wave data) says so in the entry's output; the entry passes unless a case
# fails, and the output names the case that failed.
#
# Set by the include file: VX_TEST_PROGRAM, VX_TEST_NAME, VX_TEST_LIST_FILE, VX_TEST_INCLUDE_FILE,
# VX_TEST_LABEL, VX_TEST_TIMEOUT, VX_TEST_WORKDIR.
# The list of entries is cached in VX_TEST_LIST_FILE and read again only when the program (or this script,
# or the include file) is newer.

set(VX_TEST_GROUP_SIZE 12)

function(vx_test_groups_write)
  if(NOT EXISTS "${VX_TEST_PROGRAM}")
    # Not built: one entry that fails and says so, as the per-case discovery did.
    file(WRITE "${VX_TEST_LIST_FILE}"
         "add_test([==[${VX_TEST_NAME}_NOT_BUILT]==] [==[${VX_TEST_NAME}_NOT_BUILT]==])\n")
    return()
  endif()
  # Listed as every entry runs (the program then starts no app); CTest's own environment is left as it was,
  # since the tests that are not GoogleTest programs inherit it.
  set(mark "$ENV{VX_TEST_HARNESS}")
  set(ENV{VX_TEST_HARNESS} 1)
  execute_process(
    COMMAND "${VX_TEST_PROGRAM}" --gtest_list_tests
    WORKING_DIRECTORY "${VX_TEST_WORKDIR}"
    TIMEOUT 60
    OUTPUT_VARIABLE output
    RESULT_VARIABLE result)
  if(mark STREQUAL "")
    unset(ENV{VX_TEST_HARNESS})
  else()
    set(ENV{VX_TEST_HARNESS} "${mark}")
  endif()
  if(NOT result EQUAL 0)
    message(FATAL_ERROR "${VX_TEST_PROGRAM} --gtest_list_tests failed (${result}):\n${output}")
  endif()

  # Suites in listing order, each with its cases ("Suite." lines, then indented "Case" lines; a trailing
  # "# TypeParam = ..." or "# GetParam() = ..." is a comment).
  string(REPLACE ";" "\\;" output "${output}")
  string(REPLACE "\n" ";" lines "${output}")
  set(suites "")
  set(suite "")
  foreach(line IN LISTS lines)
    if(line MATCHES "^([^ #][^ ]*)\\.( *#.*)?$")
      set(suite "${CMAKE_MATCH_1}")
      if(suite MATCHES "^DISABLED_")
        set(suite "")
        continue()
      endif()
      string(MAKE_C_IDENTIFIER "${suite}" key)
      list(APPEND suites "${suite}")
      set(cases_${key} "")
    elseif(suite AND line MATCHES "^  ([^ #]+)")
      set(test "${CMAKE_MATCH_1}")
      if(NOT test MATCHES "^DISABLED_")
        list(APPEND cases_${key} "${test}")
      endif()
    endif()
  endforeach()

  # Entries as name/filter/case-count triples, in listing order.
  set(names "")
  set(filters "")
  set(counts "")
  set(pack_name "")
  set(pack_filter "")
  set(pack_count 0)
  foreach(suite IN LISTS suites)
    string(MAKE_C_IDENTIFIER "${suite}" key)
    list(LENGTH cases_${key} count)
    if(count EQUAL 0)
      continue()
    endif()
    if(pack_count GREATER 0)
      math(EXPR total "${pack_count} + ${count}")
      if(count GREATER VX_TEST_GROUP_SIZE OR total GREATER VX_TEST_GROUP_SIZE)
        # The pack so far is full: it becomes an entry.
        list(APPEND names "${pack_name}")
        list(APPEND filters "${pack_filter}")
        list(APPEND counts ${pack_count})
        set(pack_count 0)
      endif()
    endif()
    if(count LESS_EQUAL VX_TEST_GROUP_SIZE)
      if(pack_count EQUAL 0)
        set(pack_name "${VX_TEST_NAME}.${suite}")
        set(pack_filter "${suite}.*")
      else()
        string(APPEND pack_name "+${suite}")
        string(APPEND pack_filter ":${suite}.*")
      endif()
      math(EXPR pack_count "${pack_count} + ${count}")
      continue()
    endif()
    # Groups of nearly equal size, named Suite#1, Suite#2, ...
    math(EXPR groups "(${count} + ${VX_TEST_GROUP_SIZE} - 1) / ${VX_TEST_GROUP_SIZE}")
    set(first 0)
    foreach(g RANGE 1 ${groups})
      math(EXPR end "${count} * ${g} / ${groups}")
      set(filter "")
      math(EXPR last "${end} - 1")
      foreach(i RANGE ${first} ${last})
        list(GET cases_${key} ${i} test)
        string(APPEND filter ":${suite}.${test}")
      endforeach()
      string(SUBSTRING "${filter}" 1 -1 filter)
      list(APPEND filters "${filter}")
      list(APPEND names "${VX_TEST_NAME}.${suite}#${g}")
      math(EXPR size "${end} - ${first}")
      list(APPEND counts ${size})
      set(first ${end})
    endforeach()
  endforeach()
  if(pack_count GREATER 0)
    list(APPEND names "${pack_name}")
    list(APPEND filters "${pack_filter}")
    list(APPEND counts ${pack_count})
  endif()

  set(script "")
  foreach(name filter count IN ZIP_LISTS names filters counts)
    # VX_TEST_TIMEOUT is a case's budget; an entry of several gets twice as much (a hung case still ends it).
    set(timeout ${VX_TEST_TIMEOUT})
    if(count GREATER 1)
      math(EXPR timeout "${VX_TEST_TIMEOUT} * 2")
    endif()
    string(APPEND script
           "add_test([==[${name}]==] [==[${VX_TEST_PROGRAM}]==] [==[--gtest_filter=${filter}]==])\n"
           "set_tests_properties([==[${name}]==] PROPERTIES WORKING_DIRECTORY [==[${VX_TEST_WORKDIR}]==]"
           " LABELS [==[${VX_TEST_LABEL}]==] TIMEOUT ${timeout} ENVIRONMENT VX_TEST_HARNESS=1)\n")
  endforeach()
  file(WRITE "${VX_TEST_LIST_FILE}" "${script}")
endfunction()

if(NOT EXISTS "${VX_TEST_LIST_FILE}" OR "${VX_TEST_PROGRAM}" IS_NEWER_THAN "${VX_TEST_LIST_FILE}"
   OR "${CMAKE_CURRENT_LIST_FILE}" IS_NEWER_THAN "${VX_TEST_LIST_FILE}"
   OR "${VX_TEST_INCLUDE_FILE}" IS_NEWER_THAN "${VX_TEST_LIST_FILE}")
  vx_test_groups_write()
endif()
include("${VX_TEST_LIST_FILE}")
