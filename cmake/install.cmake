# What `cmake --install` puts in place: the library, its headers, the tuk command when it is
# built, the licence, a CMake package (find_package(tuk CONFIG) gives tuk::tuk) and a pkg-config
# file.
include(CMakePackageConfigHelpers)

set(tuk_cmake_dir ${CMAKE_INSTALL_LIBDIR}/cmake/tuk)

# A static and a shared build may be installed into one prefix: the files of the library do not
# meet (libtuk.a, libtuk.so*), each linkage has its own targets file, and every other file but
# tuk.pc is the same from either build. tukConfig.cmake picks one of the targets files; tuk.pc
# (below) is right for that prefix whichever build put it there.
if(BUILD_SHARED_LIBS)
  set(tuk_linkage shared)
else()
  set(tuk_linkage static)
endif()
install(TARGETS tuk EXPORT tukTargets-${tuk_linkage}
  ARCHIVE DESTINATION ${CMAKE_INSTALL_LIBDIR}
  LIBRARY DESTINATION ${CMAKE_INSTALL_LIBDIR}
  RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
# The schema library, when it is built, goes into the same targets file as tuk::schema; its
# users then need RE2, which the installed package finds with the module it ships.
set(tuk_with_schema OFF)
if(TARGET tuk_schema)
  set(tuk_with_schema ON)
  install(TARGETS tuk_schema EXPORT tukTargets-${tuk_linkage}
    ARCHIVE DESTINATION ${CMAKE_INSTALL_LIBDIR}
    LIBRARY DESTINATION ${CMAKE_INSTALL_LIBDIR}
    RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
  install(FILES ${PROJECT_SOURCE_DIR}/cmake/FindRE2.cmake DESTINATION ${tuk_cmake_dir})
  if(BUILD_SHARED_LIBS)
    set(tuk_schema_pc_requires "tuk")
    set(tuk_schema_pc_requires_private "re2")
  else()
    set(tuk_schema_pc_requires "tuk re2")
    set(tuk_schema_pc_requires_private "")
  endif()
  configure_file(${CMAKE_CURRENT_LIST_DIR}/tuk-schema.pc.in ${PROJECT_BINARY_DIR}/tuk-schema.pc
    @ONLY)
  install(FILES ${PROJECT_BINARY_DIR}/tuk-schema.pc DESTINATION ${CMAKE_INSTALL_LIBDIR}/pkgconfig)
endif()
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
# or later is needed). TUK_SHARED changes the headers only on Windows.
file(RELATIVE_PATH tuk_pc_to_prefix /prefix/${CMAKE_INSTALL_LIBDIR}/pkgconfig /prefix)
set(tuk_pc_shared "")
if(BUILD_SHARED_LIBS AND WIN32)
  set(tuk_pc_shared " -DTUK_SHARED")
endif()
# The library is C++, and a C program is linked by a C compiler, which leaves out the C++
# runtime: that is what the C++ compiler links beyond a C link's own libc and libgcc (libstdc++
# and libm with GCC). Every link of the static library needs it, so a static build lists it in
# Libs; the shared library brings it along, so a shared build lists it in Libs.private. Where both
# builds are installed, -ltuk takes the shared library, and either file links it right.
set(tuk_cxx_runtime ${CMAKE_CXX_IMPLICIT_LINK_LIBRARIES})
list(REMOVE_DUPLICATES tuk_cxx_runtime)
list(FILTER tuk_cxx_runtime EXCLUDE REGEX "^(c|gcc|gcc_s|gcc_eh)$")
list(TRANSFORM tuk_cxx_runtime PREPEND -l REGEX "^[^/-]")
list(TRANSFORM tuk_cxx_runtime PREPEND " ")
string(JOIN "" tuk_cxx_runtime ${tuk_cxx_runtime})
if(BUILD_SHARED_LIBS)
  set(tuk_pc_libs "")
  set(tuk_pc_libs_private "${tuk_cxx_runtime}")
else()
  set(tuk_pc_libs "${tuk_cxx_runtime}")
  set(tuk_pc_libs_private "")
endif()
configure_file(${CMAKE_CURRENT_LIST_DIR}/tuk.pc.in ${PROJECT_BINARY_DIR}/tuk.pc @ONLY)
install(FILES ${PROJECT_BINARY_DIR}/tuk.pc DESTINATION ${CMAKE_INSTALL_LIBDIR}/pkgconfig)
