# Project helpers: one static library per source folder, one test program per test folder.

# Adds every folder under the given top folders that holds a CMakeLists.txt, shallowest first.
function(vx_add_leaf_folders)
  foreach(top ${ARGN})
    if(NOT EXISTS ${PROJECT_SOURCE_DIR}/${top})
      continue()
    endif()
    file(GLOB_RECURSE lists CONFIGURE_DEPENDS RELATIVE ${PROJECT_SOURCE_DIR}
         ${PROJECT_SOURCE_DIR}/${top}/CMakeLists.txt)
    list(SORT lists)
    foreach(l ${lists})
      get_filename_component(dir ${l} DIRECTORY)
      add_subdirectory(${PROJECT_SOURCE_DIR}/${dir} ${PROJECT_BINARY_DIR}/${dir})
    endforeach()
  endforeach()
endfunction()

# Unity builds: a target's files compiled a few at a time in one unit, so that the headers they share
# (GoogleTest, the kit, the engine) are read and instantiated once per batch instead of once per file. The
# files of one such target must not repeat a name in their anonymous namespaces. Test programs are built so
# (a test folder whose files cannot be joined says NO_UNITY), and the libraries that ask for it (UNITY).
option(VX_UNITY_BUILD "Compile test programs and the libraries that ask for it as unity builds" ON)
# Sixteen files a unit: about 300 MB of compiler each under the sanitizers, so that a 2-core machine still
# builds them, and the kit's and the engine's headers read half as often as at eight.
set(VX_UNITY_BATCH 16)
set(VX_TEST_UNITY_BATCH 24)

function(vx_unity_build target)
  if(VX_UNITY_BUILD)
    set_target_properties(${target} PROPERTIES UNITY_BUILD ON UNITY_BUILD_BATCH_SIZE ${VX_UNITY_BATCH})
    # GCC takes every file but the unit's own as a header, and so warns of each test class (global) that
    # derives from a fixture in the file's anonymous namespace: right in a header, noise here.
    if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
      target_compile_options(${target} PRIVATE -Wno-subobject-linkage)
    endif()
  endif()
endfunction()

# Under the sanitizers the interface side (pages, their kit, the window and drawing layers, files, the app's
# glue and the demo tool) is compiled at a lighter optimisation than the audio side: its code runs per touch
# and per frame, not per sample, and -O2 with the sanitizers' checks costs it most of its compile time. What
# renders sound (engine/, effects/, content/, platform/audio, the app's audio and host glue) keeps -O2, so
# the sanitized audio tests stay quick. Release builds are not touched.
set(VX_LIGHT_OPTIMISATION "-O1" CACHE STRING
    "Optimisation of the interface side under the sanitizers (empty: as the build type says)")
set(VX_LIGHT_FOLDERS ui files ivelmorantix tools/vx_uidemo app/backend app/midi platform/uikit platform/graphics
    platform/services)

# The library or tool of the current folder at VX_LIGHT_OPTIMISATION when the folder is (under) one of
# VX_LIGHT_FOLDERS. -O1 rather than -O0: -O0 saves a little more compile time but makes the sanitized
# programs about 40 % larger, which their links and every test process's start pay back.

function(vx_light_optimisation target)
  if(NOT (VX_SANITIZE AND VX_LIGHT_OPTIMISATION))
    return()
  endif()
  file(RELATIVE_PATH folder ${PROJECT_SOURCE_DIR} ${CMAKE_CURRENT_SOURCE_DIR})
  foreach(light ${VX_LIGHT_FOLDERS})
    if(folder STREQUAL light OR folder MATCHES "^${light}/")
      target_compile_options(${target} PRIVATE ${VX_LIGHT_OPTIMISATION})
      return()
    endif()
  endforeach()
endfunction()

