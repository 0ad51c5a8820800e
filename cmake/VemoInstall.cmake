# Where `cmake --install` puts things (the GNU layout: bin/, share/...), and
# the compressed files among them: manual pages and the changelog go in
# compressed as Debian's policy asks, with gzip -9n (no name or time stamp
# inside, so the same text gives the same bytes).
include(GNUInstallDirs)

# vemo_install_gzipped(FILE DESTINATION): FILE, made in the build tree,
# compressed at build time and installed as FILE.gz in DESTINATION.
function(vemo_install_gzipped file destination)
  cmake_path(GET file FILENAME name)
  add_custom_command(
    OUTPUT ${file}.gz
    COMMAND gzip -9 -n -f -k ${file}
    DEPENDS ${file}
    COMMENT "Compressing ${name}"
    VERBATIM)
  add_custom_target(gzip_${name} ALL DEPENDS ${file}.gz)
  install(FILES ${file}.gz DESTINATION ${destination})
endfunction()

# vemo_add_man_page(PAGE SECTION): PAGE.SECTION.in beside the calling
# CMakeLists.txt, written with the project's version and release date,
# becomes share/man/manSECTION/PAGE.SECTION.gz.
function(vemo_add_man_page page section)
  set(page_file ${CMAKE_CURRENT_BINARY_DIR}/${page}.${section})
  configure_file(${CMAKE_CURRENT_SOURCE_DIR}/${page}.${section}.in ${page_file} @ONLY)
  vemo_install_gzipped(${page_file} ${CMAKE_INSTALL_MANDIR}/man${section})
endfunction()
