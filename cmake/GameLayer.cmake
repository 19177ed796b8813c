# Shared compile settings and the one-library-per-layer helper.

# Predictions must match the back end to the bit: no contraction into FMA.
set(GAME_COMMON_FLAGS -ffp-contract=off)
set(GAME_WARNING_FLAGS -Wall -Wextra)

if(GAME_SANITIZE)
  set(GAME_SANITIZER_FLAGS -fsanitize=address,undefined -fno-sanitize-recover=all -fno-omit-frame-pointer)
  add_compile_options(${GAME_SANITIZER_FLAGS})
  add_link_options(${GAME_SANITIZER_FLAGS})
endif()
add_compile_options(${GAME_COMMON_FLAGS})

# game_layer(NAME <lib> DIR <folder> [DEPS <targets>...])
# Every .cpp below DIR goes into the static library; headers are included
# by their path from the repository root ("core/events/WeakEvent.h").
function(game_layer)
  cmake_parse_arguments(L "" "NAME;DIR" "DEPS" ${ARGN})
  file(GLOB_RECURSE _srcs CONFIGURE_DEPENDS
       "${PROJECT_SOURCE_DIR}/${L_DIR}/*.cpp")
  file(GLOB_RECURSE _hdrs CONFIGURE_DEPENDS
       "${PROJECT_SOURCE_DIR}/${L_DIR}/*.h")
  if(_srcs)
    add_library(${L_NAME} STATIC ${_srcs} ${_hdrs})
    target_include_directories(${L_NAME} PUBLIC ${PROJECT_SOURCE_DIR})
    target_compile_options(${L_NAME} PRIVATE ${GAME_WARNING_FLAGS})
    target_link_libraries(${L_NAME} PUBLIC ${L_DEPS})
  else()
    add_library(${L_NAME} INTERFACE)
    target_include_directories(${L_NAME} INTERFACE ${PROJECT_SOURCE_DIR})
    target_link_libraries(${L_NAME} INTERFACE ${L_DEPS})
  endif()
endfunction()

# game_tests(LAYER <folder under tests/> DEPS <targets>...)
# One GoogleTest executable per layer, every .cpp below tests/<folder>.
function(game_tests)
  cmake_parse_arguments(T "" "LAYER" "DEPS" ${ARGN})
  file(GLOB_RECURSE _srcs CONFIGURE_DEPENDS
       "${PROJECT_SOURCE_DIR}/tests/${T_LAYER}/*.cpp")
  if(NOT _srcs)
    return()
  endif()
  string(REPLACE "/" "_" _name "tests_${T_LAYER}")
  add_executable(${_name} ${_srcs})
  target_include_directories(${_name} PRIVATE ${PROJECT_SOURCE_DIR})
  target_compile_options(${_name} PRIVATE ${GAME_WARNING_FLAGS})
  target_link_libraries(${_name} PRIVATE ${T_DEPS} GTest::gtest GTest::gmock GTest::gtest_main)
  target_compile_definitions(${_name} PRIVATE
    GAME_TEST_DATA_DIR="${PROJECT_SOURCE_DIR}/tests/${T_LAYER}/data")
  gtest_discover_tests(${_name} DISCOVERY_TIMEOUT 60
    PROPERTIES ENVIRONMENT "GAME_SOURCE_DIR=${PROJECT_SOURCE_DIR}")
endfunction()
