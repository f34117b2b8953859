# Where things go when installed, and the build tree laid out the same way: the libraries find
# the resources and the host finds the modules by one relative rule, in the build tree and in an
# installed tree wherever it was moved to. No path of the build tree is compiled in.

# Debian keeps a package's documents under the package's name.
if(NOT CMAKE_INSTALL_DOCDIR)
  set(CMAKE_INSTALL_DOCDIR "share/doc/zordrafting" CACHE PATH "Documentation (DOCDIR)" FORCE)
endif()
# Libraries go to the multiarch directory wherever the compiler has one, as Debian expects (also
# for its pkg-config files), not only under the prefix /usr.
if(NOT DEFINED CACHE{CMAKE_INSTALL_LIBDIR} AND CMAKE_LIBRARY_ARCHITECTURE)
  set(CMAKE_INSTALL_LIBDIR "lib/${CMAKE_LIBRARY_ARCHITECTURE}" CACHE PATH
                           "Object code libraries (LIBDIR)")
endif()
include(GNUInstallDirs)

set(CMAKE_LIBRARY_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/${CMAKE_INSTALL_LIBDIR})
set(CMAKE_RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/${CMAKE_INSTALL_BINDIR})

set(ZOR_INSTALL_RESOURCEDIR ${CMAKE_INSTALL_DATADIR}/zor)
set(ZOR_INSTALL_INCLUDEDIR ${CMAKE_INSTALL_INCLUDEDIR}/zor)
set(ZOR_INSTALL_CMAKEDIR ${CMAKE_INSTALL_LIBDIR}/cmake/ZorDrafting)
file(RELATIVE_PATH ZOR_RESOURCE_DIR_FROM_LIBRARY ${CMAKE_INSTALL_FULL_LIBDIR}
     ${CMAKE_INSTALL_PREFIX}/${ZOR_INSTALL_RESOURCEDIR})
file(RELATIVE_PATH ZOR_MODULE_DIR_FROM_HOST ${CMAKE_INSTALL_FULL_BINDIR} ${CMAKE_INSTALL_FULL_LIBDIR})

# The build tree's resources are the sources' own, linked where an install puts them.
set(ZOR_RESOURCE_DIR ${CMAKE_SOURCE_DIR}/DraftingBaseSettings/resources)
get_filename_component(zor_resource_link_parent ${CMAKE_BINARY_DIR}/${ZOR_INSTALL_RESOURCEDIR}
                       DIRECTORY)
file(MAKE_DIRECTORY ${zor_resource_link_parent})
file(REMOVE ${CMAKE_BINARY_DIR}/${ZOR_INSTALL_RESOURCEDIR})
file(CREATE_LINK ${ZOR_RESOURCE_DIR} ${CMAKE_BINARY_DIR}/${ZOR_INSTALL_RESOURCEDIR} SYMBOLIC)
