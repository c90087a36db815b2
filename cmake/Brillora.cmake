# Folder-per-library helpers. Sources are globbed, so adding a file needs no CMake edit.

# brillora_sources(<out-var> <dir>): every .cpp below <dir>.
function(brillora_sources out dir)
  file(GLOB_RECURSE srcs CONFIGURE_DEPENDS ${dir}/*.cpp)
  set(${out} ${srcs} PARENT_SCOPE)
endfunction()

# brillora_library(<name> <dir> [DEPS ...]): a static library of every .cpp in <dir>, or an
# interface library while the folder has no sources yet. Headers are included as "<dir>/X.h"
# from the project root.
function(brillora_library name dir)
  cmake_parse_arguments(ARG "" "" "DEPS" ${ARGN})
  brillora_sources(srcs ${dir})
  if(srcs)
    add_library(${name} STATIC ${srcs})
    target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR})
    if(ARG_DEPS)
      target_link_libraries(${name} PUBLIC ${ARG_DEPS})
    endif()
  else()
    add_library(${name} INTERFACE)
    target_include_directories(${name} INTERFACE ${PROJECT_SOURCE_DIR})
    if(ARG_DEPS)
      target_link_libraries(${name} INTERFACE ${ARG_DEPS})
    endif()
  endif()
endfunction()

# Game folders: one library each over the host. A folder may add a file deps.cmake that sets
# <NAME>_DEPS (other game libraries or system libraries) before the library is made.
function(brillora_game_library dir)
  set(deps host)
  if(EXISTS ${PROJECT_SOURCE_DIR}/${dir}/deps.cmake)
    include(${PROJECT_SOURCE_DIR}/${dir}/deps.cmake)
    string(TOUPPER ${dir} up)
    list(APPEND deps ${${up}_DEPS})
  endif()
  brillora_library(${dir} ${PROJECT_SOURCE_DIR}/${dir} DEPS ${deps})
endfunction()

# brillora_test(<name> <dir> DEPS ... [ENV VAR=value ...]): one GoogleTest executable of every .cpp
# in <dir>; ENV is set in the environment of each of its tests.
function(brillora_test name dir)
  cmake_parse_arguments(ARG "" "" "DEPS;ENV" ${ARGN})
  brillora_sources(srcs ${dir})
  if(NOT srcs)
    return()
  endif()
  add_executable(${name} ${srcs})
  target_link_libraries(${name} PRIVATE ${ARG_DEPS} GTest::gtest GTest::gmock GTest::gtest_main)
  target_compile_definitions(${name} PRIVATE
    BRILLORA_SOURCE_DIR="${PROJECT_SOURCE_DIR}" BRILLORA_RES_DIR="${BRILLORA_RES_DIR}")
  if(ARG_ENV)
    gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60 PROPERTIES TIMEOUT 120 ENVIRONMENT "${ARG_ENV}")
  else()
    gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60 PROPERTIES TIMEOUT 120)
  endif()
endfunction()
