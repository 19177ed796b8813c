# Shared compile settings and the one-library-per-layer helpers.

# Predictions must match the back end to the bit: no contraction into FMA.
set(GAME_COMMON_FLAGS -ffp-contract=off)
set(GAME_WARNING_FLAGS -Wall -Wextra -Wshadow -Wconversion -Wsign-conversion)
if(GAME_WERROR)
  list(APPEND GAME_WARNING_FLAGS -Werror)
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

# Disk. Every test, benchmark and fuzz binary links most of the client, and
# two thirds of each is debug text (mostly symbol names): the linker
# compresses it. The static libraries are thin (they name their objects
# instead of copying them).
include(CheckLinkerFlag)
check_linker_flag(CXX "-Wl,--compress-debug-sections=zlib" GAME_LINKER_COMPRESSES_DEBUG)
if(GAME_LINKER_COMPRESSES_DEBUG)
  add_link_options("-Wl,--compress-debug-sections=zlib")
endif()
# Memory. The client's relative relocations (vtables, type info, tables of
# pointers) would take 5 MB of 24-byte records, every page of them read at
# start; packed, they take 36 kB and the same work.
check_linker_flag(CXX "-Wl,-z,pack-relative-relocs" GAME_LINKER_PACKS_RELOCS)
if(GAME_LINKER_PACKS_RELOCS)
  add_link_options("-Wl,-z,pack-relative-relocs")
endif()
foreach(_lang C CXX)
  set(CMAKE_${_lang}_ARCHIVE_CREATE "<CMAKE_AR> qcT <TARGET> <LINK_FLAGS> <OBJECTS>")
  set(CMAKE_${_lang}_ARCHIVE_APPEND "<CMAKE_AR> qT <TARGET> <LINK_FLAGS> <OBJECTS>")
endforeach()

# Include roots. A layer's sources and tests see only a folder of links to
# that layer and the layers it may use ("core/events/WeakEvent.h" resolves,
# but from core/ "schemas/..." does not), so an include that points outside
# the layer's list fails the build. GAME_LAYERS (lowest first) and each
# layer's list GAME_USES_<layer> ("/" as "_") are set by the top CMakeLists.
set(GAME_ROOTS_DIR ${CMAKE_BINARY_DIR}/include_roots)

function(_game_link_into root rel target)
  get_filename_component(_parent "${root}/${rel}" DIRECTORY)
  file(MAKE_DIRECTORY "${_parent}")
  if(NOT EXISTS "${root}/${rel}")
    file(CREATE_LINK "${target}" "${root}/${rel}" SYMBOLIC)
  endif()
endfunction()

# game_layer_uses(<layer> <out-var>): the layers <layer> may use, with what
# those use in turn (not <layer> itself), lowest first. A layer may only
# name layers before it in GAME_LAYERS, so the graph has no cycle.
function(game_layer_uses layer out)
  list(FIND GAME_LAYERS ${layer} _at)
  if(_at EQUAL -1)
    message(FATAL_ERROR "unknown layer ${layer}")
  endif()
  string(REPLACE "/" "_" _id ${layer})
  set(_all)
  foreach(_used ${GAME_USES_${_id}})
    list(FIND GAME_LAYERS ${_used} _used_at)
    if(_used_at EQUAL -1 OR NOT _used_at LESS _at)
      message(FATAL_ERROR "layer ${layer} may only use layers below it, not ${_used}")
    endif()
    game_layer_uses(${_used} _below)
    list(APPEND _all ${_below} ${_used})
  endforeach()
  set(_sorted)
  foreach(_l ${GAME_LAYERS})
    if(_l IN_LIST _all)
      list(APPEND _sorted ${_l})
    endif()
  endforeach()
  set(${out} ${_sorted} PARENT_SCOPE)
endfunction()

# game_layer_root(<layer> <out-var> [TESTS]): the include root of a layer,
# with TESTS also the test folders of the layers it sees and tests/support.
function(game_layer_root layer out)
  cmake_parse_arguments(R "TESTS" "" "" ${ARGN})
  game_layer_uses(${layer} _seen)
  list(APPEND _seen ${layer})
  string(REPLACE "/" "_" _id ${layer})
  if(R_TESTS)
    set(_root ${GAME_ROOTS_DIR}/tests_${_id})
  else()
    set(_root ${GAME_ROOTS_DIR}/${_id})
  endif()
  # A layer no longer seen must not linger from an earlier configure.
  foreach(_l ${GAME_LAYERS})
    if(NOT _l IN_LIST _seen)
      foreach(_link ${_root}/${_l} ${_root}/tests/${_l})
        if(IS_SYMLINK ${_link})
          file(REMOVE ${_link})
        endif()
      endforeach()
    endif()
  endforeach()
  foreach(_l ${_seen})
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

