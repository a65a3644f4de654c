# Shared build rules: warnings, precompiled headers, one library per source folder,
# one GoogleTest executable per test folder.

add_library(vortela_warnings INTERFACE)
target_compile_options(vortela_warnings INTERFACE -Wall -Wextra -Wpedantic -Wshadow=local
  -Wnon-virtual-dtor -Woverloaded-virtual $<$<BOOL:${VORTELA_WERROR}>:-Werror>)

# Standard-library headers almost every translation unit includes.
set(VORTELA_STD_PCH <algorithm> <array> <cstdint> <filesystem> <functional> <memory>
    <optional> <span> <string> <string_view> <vector>)

# Precompiled headers are shared. One of the standard headers takes 80 MB, one with QtWidgets
# over 300 MB, and with one for each library and test program they filled 10 GB of a build
# folder of 19, enough to run a machine's disk full. Targets compiled with the same flags use
# one: a target of those flags that compiles nothing else makes it (vortela_pch_<kind>), and
# the others take it with REUSE_FROM. GCC checks that a precompiled header fits the flags it is
# used with (-Winvalid-pch, an error with VORTELA_WERROR). The kinds:
#   std       the logic libraries       qt       the Qt libraries
#   test      the logic tests           qt_test  the widget tests
# vortela_pch_owner(<kind> <headers...>) makes the owner; the flags are its link libraries'.
function(vortela_pch_owner kind)
  cmake_parse_arguments(ARG "" "" "HEADERS;LIBRARIES" ${ARGN})
  add_library(vortela_pch_${kind} OBJECT ${PROJECT_SOURCE_DIR}/cmake/pch_owner.cpp)
  target_link_libraries(vortela_pch_${kind} PRIVATE ${ARG_LIBRARIES} vortela_warnings)
  target_precompile_headers(vortela_pch_${kind} PRIVATE ${ARG_HEADERS})
endfunction()

function(vortela_library_pch_owners)
  vortela_pch_owner(std HEADERS ${VORTELA_STD_PCH})
  vortela_pch_owner(qt HEADERS ${VORTELA_STD_PCH} <QtWidgets>
                    LIBRARIES Qt6::Widgets Qt6::PrintSupport Qt6::Svg)
endfunction()

# vortela_library(<name> [QT] [DEPS <targets>...])
# Builds every .cpp of the current folder into static library vortela_<name>.
function(vortela_library name)
  cmake_parse_arguments(ARG "QT" "" "DEPS" ${ARGN})
  file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  file(GLOB headers CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.h)
  if(NOT sources)
    # A folder whose code is not written yet: headers only.
    add_library(vortela_${name} INTERFACE)
    target_include_directories(vortela_${name} INTERFACE ${PROJECT_SOURCE_DIR}/src)
    target_link_libraries(vortela_${name} INTERFACE ${ARG_DEPS})
    return()
  endif()
  add_library(vortela_${name} STATIC ${sources} ${headers})
  set_property(GLOBAL APPEND PROPERTY VORTELA_LOGIC_LIBRARIES vortela_${name})
  target_include_directories(vortela_${name} PUBLIC ${PROJECT_SOURCE_DIR}/src)
  target_link_libraries(vortela_${name} PUBLIC ${ARG_DEPS} PRIVATE vortela_warnings)
  if(ARG_QT)
    target_link_libraries(vortela_${name} PUBLIC Qt6::Widgets)
    set_target_properties(vortela_${name} PROPERTIES AUTOMOC ON)
    target_precompile_headers(vortela_${name} REUSE_FROM vortela_pch_qt)
  else()
    target_precompile_headers(vortela_${name} REUSE_FROM vortela_pch_std)
  endif()
endfunction()

