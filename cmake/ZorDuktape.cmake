# Duktape, built from the sources its Debian package ships, with the execution-timeout hook
# turned on: the packaged library is built without it, and then a page script looping forever
# would hang the host. The hook calls zor_duk_exec_timeout_check(heap udata), defined by the
# script kernel.

find_path(ZOR_DUKTAPE_SOURCE_DIR duktape.c PATHS /usr/share/duktape NO_DEFAULT_PATH)
if(NOT ZOR_DUKTAPE_SOURCE_DIR)
  message(FATAL_ERROR "Duktape sources not found: install the package duktape-dev")
endif()

set(ZOR_DUKTAPE_DIR ${CMAKE_BINARY_DIR}/duktape)
file(READ ${ZOR_DUKTAPE_SOURCE_DIR}/duk_config.h zor_duk_config)
set(zor_duk_hook
    "#define DUK_USE_INTERRUPT_COUNTER\n#define DUK_USE_EXEC_TIMEOUT_CHECK(udata) zor_duk_exec_timeout_check((udata))\n#if defined(__cplusplus)\nextern \"C\"\n#endif\nint zor_duk_exec_timeout_check(void *udata);")
foreach(option DUK_USE_EXEC_TIMEOUT_CHECK DUK_USE_INTERRUPT_COUNTER)
  string(FIND "${zor_duk_config}" "#undef ${option}\n" at)
  if(at EQUAL -1)
    message(FATAL_ERROR "duk_config.h has no '#undef ${option}' line to replace")
  endif()
endforeach()
string(REPLACE "#undef DUK_USE_INTERRUPT_COUNTER\n" "\n" zor_duk_config "${zor_duk_config}")
string(REPLACE "#undef DUK_USE_EXEC_TIMEOUT_CHECK\n" "${zor_duk_hook}\n" zor_duk_config
               "${zor_duk_config}")
file(WRITE ${ZOR_DUKTAPE_DIR}/duk_config.h.new "${zor_duk_config}")
configure_file(${ZOR_DUKTAPE_DIR}/duk_config.h.new ${ZOR_DUKTAPE_DIR}/duk_config.h COPYONLY)
configure_file(${ZOR_DUKTAPE_SOURCE_DIR}/duktape.h ${ZOR_DUKTAPE_DIR}/duktape.h COPYONLY)
configure_file(${ZOR_DUKTAPE_SOURCE_DIR}/duktape.c ${ZOR_DUKTAPE_DIR}/duktape.c COPYONLY)

add_library(ZorDuktape STATIC ${ZOR_DUKTAPE_DIR}/duktape.c)
set_target_properties(ZorDuktape PROPERTIES POSITION_INDEPENDENT_CODE ON)
target_include_directories(ZorDuktape PUBLIC ${ZOR_DUKTAPE_DIR})
# Third-party code: its warnings are not ours, and the sanitizers check our code, not the engine.
target_compile_options(ZorDuktape PRIVATE -w -fno-sanitize=all)
target_link_libraries(ZorDuktape PUBLIC m)
