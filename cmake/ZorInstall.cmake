# cmake --install: the libraries with versions and SONAMEs, the public headers, the resources
# under share/, zorhost and its manual page, a CMake package and pkg-config files. The tree is
# relocatable: every path in it is relative to where it lies (see cmake/ZorLayout.cmake).
#
# Components: Runtime (libraries, host, resources, manual page) and Development (headers,
# unversioned library links, CMake package, pkg-config files).

include(CMakePackageConfigHelpers)

# --- versions, SONAMEs and search paths -----------------------------------------------------------
# The SONAME carries the major version: a release that breaks the exported classes raises it.
set_target_properties(ZorPlatform ZorDbsDialog ZorHostDrafting
                      PROPERTIES VERSION ${PROJECT_VERSION} SOVERSION ${PROJECT_VERSION_MAJOR}
                                 INSTALL_RPATH "$ORIGIN")
set_target_properties(zorhost PROPERTIES INSTALL_RPATH "$ORIGIN/${ZOR_MODULE_DIR_FROM_HOST}")
set_target_properties(ZorPlatform PROPERTIES EXPORT_NAME Platform)
set_target_properties(ZorDbsDialog PROPERTIES EXPORT_NAME DbsDialog)
add_library(ZorDrafting::Platform ALIAS ZorPlatform)
add_library(ZorDrafting::DbsDialog ALIAS ZorDbsDialog)
# The headers use C++17; a host compiling against them gets at least that.
target_compile_features(ZorPlatform PUBLIC cxx_std_17)

target_compile_definitions(ZorPlatform
                           PRIVATE ZOR_RESOURCE_DIR_FROM_LIBRARY="${ZOR_RESOURCE_DIR_FROM_LIBRARY}")
target_compile_definitions(zorhost PRIVATE ZOR_MODULE_DIR_FROM_HOST="${ZOR_MODULE_DIR_FROM_HOST}"
                                           ZOR_MODULE_SOVERSION="${PROJECT_VERSION_MAJOR}")

# What is installed is hardened as Debian builds it: checked buffer functions, read-only
# relocations bound at start. Not in sanitizer or fuzz builds, whose run times do the checking.
if(NOT ZOR_SANITIZE AND NOT ZOR_BUILD_FUZZ)
  foreach(target ZorPlatform ZorDbsDialog ZorHostDrafting zorhost ${ZOR_PLUGINS})
    target_compile_definitions(${target} PRIVATE $<$<NOT:$<CONFIG:Debug>>:_FORTIFY_SOURCE=2>)
    target_link_options(${target} PRIVATE -Wl,-z,relro -Wl,-z,now)
  endforeach()
endif()

# --- libraries and host -------------------------------------------------------------------------
target_include_directories(ZorPlatform PUBLIC $<INSTALL_INTERFACE:${ZOR_INSTALL_INCLUDEDIR}>)
target_include_directories(ZorDbsDialog PUBLIC $<INSTALL_INTERFACE:${ZOR_INSTALL_INCLUDEDIR}>)
install(TARGETS ZorPlatform ZorDbsDialog EXPORT ZorDraftingTargets
        LIBRARY DESTINATION ${CMAKE_INSTALL_LIBDIR} COMPONENT Runtime
                NAMELINK_COMPONENT Development)
# The host's own components are loaded by the host only: no link to build against.
install(TARGETS ZorHostDrafting LIBRARY DESTINATION ${CMAKE_INSTALL_LIBDIR} COMPONENT Runtime
                                        NAMELINK_SKIP)
install(TARGETS zorhost RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR} COMPONENT Runtime)

# --- public headers -----------------------------------------------------------------------------
# The version of the headers, for hosts that check it when they compile.
configure_file(cmake/ZorDraftingVersion.h.in ${CMAKE_BINARY_DIR}/generated/ZorDraftingVersion.h @ONLY)
target_include_directories(ZorPlatform PUBLIC $<BUILD_INTERFACE:${CMAKE_BINARY_DIR}/generated>)
install(FILES ${CMAKE_BINARY_DIR}/generated/ZorDraftingVersion.h
        DESTINATION ${ZOR_INSTALL_INCLUDEDIR} COMPONENT Development)

# Those of the platform and of the module's exported classes, in one directory as they include
# each other by plain name. Test accessors stay private, as do the sources' own headers.
# Installed into one directory, as in the tree each area's folder is on the include path; the
# test hooks (platform/include/testing) are not installed.
foreach(area ${ZOR_PLATFORM_HEADER_AREAS})
  install(DIRECTORY platform/include/${area}/ DESTINATION ${ZOR_INSTALL_INCLUDEDIR}
          COMPONENT Development FILES_MATCHING PATTERN "*.h")
endforeach()
install(DIRECTORY DraftingBaseSettings/interfaces/ DESTINATION ${ZOR_INSTALL_INCLUDEDIR}
        COMPONENT Development FILES_MATCHING PATTERN "*.h")