# vx_library(NAME [UNITY] [DEPS public deps...] [PRIVATE_DEPS deps...] [SOURCES extra sources...]
#            [EXCLUDE files...])
# A static library of the *.cpp files of the current folder (not its subfolders), less the EXCLUDE ones
# (a tool's main.cpp beside the library the tool and its tests share). UNITY: built as a unity build.
# Includes are written from the project root: #include "engine/records/ProgramData.h".
function(vx_library name)
  cmake_parse_arguments(A "UNITY" "" "DEPS;PRIVATE_DEPS;SOURCES;EXCLUDE" ${ARGN})
  file(GLOB srcs CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp ${CMAKE_CURRENT_SOURCE_DIR}/*.c)
  foreach(excluded ${A_EXCLUDE})
    list(REMOVE_ITEM srcs ${CMAKE_CURRENT_SOURCE_DIR}/${excluded})
  endforeach()
  list(APPEND srcs ${A_SOURCES})
  if(srcs)
    add_library(${name} STATIC ${srcs})
    target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR} ${PROJECT_BINARY_DIR}/generated)
    target_link_libraries(${name} PUBLIC ${A_DEPS} PRIVATE ${A_PRIVATE_DEPS})
    target_compile_definitions(${name} PRIVATE
      VX_RESOURCE_BUILD_DIR="${VX_RESOURCE_BUILD_DIR}" VX_SOURCE_DIR="${PROJECT_SOURCE_DIR}")
    if(A_UNITY)
      vx_unity_build(${name})
    endif()
    vx_light_optimisation(${name})
    vx_use_shared_pch(${name} CODE)
  else()
    add_library(${name} INTERFACE)
    target_include_directories(${name} INTERFACE ${PROJECT_SOURCE_DIR} ${PROJECT_BINARY_DIR}/generated)
    target_link_libraries(${name} INTERFACE ${A_DEPS})
  endif()
endfunction()

# Shared precompiled headers (clang): every unit of the project reads much of the standard library, and every
# test program GoogleTest and GoogleMock too; under clang that was about a second of a library unit's front
# end and two and a half of a test unit's. One precompiled header of them, built once with the flags of its
# users, serves all libraries and tools (vx_code_pch) and one all test programs (vx_test_pch). Clang takes
# a header built at -O2 in a unit at -O1, and with the unit's own extra -D definitions (only a macro defined
# differently would reject it). Project headers stay out: a change to one would rebuild everything.
option(VX_PCH "Libraries, tools and test programs share precompiled headers of outside headers (clang)" ON)
set(VX_PCH_STD_HEADERS <algorithm> <array> <atomic> <chrono> <cmath> <cstdint> <cstring> <filesystem>
    <fstream> <functional> <map> <memory> <mutex> <optional> <set> <sstream> <string> <string_view> <thread>
    <tuple> <unordered_map> <utility> <vector>)

# The compile options of test code: under the sanitizers the test code itself gains nothing from
# optimisation (the code under test keeps -O2), and -O0 compiles the assertion-heavy test files in about
# 40 % less time than -O1.
function(vx_test_compile_options target)
  if(VX_SANITIZE)
    target_compile_options(${target} PRIVATE -O0)
  endif()
endfunction()

# vx_use_shared_pch(TARGET CODE|TEST): the target reads the shared precompiled header of its kind, which is
# made with the first target that asks for it.
function(vx_use_shared_pch target kind)
  if(NOT (VX_PCH AND CMAKE_CXX_COMPILER_ID STREQUAL "Clang"))
    return()
  endif()
  string(TOLOWER ${kind} kind)
  set(pch vx_${kind}_pch)
  # Every user compiles with -pthread (many get it from their packages anyway): the header records it.
  target_compile_options(${target} PRIVATE $<$<COMPILE_LANGUAGE:CXX>:-pthread>)
  if(NOT TARGET ${pch})
    set(src ${PROJECT_BINARY_DIR}/${pch}.cpp)
    file(CONFIGURE OUTPUT ${src} CONTENT "// Builds a shared precompiled header.\n")
    add_library(${pch} OBJECT ${src})
    target_compile_options(${pch} PRIVATE -pthread)
    set(headers ${VX_PCH_STD_HEADERS})
    if(kind STREQUAL "test")
      target_link_libraries(${pch} PRIVATE GTest::gtest GTest::gmock)
      vx_test_compile_options(${pch})
      list(PREPEND headers <gtest/gtest.h> <gmock/gmock.h>)
    endif()
    target_precompile_headers(${pch} PRIVATE ${headers})
  endif()
  target_precompile_headers(${target} REUSE_FROM ${pch})
endfunction()

# vx_test(NAME LABEL label DEPS libs... [SOURCES extra...])
# One GoogleTest program from the *.cpp files of the current test folder, registered with CTest (a few
# cases to an entry) under the given label (one label per top folder: engine, effects, platform, app, files,
# ui, tools).
function(vx_test name)
  cmake_parse_arguments(A "NO_UNITY" "LABEL;TIMEOUT" "DEPS;SOURCES" ${ARGN})
  file(GLOB srcs CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  list(APPEND srcs ${A_SOURCES})
  add_executable(${name} ${srcs})
  target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR} ${CMAKE_CURRENT_SOURCE_DIR})
  target_link_libraries(${name} PRIVATE ${A_DEPS} GTest::gtest GTest::gmock GTest::gtest_main)
  target_compile_definitions(${name} PRIVATE
    VX_RESOURCE_BUILD_DIR="${VX_RESOURCE_BUILD_DIR}" VX_SOURCE_DIR="${PROJECT_SOURCE_DIR}"
    VX_TEST_DATA_DIR="${CMAKE_CURRENT_SOURCE_DIR}" VX_TEST_OUT_DIR="${CMAKE_CURRENT_BINARY_DIR}")
  vx_test_compile_options(${name})
  vx_use_shared_pch(${name} TEST)
  # A unity build unless the folder says NO_UNITY (files whose anonymous namespaces share a name).
  if(NOT A_NO_UNITY)
    vx_unity_build(${name})
    # Test code at -O0 takes a fraction of a library unit's memory: a whole test program in one unit reads
    # GoogleTest and the shared headers once.
    if(VX_UNITY_BUILD)
      set_target_properties(${name} PROPERTIES UNITY_BUILD_BATCH_SIZE ${VX_TEST_UNITY_BATCH})
    endif()
  endif()
  if(NOT A_TIMEOUT)
    set(A_TIMEOUT 600)
  endif()
  # The cases are registered at test time, a few to a CTest entry (cmake/VxTestGroups.cmake): one process
  # per suite instead of one per case. VX_TEST_HARNESS marks a process run by the test harness: the program
  # started under it runs no app.
  set(include_file ${CMAKE_CURRENT_BINARY_DIR}/${name}_include.cmake)
  file(GENERATE OUTPUT ${include_file} CONTENT
       "set(VX_TEST_PROGRAM [==[$<TARGET_FILE:${name}>]==])
set(VX_TEST_NAME [==[${name}]==])
set(VX_TEST_LIST_FILE [==[${CMAKE_CURRENT_BINARY_DIR}/${name}_groups.cmake]==])
set(VX_TEST_INCLUDE_FILE [==[${include_file}]==])
set(VX_TEST_LABEL [==[${A_LABEL}]==])
set(VX_TEST_TIMEOUT ${A_TIMEOUT})
set(VX_TEST_WORKDIR [==[${CMAKE_CURRENT_BINARY_DIR}]==])
include([==[${PROJECT_SOURCE_DIR}/cmake/VxTestGroups.cmake]==])
")
  set_property(DIRECTORY APPEND PROPERTY TEST_INCLUDE_FILES ${include_file})
endfunction()

# vx_tool(NAME [UNITY] SOURCES ... DEPS ...): a command-line program under tools/. UNITY: built as a unity
# build.
function(vx_tool name)
  cmake_parse_arguments(A "UNITY" "" "DEPS;SOURCES" ${ARGN})
  if(NOT A_SOURCES)
    file(GLOB A_SOURCES CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  endif()
  add_executable(${name} ${A_SOURCES})
  target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR})
  target_link_libraries(${name} PRIVATE ${A_DEPS})
  target_compile_definitions(${name} PRIVATE
    VX_RESOURCE_BUILD_DIR="${VX_RESOURCE_BUILD_DIR}" VX_SOURCE_DIR="${PROJECT_SOURCE_DIR}")
  if(A_UNITY)
    vx_unity_build(${name})
  endif()
  vx_light_optimisation(${name})
  vx_use_shared_pch(${name} CODE)
endfunction()

# vx_bench(NAME DEPS ...): a Google Benchmark program from the *.cpp of the current bench folder.
function(vx_bench name)
  cmake_parse_arguments(A "" "" "DEPS;SOURCES" ${ARGN})
  file(GLOB srcs CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  list(APPEND srcs ${A_SOURCES})
  add_executable(${name} ${srcs})
  target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR})
  target_link_libraries(${name} PRIVATE ${A_DEPS} benchmark::benchmark)
  target_compile_definitions(${name} PRIVATE
    VX_RESOURCE_BUILD_DIR="${VX_RESOURCE_BUILD_DIR}" VX_SOURCE_DIR="${PROJECT_SOURCE_DIR}")
  set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${PROJECT_BINARY_DIR}/benchmarks)
endfunction()

# vx_fuzz_target(NAME SOURCE DEPS libs...): the libFuzzer program fuzz_NAME from SOURCE in the current test
# folder. Built only with clang and -DVX_BUILD_FUZZ=ON (the configuration of scripts/fuzz); never a test.
option(VX_BUILD_FUZZ "Build the libFuzzer targets (clang only)" OFF)
function(vx_fuzz_target name source)
  cmake_parse_arguments(A "" "" "DEPS;SOURCES" ${ARGN})
  if(NOT (VX_BUILD_FUZZ AND CMAKE_CXX_COMPILER_ID STREQUAL "Clang"))
    return()
  endif()
  add_executable(fuzz_${name} ${CMAKE_CURRENT_SOURCE_DIR}/${source} ${A_SOURCES})
  target_include_directories(fuzz_${name} PRIVATE ${PROJECT_SOURCE_DIR} ${CMAKE_CURRENT_SOURCE_DIR})
  target_compile_options(fuzz_${name} PRIVATE -fsanitize=fuzzer)
  target_link_options(fuzz_${name} PRIVATE -fsanitize=fuzzer)
  target_link_libraries(fuzz_${name} PRIVATE ${A_DEPS})
endfunction()
