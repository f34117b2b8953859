# cmake --build build --target docs: the API reference of the public headers, with Doxygen.
# It fails on an undocumented public class or function and on a broken reference.
find_package(Doxygen QUIET)
if(DOXYGEN_FOUND)
  set(ZOR_DOCS_OUTPUT ${CMAKE_BINARY_DIR}/docs/api)
  configure_file(docs/api/Doxyfile.in ${ZOR_DOCS_OUTPUT}/Doxyfile @ONLY)
  file(GLOB_RECURSE zor_public_headers CONFIGURE_DEPENDS platform/include/*.h
       DraftingBaseSettings/interfaces/*.h)
  add_custom_command(OUTPUT ${ZOR_DOCS_OUTPUT}/html/index.html
                     COMMAND ${DOXYGEN_EXECUTABLE} ${ZOR_DOCS_OUTPUT}/Doxyfile
                     DEPENDS ${zor_public_headers} ${ZOR_DOCS_OUTPUT}/Doxyfile
                             ${CMAKE_SOURCE_DIR}/docs/api/mainpage.md
                             ${CMAKE_SOURCE_DIR}/docs/api/comments.sed
                     COMMENT "Building the API reference" VERBATIM)
  add_custom_target(docs DEPENDS ${ZOR_DOCS_OUTPUT}/html/index.html)
else()
  add_custom_target(docs COMMAND ${CMAKE_COMMAND} -E echo "docs: install doxygen" COMMAND false)
endif()
