# cpack -G DEB: two Debian packages from the install components.
#   zordrafting      the libraries, zorhost, the resources, the manual page, the documents
#   zordrafting-dev  the headers, the unversioned library links, the CMake and pkg-config files
# Their library dependencies are computed by dpkg-shlibdeps from what the binaries link.

set(CPACK_PACKAGE_NAME zordrafting)
set(CPACK_PACKAGE_VENDOR "ZorDrafting developers")
set(CPACK_PACKAGE_CONTACT "ZorDrafting developers <drafting@zordrafting.org>")
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_GENERATOR DEB)
set(CPACK_SOURCE_GENERATOR "")
set(CPACK_OUTPUT_FILE_PREFIX ${CMAKE_BINARY_DIR}/packages)

set(CPACK_DEB_COMPONENT_INSTALL ON)
set(CPACK_COMPONENTS_ALL Runtime Development)
set(CPACK_COMPONENT_DEVELOPMENT_DEPENDS Runtime)
set(CPACK_DEBIAN_ENABLE_COMPONENT_DEPENDS ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_RELEASE 1)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)

set(CPACK_DEBIAN_RUNTIME_PACKAGE_NAME zordrafting)
set(CPACK_DEBIAN_RUNTIME_PACKAGE_SECTION graphics)
set(CPACK_DEBIAN_RUNTIME_PACKAGE_SHLIBDEPS ON)
# The module's libraries are public: other packages may depend on their SONAMEs.
set(CPACK_DEBIAN_PACKAGE_GENERATE_SHLIBS ON)
# ldconfig runs through its trigger; the generator still adds its own calls (see the overrides).
set(CPACK_DEBIAN_RUNTIME_PACKAGE_CONTROL_EXTRA ${CMAKE_SOURCE_DIR}/packaging/debian/triggers)
set(CPACK_DEBIAN_PACKAGE_GENERATE_SHLIBS_POLICY ">=")
# Loaded at run time, so no link names them: the window's platform plugins and a font.
set(CPACK_DEBIAN_RUNTIME_PACKAGE_RECOMMENDS "qt6-qpa-plugins, fonts-dejavu-core")
set(CPACK_DEBIAN_RUNTIME_DESCRIPTION
    "drafting options module and its host
The drafting options module ZorDbsDialog, the platform library it runs on,
and zorhost, which opens the drafting options window and manages the
settings, their administrator levels and locks from the command line.")

set(CPACK_DEBIAN_DEVELOPMENT_PACKAGE_NAME zordrafting-dev)
set(CPACK_DEBIAN_DEVELOPMENT_PACKAGE_SECTION libdevel)
set(CPACK_DEBIAN_DEVELOPMENT_DESCRIPTION
    "drafting options module - development files
Headers of the platform and of the module's exported classes, the CMake
package ZorDrafting (find_package) and pkg-config files, for hosts that
link the module's classes and load the module.")

# What Debian asks of every package: a copyright file, a compressed changelog, and the lintian
# findings kept on purpose, each with its reason.
foreach(component Runtime Development)
  string(TOUPPER ${component} upper)
  set(package ${CPACK_DEBIAN_${upper}_PACKAGE_NAME})
  set(ZOR_DEB_PACKAGE ${package})
  set(ZOR_DEB_VERSION ${PROJECT_VERSION}-${CPACK_DEBIAN_PACKAGE_RELEASE})
  configure_file(packaging/debian/changelog.in ${CMAKE_BINARY_DIR}/debian/${package}/changelog
                 @ONLY)
  add_custom_command(OUTPUT ${CMAKE_BINARY_DIR}/debian/${package}/changelog.Debian.gz
                     COMMAND sh -c "gzip -9n < \"$1\" > \"$2\"" sh
                             ${CMAKE_BINARY_DIR}/debian/${package}/changelog
                             ${CMAKE_BINARY_DIR}/debian/${package}/changelog.Debian.gz
                     DEPENDS ${CMAKE_BINARY_DIR}/debian/${package}/changelog VERBATIM)
  add_custom_target(zor_deb_changelog_${component} ALL
                    DEPENDS ${CMAKE_BINARY_DIR}/debian/${package}/changelog.Debian.gz)
  install(FILES packaging/debian/copyright
                ${CMAKE_BINARY_DIR}/debian/${package}/changelog.Debian.gz
          DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/${package} COMPONENT ${component})
  if(EXISTS ${CMAKE_SOURCE_DIR}/packaging/debian/${package}.lintian-overrides)
    install(FILES packaging/debian/${package}.lintian-overrides
            DESTINATION ${CMAKE_INSTALL_DATADIR}/lintian/overrides RENAME ${package}
            COMPONENT ${component})
  endif()
endforeach()

include(CPack)