# game_unity_batches(<target>): the target's sources compile GAME_UNITY_BATCH
# to a unit, so the headers they share and the templates those instantiate are
# paid once per batch. Names in a source's anonymous namespace then meet the
# other sources of its batch: they must differ.
# A batch takes up to about 2.5 GB to compile (those of the view layers and
# their tests), so batches compile in a job pool sized to the machine's
# memory (GAME_BATCH_JOBS), while the lighter steps (generated sources,
# links) take the rest of the build's jobs.
cmake_host_system_information(RESULT _game_mem_mib QUERY TOTAL_PHYSICAL_MEMORY)
math(EXPR _game_batch_jobs "${_game_mem_mib} / 2800")
if(_game_batch_jobs LESS 1)
  set(_game_batch_jobs 1)
endif()
set(GAME_BATCH_JOBS ${_game_batch_jobs} CACHE STRING "Batches compiled at once (from memory)")
set_property(GLOBAL APPEND PROPERTY JOB_POOLS game_batches=${GAME_BATCH_JOBS})

function(game_unity_batches target)
  if(GAME_UNITY_BATCH GREATER 0)
    set_target_properties(${target} PROPERTIES UNITY_BUILD ON UNITY_BUILD_BATCH_SIZE ${GAME_UNITY_BATCH}
                                               JOB_POOL_COMPILE game_batches)
    # A type in a source's anonymous namespace is no header's type, though the
    # batch includes that source.
    target_compile_options(${target} PRIVATE $<$<CXX_COMPILER_ID:GNU>:-Wno-subobject-linkage>)
  endif()
endfunction()

# game_layer(NAME <lib> DIR <folder> [DEPS <targets>...] [NO_UNITY])
# Every .cpp below DIR goes into the static library, linked to the libraries
# of the layers its list names and to DEPS (outside libraries). NO_UNITY
# compiles each source apart.
function(game_layer)
  cmake_parse_arguments(L "NO_UNITY" "NAME;DIR" "DEPS" ${ARGN})
  file(GLOB_RECURSE _srcs CONFIGURE_DEPENDS
       "${PROJECT_SOURCE_DIR}/${L_DIR}/*.cpp")
  file(GLOB_RECURSE _hdrs CONFIGURE_DEPENDS
       "${PROJECT_SOURCE_DIR}/${L_DIR}/*.h")
  game_layer_root(${L_DIR} _root)
  string(REPLACE "/" "_" _id ${L_DIR})
  set(_layer_libs)
  foreach(_used ${GAME_USES_${_id}})
    string(REPLACE "/" "_" _lib ${_used})
    list(APPEND _layer_libs ${_lib})
  endforeach()
  if(_srcs)
    add_library(${L_NAME} STATIC ${_srcs} ${_hdrs})
    target_include_directories(${L_NAME} PUBLIC ${_root})
    target_compile_options(${L_NAME} PRIVATE ${GAME_WARNING_FLAGS})
    target_link_libraries(${L_NAME} PUBLIC ${_layer_libs} ${L_DEPS})
    if(NOT L_NO_UNITY)
      game_unity_batches(${L_NAME})
    endif()
  else()
    add_library(${L_NAME} INTERFACE)
    target_include_directories(${L_NAME} INTERFACE ${_root})
    target_link_libraries(${L_NAME} INTERFACE ${_layer_libs} ${L_DEPS})
  endif()
endfunction()

# game_tests(LAYER <layer folder> DEPS <targets>... [EXCLUDE <files>...]
#            [SHUFFLED_SHARDS <n>])
# One GoogleTest executable per layer, every .cpp below tests/<folder> but
# the EXCLUDE ones (built apart, in a library the DEPS name). SHUFFLED_SHARDS
# splits the shuffled whole-binary run into n processes that run side by side.
function(game_tests)
  cmake_parse_arguments(T "" "LAYER;SHUFFLED_SHARDS" "DEPS;EXCLUDE" ${ARGN})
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
  game_unity_batches(${_name})
  gtest_discover_tests(${_name} DISCOVERY_TIMEOUT 60)
  # The whole binary once more, in one process and in a shuffled order: a
  # test that leans on what another left behind (process-wide state) fails
  # here. A fixed seed keeps a failure repeatable; the high cost starts these
  # long cases first.
  # A binary whose tests each play the client for seconds would make one
  # process the longest case of the run: it runs in shards, each a shuffled
  # slice in one process.
  set(_command ${_name} --gtest_shuffle --gtest_random_seed=${GAME_SHUFFLE_SEED} --gtest_brief=1)
  if(NOT T_SHUFFLED_SHARDS OR T_SHUFFLED_SHARDS LESS_EQUAL 1)
    add_test(NAME ${_name}.Shuffled COMMAND ${_command})
    set_tests_properties(${_name}.Shuffled PROPERTIES LABELS shuffled COST 10000)
    return()
  endif()
  math(EXPR _last "${T_SHUFFLED_SHARDS} - 1")
  foreach(_shard RANGE ${_last})
    add_test(NAME ${_name}.Shuffled.${_shard} COMMAND ${_command})
    set_tests_properties(${_name}.Shuffled.${_shard} PROPERTIES
      LABELS shuffled COST 10000
      ENVIRONMENT "GTEST_TOTAL_SHARDS=${T_SHUFFLED_SHARDS};GTEST_SHARD_INDEX=${_shard}")
  endforeach()
endfunction()
