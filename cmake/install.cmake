# What `cmake --install` puts in place: the library, its headers, the tuk command when it is
# built, a CMake package (find_package(tuk CONFIG) gives tuk::tuk) and a pkg-config file.
include(CMakePackageConfigHelpers)

set(tuk_cmake_dir ${CMAKE_INSTALL_LIBDIR}/cmake/tuk)

install(TARGETS tuk EXPORT tukTargets
  ARCHIVE DESTINATION ${CMAKE_INSTALL_LIBDIR}
  LIBRARY DESTINATION ${CMAKE_INSTALL_LIBDIR}
  RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(DIRECTORY ${PROJECT_SOURCE_DIR}/include/tuk ${PROJECT_BINARY_DIR}/include/tuk
  DESTINATION ${CMAKE_INSTALL_INCLUDEDIR})
if(TARGET tuk_cli)
  install(TARGETS tuk_cli RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
endif()

install(EXPORT tukTargets NAMESPACE tuk:: DESTINATION ${tuk_cmake_dir})
configure_package_config_file(${CMAKE_CURRENT_LIST_DIR}/tukConfig.cmake.in
  ${PROJECT_BINARY_DIR}/tukConfig.cmake INSTALL_DESTINATION ${tuk_cmake_dir})
write_basic_package_version_file(${PROJECT_BINARY_DIR}/tukConfigVersion.cmake
  COMPATIBILITY SameMajorVersion)
install(FILES ${PROJECT_BINARY_DIR}/tukConfig.cmake ${PROJECT_BINARY_DIR}/tukConfigVersion.cmake
  DESTINATION ${tuk_cmake_dir})

# The pkg-config file finds the prefix from where it stands, so that it stays right when the
# prefix is given only at install time (cmake --install --prefix) or the tree is moved.
file(RELATIVE_PATH tuk_pc_to_prefix /prefix/${CMAKE_INSTALL_LIBDIR}/pkgconfig /prefix)
set(tuk_pc_shared "")
if(BUILD_SHARED_LIBS)
  set(tuk_pc_shared " -DTUK_SHARED")
endif()
configure_file(${CMAKE_CURRENT_LIST_DIR}/tuk.pc.in ${PROJECT_BINARY_DIR}/tuk.pc @ONLY)
install(FILES ${PROJECT_BINARY_DIR}/tuk.pc DESTINATION ${CMAKE_INSTALL_LIBDIR}/pkgconfig)