# --- resources, manual page, documents ------------------------------------------------------------
install(DIRECTORY DraftingBaseSettings/resources/ DESTINATION ${ZOR_INSTALL_RESOURCEDIR}
        COMPONENT Runtime PATTERN "*.md" EXCLUDE PATTERN "*.py" EXCLUDE)

# Manual pages are installed compressed, as man and Debian expect them.
set(ZOR_MANPAGE ${CMAKE_BINARY_DIR}/man/zorhost.1.gz)
add_custom_command(OUTPUT ${ZOR_MANPAGE}
                   COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/man
                   COMMAND sh -c "gzip -9n < \"$1\" > \"$2\"" sh
                           ${CMAKE_SOURCE_DIR}/host/zorhost.1 ${ZOR_MANPAGE}
                   DEPENDS ${CMAKE_SOURCE_DIR}/host/zorhost.1
                   COMMENT "Compressing the manual page of zorhost" VERBATIM)
add_custom_target(zor_manpage ALL DEPENDS ${ZOR_MANPAGE})
install(FILES ${ZOR_MANPAGE} DESTINATION ${CMAKE_INSTALL_MANDIR}/man1 COMPONENT Runtime)

# The changes of each version, compressed under the name Debian gives an upstream changelog.
set(ZOR_CHANGELOG ${CMAKE_BINARY_DIR}/doc/changelog.gz)
add_custom_command(OUTPUT ${ZOR_CHANGELOG}
                   COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/doc
                   COMMAND sh -c "gzip -9n < \"$1\" > \"$2\"" sh ${CMAKE_SOURCE_DIR}/CHANGELOG.md
                           ${ZOR_CHANGELOG}
                   DEPENDS ${CMAKE_SOURCE_DIR}/CHANGELOG.md VERBATIM)
add_custom_target(zor_changelog ALL DEPENDS ${ZOR_CHANGELOG})
install(FILES README.md docs/architecture.md DraftingBaseSettings/resources/STYLESHEETS.md
              ${ZOR_CHANGELOG}
        DESTINATION ${CMAKE_INSTALL_DOCDIR} COMPONENT Runtime)

# --- CMake package --------------------------------------------------------------------------------
# find_package(ZorDrafting CONFIG) gives ZorDrafting::Platform and ZorDrafting::DbsDialog (the
# module's exported classes, with the platform). Any 1.x serves a host built against 1.0.
install(EXPORT ZorDraftingTargets NAMESPACE ZorDrafting:: FILE ZorDraftingTargets.cmake
        DESTINATION ${ZOR_INSTALL_CMAKEDIR} COMPONENT Development)
configure_package_config_file(cmake/ZorDraftingConfig.cmake.in
                              ${CMAKE_BINARY_DIR}/package/ZorDraftingConfig.cmake
                              INSTALL_DESTINATION ${ZOR_INSTALL_CMAKEDIR}
                              PATH_VARS ZOR_INSTALL_RESOURCEDIR)
write_basic_package_version_file(${CMAKE_BINARY_DIR}/package/ZorDraftingConfigVersion.cmake
                                 COMPATIBILITY SameMajorVersion)
install(FILES ${CMAKE_BINARY_DIR}/package/ZorDraftingConfig.cmake
              ${CMAKE_BINARY_DIR}/package/ZorDraftingConfigVersion.cmake
        DESTINATION ${ZOR_INSTALL_CMAKEDIR} COMPONENT Development)

# --- pkg-config -----------------------------------------------------------------------------------
# The prefix is found from the file's own place, so the files hold no absolute path either.
file(RELATIVE_PATH ZOR_PC_PREFIX_FROM_PCDIR ${CMAKE_INSTALL_FULL_LIBDIR}/pkgconfig
     ${CMAKE_INSTALL_PREFIX})
string(REGEX REPLACE "/$" "" ZOR_PC_PREFIX_FROM_PCDIR "${ZOR_PC_PREFIX_FROM_PCDIR}")
foreach(pc zorplatform zordbsdialog)
  configure_file(packaging/${pc}.pc.in ${CMAKE_BINARY_DIR}/package/${pc}.pc @ONLY)
  install(FILES ${CMAKE_BINARY_DIR}/package/${pc}.pc
          DESTINATION ${CMAKE_INSTALL_LIBDIR}/pkgconfig COMPONENT Development)
endforeach()

# --- test: a staged install, moved, used by the example host -----------------------------------
# A sanitized build's libraries need the sanitizers' run time in what links them.
set(zor_example_flags "")
if(ZOR_SANITIZE)
  set(zor_example_flags "-fsanitize=address,undefined -fno-sanitize-recover=all")
endif()
add_test(NAME install.StagedMovedAndUsedByExampleHost
         COMMAND bash ${CMAKE_SOURCE_DIR}/tests/install/check-install.sh ${CMAKE_BINARY_DIR}
                 ${CMAKE_SOURCE_DIR} ${CMAKE_BINARY_DIR}/install-test ${CMAKE_CXX_COMPILER}
                 "${zor_example_flags}")
set_tests_properties(install.StagedMovedAndUsedByExampleHost PROPERTIES TIMEOUT 600)
