# Shared compile settings and the one-library-per-layer helpers.

# Predictions must match the back end to the bit: no contraction into FMA.
set(GAME_COMMON_FLAGS -ffp-contract=off)
set(GAME_WARNING_FLAGS -Wall -Wextra -Wshadow -Wconversion -Wsign-conversion)
if(GAME_WERROR)
  # The conversion warnings stay visible but not fatal until every target
  # has been checked clean under both compilers.
  list(APPEND GAME_WARNING_FLAGS -Werror -Wno-error=conversion -Wno-error=float-conversion
       -Wno-error=sign-conversion)
endif()

if(GAME_SANITIZE)
  set(GAME_SANITIZER_FLAGS -fsanitize=address,undefined -fno-sanitize-recover=all -fno-omit-frame-pointer)
  add_compile_options(${GAME_SANITIZER_FLAGS})
  add_link_options(${GAME_SANITIZER_FLAGS})
endif()
# libFuzzer: coverage and both sanitizers on every library; the fuzz targets
# themselves link the fuzzer's main (fuzz/CMakeLists.txt).
if(GAME_BUILD_FUZZ)
  if(NOT CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
    message(FATAL_ERROR "GAME_BUILD_FUZZ needs clang (libFuzzer); use the preset check")
  endif()
  set(GAME_FUZZ_SANITIZERS -fsanitize=address,undefined -fno-sanitize-recover=all -fno-omit-frame-pointer)
  add_compile_options(-fsanitize=fuzzer-no-link ${GAME_FUZZ_SANITIZERS})
  add_link_options(${GAME_FUZZ_SANITIZERS})
endif()
add_compile_options(${GAME_COMMON_FLAGS})

# Include roots. A layer's sources and tests see only a folder of links to
# that layer and the ones below it ("core/events/WeakEvent.h" resolves, but
# from core/ "schemas/..." does not), so an include that points up the
# layers fails the build. GAME_LAYERS (lowest first) is set by the top
# CMakeLists.
set(GAME_ROOTS_DIR ${CMAKE_BINARY_DIR}/include_roots)

function(_game_link_into root rel target)
  get_filename_component(_parent "${root}/${rel}" DIRECTORY)
  file(MAKE_DIRECTORY "${_parent}")
  if(NOT EXISTS "${root}/${rel}")
    file(CREATE_LINK "${target}" "${root}/${rel}" SYMBOLIC)
  endif()
endfunction()

# game_layer_root(<layer> <out-var> [TESTS]): the include root of a layer,
# with TESTS also the test folders of the layers up to it and tests/support.
function(game_layer_root layer out)
  cmake_parse_arguments(R "TESTS" "" "" ${ARGN})
  list(FIND GAME_LAYERS ${layer} _top)
  if(_top EQUAL -1)
    message(FATAL_ERROR "unknown layer ${layer}")
  endif()
  string(REPLACE "/" "_" _id ${layer})
  if(R_TESTS)
    set(_root ${GAME_ROOTS_DIR}/tests_${_id})
  else()
    set(_root ${GAME_ROOTS_DIR}/${_id})
  endif()
  foreach(_i RANGE ${_top})
    list(GET GAME_LAYERS ${_i} _l)
    _game_link_into(${_root} ${_l} ${PROJECT_SOURCE_DIR}/${_l})
    if(R_TESTS AND EXISTS ${PROJECT_SOURCE_DIR}/tests/${_l})
      _game_link_into(${_root} tests/${_l} ${PROJECT_SOURCE_DIR}/tests/${_l})
    endif()
  endforeach()
  if(R_TESTS)
    _game_link_into(${_root} tests/support ${PROJECT_SOURCE_DIR}/tests/support)
  endif()
  set(${out} ${_root} PARENT_SCOPE)
endfunction()

# game_layer(NAME <lib> DIR <folder> [DEPS <targets>...])
# Every .cpp below DIR goes into the static library.
function(game_layer)
  cmake_parse_arguments(L "" "NAME;DIR" "DEPS" ${ARGN})
  file(GLOB_RECURSE _srcs CONFIGURE_DEPENDS
       "${PROJECT_SOURCE_DIR}/${L_DIR}/*.cpp")
  file(GLOB_RECURSE _hdrs CONFIGURE_DEPENDS
       "${PROJECT_SOURCE_DIR}/${L_DIR}/*.h")
  game_layer_root(${L_DIR} _root)
  if(_srcs)
    add_library(${L_NAME} STATIC ${_srcs} ${_hdrs})
    target_include_directories(${L_NAME} PUBLIC ${_root})
    target_compile_options(${L_NAME} PRIVATE ${GAME_WARNING_FLAGS})
    target_link_libraries(${L_NAME} PUBLIC ${L_DEPS})
  else()
    add_library(${L_NAME} INTERFACE)
    target_include_directories(${L_NAME} INTERFACE ${_root})
    target_link_libraries(${L_NAME} INTERFACE ${L_DEPS})
  endif()
endfunction()

# game_tests(LAYER <layer folder> DEPS <targets>... [EXCLUDE <files>...])
# One GoogleTest executable per layer, every .cpp below tests/<folder> but
# the EXCLUDE ones (built apart, in a library the DEPS name).
function(game_tests)
  cmake_parse_arguments(T "" "LAYER" "DEPS;EXCLUDE" ${ARGN})
  file(GLOB_RECURSE _srcs CONFIGURE_DEPENDS
       "${PROJECT_SOURCE_DIR}/tests/${T_LAYER}/*.cpp")
  if(T_EXCLUDE)
    list(REMOVE_ITEM _srcs ${T_EXCLUDE})
  endif()
  file(GLOB_RECURSE _support CONFIGURE_DEPENDS
       "${PROJECT_SOURCE_DIR}/tests/support/*.cpp")
  if(NOT _srcs)
    return()
  endif()
  string(REPLACE "/" "_" _name "tests_${T_LAYER}")
  game_layer_root(${T_LAYER} _root TESTS)
  add_executable(${_name} ${_srcs} ${_support})
  target_include_directories(${_name} PRIVATE ${_root})
  target_compile_options(${_name} PRIVATE ${GAME_WARNING_FLAGS})
  target_link_libraries(${_name} PRIVATE ${T_DEPS} GTest::gtest GTest::gmock GTest::gtest_main)
  gtest_discover_tests(${_name} DISCOVERY_TIMEOUT 60)
endfunction()
