# Reads the warnings Doxygen logged while building the API reference and fails on any of them:
# an undocumented public class or function, a broken reference, a malformed comment.
#   cmake -DLOG=<warnings.log> -DSOURCE_DIR=<source> -P ZorDocsCheck.cmake
file(STRINGS ${LOG} findings REGEX "(warning|error):")
list(REMOVE_DUPLICATES findings)
list(LENGTH findings count)
if(count GREATER 0)
  foreach(finding IN LISTS findings)
    string(REPLACE "${SOURCE_DIR}/" "" finding "${finding}")
    message("${finding}")
  endforeach()
  message(FATAL_ERROR "API reference: ${count} findings (above)")
endif()
message(STATUS "API reference: no findings")
