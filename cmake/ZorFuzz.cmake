# Fuzz targets: one libFuzzer program per fuzz/fuzz_<name>.cpp, its seeds in fuzz/corpus/<name>
# and the inputs that once found a fault in fuzz/regressions/<name>.
#
# With ZOR_BUILD_FUZZ (clang only: CC=clang-14 CXX=clang++-14 -DZOR_SANITIZE=ON) they are built
# against libFuzzer, and every other target gets coverage instrumentation through the global
# compile options, so the fuzzer sees into the platform and the module. Without it each target
# is linked with a small driver and replays its stored inputs as a test.

if(ZOR_BUILD_FUZZ AND NOT CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
  message(FATAL_ERROR "ZOR_BUILD_FUZZ needs clang (libFuzzer): set CXX=clang++-14")
endif()

add_library(ZorFuzzSupport STATIC fuzz/support/ZorFuzzSupport.cpp)
target_include_directories(ZorFuzzSupport PUBLIC fuzz/support)
target_link_libraries(ZorFuzzSupport PUBLIC ZorPlatform)

file(GLOB ZOR_FUZZ_SOURCES CONFIGURE_DEPENDS fuzz/fuzz_*.cpp)
foreach(src ${ZOR_FUZZ_SOURCES})
  get_filename_component(name ${src} NAME_WE)
  string(REGEX REPLACE "^fuzz_" "" short ${name})
  if(ZOR_BUILD_FUZZ)
    set(target ${name})
    add_executable(${target} ${src})
    target_link_options(${target} PRIVATE -fsanitize=fuzzer)
  else()
    set(target replay_${short})
    add_executable(${target} ${src} fuzz/support/ZorFuzzReplayMain.cpp)
    add_test(NAME FuzzReplay.${short}
             COMMAND ${target} ${CMAKE_SOURCE_DIR}/fuzz/corpus/${short}
                     ${CMAKE_SOURCE_DIR}/fuzz/regressions/${short})
  endif()
  target_link_libraries(${target} PRIVATE ZorFuzzSupport ZorDbsDialog)
  target_include_directories(${target} PRIVATE DraftingBaseSettings/ZorDbsDialog.m/src platform/src)
endforeach()
