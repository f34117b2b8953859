# cmake --build build --target docs: the API reference of the public headers, with Doxygen.
# It fails on an undocumented public class or function and on a broken reference.
find_package(Doxygen QUIET)
find_package(Python3 QUIET COMPONENTS Interpreter)
if(DOXYGEN_FOUND AND Python3_Interpreter_FOUND)
  set(ZOR_DOCS_OUTPUT ${CMAKE_BINARY_DIR}/docs/api)
  set(ZOR_DOCS_HEADERS ${ZOR_DOCS_OUTPUT}/headers)
  set(ZOR_DOCS_PLATFORM_AREAS "")
  foreach(area ${ZOR_PLATFORM_HEADER_AREAS})
    string(APPEND ZOR_DOCS_PLATFORM_AREAS " ${ZOR_DOCS_HEADERS}/platform/include/${area}")
  endforeach()
  configure_file(docs/api/Doxyfile.in ${ZOR_DOCS_OUTPUT}/Doxyfile @ONLY)
  file(GLOB_RECURSE zor_public_headers CONFIGURE_DEPENDS platform/include/*.h
       DraftingBaseSettings/interfaces/*.h)
  # The stamp is written only when the reference has no findings, so a failed check fails again.
  add_custom_command(OUTPUT ${ZOR_DOCS_OUTPUT}/checked.stamp
                     COMMAND ${CMAKE_COMMAND} -E rm -rf ${ZOR_DOCS_HEADERS}
                     COMMAND ${Python3_EXECUTABLE} ${CMAKE_SOURCE_DIR}/docs/api/comments.py
                             --root ${CMAKE_SOURCE_DIR} --out ${ZOR_DOCS_HEADERS}
                             ${zor_public_headers}
                     COMMAND ${Python3_EXECUTABLE} ${CMAKE_SOURCE_DIR}/docs/api/comments.py
                             --root ${CMAKE_BINARY_DIR} --out ${ZOR_DOCS_HEADERS}
                             ${CMAKE_BINARY_DIR}/generated/ZorDraftingVersion.h
                     COMMAND ${CMAKE_COMMAND} -E rm -f ${ZOR_DOCS_OUTPUT}/warnings.log
                     COMMAND ${DOXYGEN_EXECUTABLE} ${ZOR_DOCS_OUTPUT}/Doxyfile
                     COMMAND ${CMAKE_COMMAND} -DLOG=${ZOR_DOCS_OUTPUT}/warnings.log
                             -DSOURCE_DIR=${ZOR_DOCS_HEADERS} -P
                             ${CMAKE_SOURCE_DIR}/cmake/ZorDocsCheck.cmake
                     COMMAND ${CMAKE_COMMAND} -E touch ${ZOR_DOCS_OUTPUT}/checked.stamp
                     DEPENDS ${zor_public_headers} ${CMAKE_BINARY_DIR}/generated/ZorDraftingVersion.h
                             ${ZOR_DOCS_OUTPUT}/Doxyfile
                             ${CMAKE_SOURCE_DIR}/docs/api/mainpage.md
                             ${CMAKE_SOURCE_DIR}/docs/api/comments.py
                             ${CMAKE_SOURCE_DIR}/cmake/ZorDocsCheck.cmake
                     COMMENT "Building the API reference" VERBATIM)
  add_custom_target(docs DEPENDS ${ZOR_DOCS_OUTPUT}/checked.stamp)
  # The check itself, on small headers: it must fail on what it is there to catch.
  add_test(NAME docs.ReferenceCheckFindsUndocumentedEntitiesAndBrokenReferences
           COMMAND bash ${CMAKE_SOURCE_DIR}/tests/docs/check-reference.sh ${CMAKE_BINARY_DIR}
                   ${CMAKE_SOURCE_DIR} ${CMAKE_BINARY_DIR}/docs-test)
  set_tests_properties(docs.ReferenceCheckFindsUndocumentedEntitiesAndBrokenReferences
                       PROPERTIES TIMEOUT 120)
else()
  add_custom_target(docs COMMAND ${CMAKE_COMMAND} -E echo "docs: needs doxygen and python3"
                    COMMAND false)
endif()
