# What `cmake --install` puts in place: the library, its headers, the tuk command when it is
# built, the licence, a CMake package (find_package(tuk CONFIG) gives tuk::tuk) and a pkg-config
# file.
include(CMakePackageConfigHelpers)

set(tuk_cmake_dir ${CMAKE_INSTALL_LIBDIR}/cmake/tuk)

# A static and a shared build may be installed into one prefix: the files of the library do not
# meet (libtuk.a, libtuk.so*), each linkage has its own targets file, and every other file is the
# same from either build. tukConfig.cmake picks one of the targets files.
if(BUILD_SHARED_LIBS)
  set(tuk_linkage shared)
else()
  set(tuk_linkage static)
endif()
install(TARGETS tuk EXPORT tukTargets-${tuk_linkage}
  ARCHIVE DESTINATION ${CMAKE_INSTALL_LIBDIR}
  LIBRARY DESTINATION ${CMAKE_INSTALL_LIBDIR}
  RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(DIRECTORY ${PROJECT_SOURCE_DIR}/include/tuk ${PROJECT_BINARY_DIR}/include/tuk
  DESTINATION ${CMAKE_INSTALL_INCLUDEDIR})
if(TARGET tuk_cli)
  install(TARGETS tuk_cli RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
endif()
set(tuk_license_file ${CMAKE_INSTALL_DOCDIR}/LICENSE)
install(FILES ${PROJECT_SOURCE_DIR}/LICENSE DESTINATION ${CMAKE_INSTALL_DOCDIR})

install(EXPORT tukTargets-${tuk_linkage} FILE tukTargets-${tuk_linkage}.cmake NAMESPACE tuk::
  DESTINATION ${tuk_cmake_dir})
configure_package_config_file(${CMAKE_CURRENT_LIST_DIR}/tukConfig.cmake.in
  ${PROJECT_BINARY_DIR}/tukConfig.cmake INSTALL_DESTINATION ${tuk_cmake_dir}
  PATH_VARS tuk_license_file)
write_basic_package_version_file(${PROJECT_BINARY_DIR}/tukConfigVersion.cmake
  COMPATIBILITY SameMajorVersion)
install(FILES ${PROJECT_BINARY_DIR}/tukConfig.cmake ${PROJECT_BINARY_DIR}/tukConfigVersion.cmake
  DESTINATION ${tuk_cmake_dir})

# The pkg-config file finds the prefix from where it stands, so that it stays right when the
# prefix is given only at install time (cmake --install --prefix) or the tree is moved. It
# states no C++ standard (the compiler's flag is the user's choice; the README says that C++20
# or later is needed). TUK_SHARED changes the headers only on Windows, so elsewhere the file is
# the same for both linkages; -ltuk takes the shared library where both are installed.
file(RELATIVE_PATH tuk_pc_to_prefix /prefix/${CMAKE_INSTALL_LIBDIR}/pkgconfig /prefix)
set(tuk_pc_shared "")
if(BUILD_SHARED_LIBS AND WIN32)
  set(tuk_pc_shared " -DTUK_SHARED")
endif()
configure_file(${CMAKE_CURRENT_LIST_DIR}/tuk.pc.in ${PROJECT_BINARY_DIR}/tuk.pc @ONLY)
install(FILES ${PROJECT_BINARY_DIR}/tuk.pc DESTINATION ${CMAKE_INSTALL_LIBDIR}/pkgconfig)
