# Packages made with CPack from what `cmake --install` puts in place: on
# Linux a Debian package (cpack -G DEB), for Windows a zip of the MinGW
# build (cpack -G ZIP). Both carry the project's one version number.

# The web page is one self-contained file with nothing to install.
if(EMSCRIPTEN)
  return()
endif()
# Nor is there a Windows program to pack in a build of the core alone (the
# Windows tests of tools/checks/15-platforms.sh).
if(WIN32 AND NOT TARGET vemo)
  return()
endif()

set(CPACK_PACKAGE_NAME vemo)
set(CPACK_PACKAGE_VENDOR "the vemo developers")
# No address of the project's own exists yet: a reserved example domain, like
# the AppStream id's, until there is one.
set(CPACK_PACKAGE_CONTACT "the vemo developers <vemo@example.org>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "sixty balls fall under gravity and bounce in a window")
# Lines of at most 80 characters: Debian shows them as they are.
string(JOIN "\n" CPACK_PACKAGE_DESCRIPTION
  "vemo is a small demonstration of two-dimensional disc physics. Sixty balls"
  "of random size appear at rest in a window, fall under gravity and bounce off"
  "the walls and off each other, coloured by their height, until the window is"
  "closed. The simulation is exact: the same start and the same frame times give"
  "the same values on every machine."
  ""
  "vemo-sim runs the same world without a window and prints every step, or"
  "draws it as a PNG picture or an animated GIF.")
set(CPACK_RESOURCE_FILE_LICENSE ${PROJECT_SOURCE_DIR}/LICENSE)
set(CPACK_STRIP_FILES ON)

if(WIN32)
  # The zip: vemo.exe at the top of its folder, beside the licence and a
  # short README, with Windows line ends so that every editor shows them.
  set(CPACK_GENERATOR ZIP)
  install(TARGETS vemo RUNTIME DESTINATION .)
  # vemo.exe links giflib in when it saves clips: its notice goes along, as
  # its licence asks.
  if(TARGET vemo_clip)
    if(NOT VEMO_GIFLIB_LICENSE)
      get_filename_component(giflib_root ${GIF_INCLUDE_DIR} DIRECTORY)
      set(VEMO_GIFLIB_LICENSE ${giflib_root}/copyright)
    endif()
    if(NOT EXISTS ${VEMO_GIFLIB_LICENSE})
      message(FATAL_ERROR "giflib's licence not found at ${VEMO_GIFLIB_LICENSE}: \
set VEMO_GIFLIB_LICENSE to its licence file")
    endif()
    set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${VEMO_GIFLIB_LICENSE})
    file(READ ${PROJECT_SOURCE_DIR}/LICENSE vemo_license)
    file(READ ${VEMO_GIFLIB_LICENSE} giflib_license)
    file(WRITE ${PROJECT_BINARY_DIR}/LICENSE.joined "${vemo_license}
vemo.exe includes giflib, which saves its clips, under these licences:

${giflib_license}")
    configure_file(${PROJECT_BINARY_DIR}/LICENSE.joined LICENSE.txt NEWLINE_STYLE CRLF)
  else()
    configure_file(${PROJECT_SOURCE_DIR}/LICENSE LICENSE.txt NEWLINE_STYLE CRLF)
  endif()
  configure_file(${PROJECT_SOURCE_DIR}/shell/win32/README.txt.in README.txt @ONLY
    NEWLINE_STYLE CRLF)
  install(FILES ${PROJECT_BINARY_DIR}/LICENSE.txt ${PROJECT_BINARY_DIR}/README.txt DESTINATION .)
else()
  set(CPACK_GENERATOR DEB)
  set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
  set(CPACK_DEBIAN_PACKAGE_SECTION science)
  set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
  set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
  set(CPACK_DEBIAN_COMPRESSION_TYPE xz)

  # The licence in the machine-readable form Debian reads
  # (share/doc/vemo/copyright), written from LICENSE rather than copied by
  # hand: the holder from its copyright line, then its terms, each line
  # indented and each blank line a lone dot. Debian calls this licence Expat.
  file(READ ${PROJECT_SOURCE_DIR}/LICENSE license)
  if(NOT license MATCHES "Copyright \\(c\\) ([^\n]+)\n\n(.+)")
    message(FATAL_ERROR "LICENSE has no line \"Copyright (c) ...\" followed by its terms")
  endif()
  set(holder "${CMAKE_MATCH_1}")
  string(STRIP "${CMAKE_MATCH_2}" terms)
  string(REPLACE "\n\n" "\n.\n" terms "${terms}")
  string(REPLACE "\n" "\n " terms "${terms}")
  file(CONFIGURE OUTPUT ${PROJECT_BINARY_DIR}/copyright @ONLY CONTENT
"Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/
Upstream-Name: vemo

Files: *
Copyright: ${holder}
License: Expat
 ${terms}
")
  install(FILES ${PROJECT_BINARY_DIR}/copyright DESTINATION ${CMAKE_INSTALL_DOCDIR})

  # The changelog that every Debian package carries, dated the release day.
  execute_process(COMMAND date -u -R -d ${VEMO_RELEASE_DATE}
    OUTPUT_VARIABLE VEMO_RELEASE_DATE_RFC2822 OUTPUT_STRIP_TRAILING_WHITESPACE COMMAND_ERROR_IS_FATAL ANY)
  configure_file(${PROJECT_SOURCE_DIR}/cmake/debian-changelog.in changelog @ONLY)
  vemo_install_gzipped(${PROJECT_BINARY_DIR}/changelog ${CMAKE_INSTALL_DOCDIR})
endif()

include(CPack)
