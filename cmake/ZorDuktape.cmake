# Duktape, built from the sources its Debian package ships, with the execution-timeout hook
# turned on: the packaged library is built without it, and then a page script looping forever
# would hang the host. The hook calls zor_duk_exec_timeout_check(heap udata), and the memory
# retry below zor_duk_refuses_memory(heap udata), both defined by the script kernel.

find_path(ZOR_DUKTAPE_SOURCE_DIR duktape.c PATHS /usr/share/duktape NO_DEFAULT_PATH)
if(NOT ZOR_DUKTAPE_SOURCE_DIR)
  message(FATAL_ERROR "Duktape sources not found: install the package duktape-dev")
endif()

set(ZOR_DUKTAPE_DIR ${CMAKE_BINARY_DIR}/duktape)
file(READ ${ZOR_DUKTAPE_SOURCE_DIR}/duk_config.h zor_duk_config)
set(zor_duk_hook
    "#define DUK_USE_INTERRUPT_COUNTER\n#define DUK_USE_EXEC_TIMEOUT_CHECK(udata) zor_duk_exec_timeout_check((udata))\n#if defined(__cplusplus)\nextern \"C\"\n#endif\nint zor_duk_exec_timeout_check(void *udata);\n#if defined(__cplusplus)\nextern \"C\"\n#endif\nint zor_duk_refuses_memory(void *udata);")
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

# Three changes to the engine's source, so that the time limit holds within a millisecond or so:
# - the interpreter calls the timeout hook every 16 K instructions instead of every 256 K (a
#   few hundred instructions that each do heavy native work otherwise run for seconds between
#   two checks);
# - the regular-expression matcher asks the hook every 16 K steps: a catastrophic pattern runs
#   for minutes inside one instruction, and its own step limit (10^9 steps) takes seconds;
# - an allocation the kernel refused because the time is up (zor_duk_refuses_memory) is not
#   retried after ten rounds of garbage collection, which take seconds on a large heap.
# Each text replaced must occur as often as given, so a changed engine fails the build here.
file(READ ${ZOR_DUKTAPE_SOURCE_DIR}/duktape.c zor_duk_source)
function(zor_duk_patch old new)
  set(count 1)
  if(ARGC GREATER 2)
    set(count ${ARGV2})
  endif()
  string(LENGTH "${old}" old_length)
  set(rest "${zor_duk_source}")
  set(found 0)
  while(TRUE)
    string(FIND "${rest}" "${old}" at)
    if(at EQUAL -1)
      break()
    endif()
    math(EXPR found "${found} + 1")
    math(EXPR at "${at} + ${old_length}")
    string(SUBSTRING "${rest}" ${at} -1 rest)
  endwhile()
  if(NOT found EQUAL count)
    message(FATAL_ERROR "duktape.c holds ${found}, not ${count}, of '${old}' to replace")
  endif()
  string(REPLACE "${old}" "${new}" patched "${zor_duk_source}")
  set(zor_duk_source "${patched}" PARENT_SCOPE)
endfunction()
zor_duk_patch("#define DUK_HTHREAD_INTCTR_DEFAULT (256L * 1024L)"
              "#define DUK_HTHREAD_INTCTR_DEFAULT (16L * 1024L)")
zor_duk_patch(
  "\t\tif (re_ctx->steps_count >= re_ctx->steps_limit) {\n"
  "\t\tif ((re_ctx->steps_count & 0x3fffU) == 0x3fffU &&\n\t\t    DUK_USE_EXEC_TIMEOUT_CHECK(re_ctx->thr->heap->heap_udata)) {\n\t\t\tre_ctx->thr->interrupt_init = 0;\n\t\t\tre_ctx->thr->interrupt_counter = 0;\n\t\t\tDUK_ERROR_RANGE(re_ctx->thr, \"execution timeout\");\n\t\t\tDUK_WO_NORETURN(return NULL;);\n\t\t}\n\t\tif (re_ctx->steps_count >= re_ctx->steps_limit) {\n"
)
zor_duk_patch(
  "\tfor (i = 0; i < DUK_HEAP_ALLOC_FAIL_MARKANDSWEEP_LIMIT; i++) {\n"
  "\tfor (i = 0; i < DUK_HEAP_ALLOC_FAIL_MARKANDSWEEP_LIMIT && !zor_duk_refuses_memory(heap->heap_udata); i++) {\n"
  3)
file(WRITE ${ZOR_DUKTAPE_DIR}/duktape.c.new "${zor_duk_source}")
configure_file(${ZOR_DUKTAPE_DIR}/duktape.c.new ${ZOR_DUKTAPE_DIR}/duktape.c COPYONLY)

# The engine is compiled together with the few accessors of its insides that the kernel needs
# (ESDuktapeInternals.c includes duktape.c).
add_library(ZorDuktape STATIC ${CMAKE_CURRENT_LIST_DIR}/../platform/src/script/ESDuktapeInternals.c)
set_source_files_properties(
  ${CMAKE_CURRENT_LIST_DIR}/../platform/src/script/ESDuktapeInternals.c
  PROPERTIES OBJECT_DEPENDS "${ZOR_DUKTAPE_DIR}/duktape.c;${ZOR_DUKTAPE_DIR}/duk_config.h")
set_target_properties(ZorDuktape PROPERTIES POSITION_INDEPENDENT_CODE ON)
target_include_directories(ZorDuktape PUBLIC ${ZOR_DUKTAPE_DIR})
# Third-party code: its warnings are not ours, and the sanitizers check our code, not the engine.
target_compile_options(ZorDuktape PRIVATE -w -fno-sanitize=all)
target_link_libraries(ZorDuktape PUBLIC m)
