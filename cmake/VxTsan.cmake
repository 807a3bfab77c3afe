# vx_tsan_test(NAME LABEL label SOURCES files... [PACKAGES pkg-config modules...])
# Threaded code again, built apart with ThreadSanitizer (clang) from the given sources (paths from the
# project root; one of them holds main) and run as one CTest entry NAME. Nothing where no clang is found.
function(vx_tsan_test name)
  cmake_parse_arguments(A "" "LABEL" "SOURCES;PACKAGES" ${ARGN})
  find_program(VX_TSAN_CXX NAMES clang++-14 clang++)
  if(NOT VX_TSAN_CXX)
    return()
  endif()
  set(VX_TSAN_NAME ${name})
  set(VX_SOURCE_ROOT ${PROJECT_SOURCE_DIR})
  list(TRANSFORM A_SOURCES PREPEND ${PROJECT_SOURCE_DIR}/)
  string(JOIN "\n  " VX_TSAN_SOURCES ${A_SOURCES})
  string(JOIN " " VX_TSAN_PACKAGES ${A_PACKAGES})
  configure_file(${PROJECT_SOURCE_DIR}/cmake/TsanProject.cmake.in ${CMAKE_CURRENT_BINARY_DIR}/${name}-src/CMakeLists.txt
                 @ONLY)
  add_test(NAME ${name}
    COMMAND ${CMAKE_CTEST_COMMAND} --build-and-test
      ${CMAKE_CURRENT_BINARY_DIR}/${name}-src ${CMAKE_CURRENT_BINARY_DIR}/${name}-build
      --build-generator ${CMAKE_GENERATOR} --build-noclean
      --build-options -DCMAKE_CXX_COMPILER=${VX_TSAN_CXX}
      --test-command ${name})
  # The user's own settings stay out of it: the app's defaults and files go to the build tree.
  set_tests_properties(${name} PROPERTIES LABELS ${A_LABEL} TIMEOUT 300
    ENVIRONMENT "TSAN_OPTIONS=halt_on_error=1 second_deadlock_stack=1;XDG_CONFIG_HOME=${CMAKE_CURRENT_BINARY_DIR}/${name}-home/config;XDG_DATA_HOME=${CMAKE_CURRENT_BINARY_DIR}/${name}-home/data")
endfunction()