# vortela_windows_library(): every window class of every subsystem (src/*/forms/*.cpp) in one
# library, since windows open and call one another freely. It links every logic library.
function(vortela_windows_library)
  file(GLOB sources CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/src/*/forms/*.cpp)
  file(GLOB headers CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/src/*/forms/*.h)
  get_property(logic GLOBAL PROPERTY VORTELA_LOGIC_LIBRARIES)
  if(NOT sources)
    add_library(vortela_windows INTERFACE)
    target_link_libraries(vortela_windows INTERFACE ${logic})
    return()
  endif()
  add_library(vortela_windows STATIC ${sources} ${headers})
  target_include_directories(vortela_windows PUBLIC ${PROJECT_SOURCE_DIR}/src)
  target_link_libraries(vortela_windows PUBLIC ${logic} Qt6::Widgets PRIVATE vortela_warnings)
  set_target_properties(vortela_windows PROPERTIES AUTOMOC ON)
  target_precompile_headers(vortela_windows REUSE_FROM vortela_pch_qt)
endfunction()

# How the test programs are built. Compiling the tests took most of the test build: each test
# file parsed the same library and GoogleTest headers and loaded a precompiled header of 100 MB
# and more, and its full debug information made the objects and the links heavy. So:
# - the test files of a folder are compiled together, VORTELA_TEST_UNITY_BATCH at a time (0: the
#   whole folder as one); VORTELA_TEST_UNITY=OFF compiles them one by one;
# - test code gets line tables only (-g1: backtraces and lines, no variables) while it keeps
#   the build type's optimisation; the libraries it tests are built as the build type says;
# - the test programs are linked with lld where the compiler can use it.
# A test file is then compiled in one unit with its neighbours, in an order that shifts as files
# are added, so the test files of one folder must compile as one file: nothing at file scope
# (in an anonymous namespace too: constants, helpers, fixtures) may take a name another test
# file of the folder defines, a file-scope `using namespace` must not make a name ambiguous in
# the files after it, and a macro a file defines is #undef'd at its end. Shared helpers go in
# the folder's fixture header. `-DVORTELA_TEST_UNITY_BATCH=0` checks a folder at once.
# GCC sees the test files as headers in such a unit and would warn about every test whose
# fixture is in an anonymous namespace (-Wsubobject-linkage), so that warning is off there.
# Measured from a fresh build folder with -j8 on 8 cores that other builds kept at a load of
# 25 to 44 (so both figures are about twice a quiet machine's): the build steps took 118 CPU-min
# before, without its last 26 steps (72 of them for the test programs), 65 after (21); 108 min
# wall before, 48 after.
option(VORTELA_TEST_UNITY "Compile the test files of a folder together" ON)
set(VORTELA_TEST_UNITY_BATCH 8 CACHE STRING "Test files compiled together (0: the whole folder)")
include(CheckLinkerFlag)
check_linker_flag(CXX -fuse-ld=lld VORTELA_HAVE_LLD)

function(vortela_fast_test_build target)
  if(VORTELA_TEST_UNITY)
    set_target_properties(${target} PROPERTIES UNITY_BUILD ON
                          UNITY_BUILD_BATCH_SIZE ${VORTELA_TEST_UNITY_BATCH})
    target_compile_options(${target} PRIVATE -Wno-subobject-linkage)
  endif()
  target_compile_options(${target} PRIVATE $<$<CONFIG:RelWithDebInfo>:-g1>)
  if(VORTELA_HAVE_LLD)
    target_link_options(${target} PRIVATE -fuse-ld=lld)
  endif()
endfunction()

# The owners of the test programs' precompiled headers, with the flags vortela_tests gives.
function(vortela_test_pch_owners)
  foreach(kind test qt_test)
    set(headers ${VORTELA_STD_PCH} <gtest/gtest.h>)
    set(libraries GTest::gmock_main)
    if(kind STREQUAL qt_test)
      list(APPEND headers <QtWidgets>)
      list(APPEND libraries Qt6::Widgets Qt6::PrintSupport Qt6::Svg)
    endif()
    vortela_pch_owner(${kind} HEADERS ${headers} LIBRARIES ${libraries})
    target_compile_definitions(vortela_pch_${kind} PRIVATE
      VORTELA_TEST_DATA="${PROJECT_SOURCE_DIR}/tests/data")
    vortela_fast_test_build(vortela_pch_${kind})
  endforeach()
endfunction()

# vortela_tests(<folder> [QT] [DIR <dir>] DEPS <targets>...)
# Builds every .cpp of tests/<folder> (or of DIR) into one GoogleTest executable registered with CTest.
# With QT the executable gets a QApplication for its widget tests.
function(vortela_tests folder)
  cmake_parse_arguments(ARG "QT" "DIR" "DEPS" ${ARGN})
  if(NOT ARG_DIR)
    set(ARG_DIR ${CMAKE_CURRENT_SOURCE_DIR})
  endif()
  file(GLOB sources CONFIGURE_DEPENDS ${ARG_DIR}/*.cpp)
  string(REPLACE "/" "_" exe_stem ${folder})
  set(exe vortela_${exe_stem}_tests)
  if(NOT sources)
    return()
  endif()
  add_executable(${exe} ${sources})
  target_link_libraries(${exe} PRIVATE ${ARG_DEPS} vortela_test_support GTest::gmock_main
                        vortela_warnings)
  target_compile_definitions(${exe} PRIVATE
    VORTELA_TEST_DATA="${PROJECT_SOURCE_DIR}/tests/data")
  if(ARG_QT)
    target_link_libraries(${exe} PRIVATE vortela_qt_test_support)
    set_target_properties(${exe} PROPERTIES AUTOMOC ON)
    target_precompile_headers(${exe} REUSE_FROM vortela_pch_qt_test)
  else()
    target_precompile_headers(${exe} REUSE_FROM vortela_pch_test)
  endif()
  vortela_fast_test_build(${exe})
  gtest_discover_tests(${exe} DISCOVERY_MODE PRE_TEST
    PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen;LC_ALL=C.UTF-8")
endfunction()

# vortela_window_tests(): one GoogleTest executable for each tests/<folder>/forms, against the
# windows library, run offscreen.
function(vortela_window_tests)
  file(GLOB dirs LIST_DIRECTORIES true ${CMAKE_CURRENT_SOURCE_DIR}/*/forms)
  foreach(dir ${dirs})
    if(IS_DIRECTORY ${dir})
      file(RELATIVE_PATH folder ${CMAKE_CURRENT_SOURCE_DIR} ${dir})
      vortela_tests(${folder} QT DIR ${dir} DEPS vortela_windows)
    endif()
  endforeach()
endfunction()
