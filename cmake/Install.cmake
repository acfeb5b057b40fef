# Installing Tessoly like any desktop program (cmake --install, honouring CMAKE_INSTALL_PREFIX and
# DESTDIR), and a Debian package of it (cpack -G DEB). The desktop files live in packaging/.
include(GNUInstallDirs)

set(TESSOLY_APP_ID org.tessoly.Tessoly)
set(TESSOLY_DATA_INSTALL_DIR ${CMAKE_INSTALL_DATADIR}/tessoly)

# Both programs find the shipped font and palette from their own place, so that a moved
# installation still finds them: the data folder as seen from the bin folder.
file(RELATIVE_PATH TESSOLY_SHIPPED_DATA_FROM_PROGRAM
  "${CMAKE_INSTALL_FULL_BINDIR}" "${CMAKE_INSTALL_FULL_DATADIR}/tessoly")
foreach(target tessoly_sdl tessoly_convert)
  if(TARGET ${target})
    target_compile_definitions(${target} PRIVATE TESSOLY_SHIPPED_DATA_FROM_PROGRAM="${TESSOLY_SHIPPED_DATA_FROM_PROGRAM}")
  endif()
endforeach()

if(NOT TARGET tessoly OR NOT TARGET tessoly-convert)
  return()
endif()

set(packaging ${CMAKE_CURRENT_SOURCE_DIR}/packaging)
set(packaged ${CMAKE_CURRENT_BINARY_DIR}/packaging)

# Manual pages and the changelog are installed compressed, as Debian keeps them; -n leaves out
# the name and time, so that the same page always gives the same bytes.
find_program(TESSOLY_GZIP gzip REQUIRED)
set(compressed)
foreach(pair "tessoly.1;tessoly.1.gz" "tessoly-convert.1;tessoly-convert.1.gz" "debian/changelog;changelog.gz")
  list(GET pair 0 source)
  list(GET pair 1 output)
  add_custom_command(OUTPUT ${packaged}/${output}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${packaged}
    COMMAND sh -c "'${TESSOLY_GZIP}' -9nc '${packaging}/${source}' > '${packaged}/${output}'"
    DEPENDS ${packaging}/${source} VERBATIM)
  list(APPEND compressed ${packaged}/${output})
endforeach()
add_custom_target(tessoly_packaging_files ALL DEPENDS ${compressed})

install(TARGETS tessoly tessoly-convert RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(FILES data/fontdata.dat data/alt.pal DESTINATION ${TESSOLY_DATA_INSTALL_DIR})
install(FILES ${packaging}/${TESSOLY_APP_ID}.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${packaging}/${TESSOLY_APP_ID}.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
install(FILES ${packaging}/tessoly.svg DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)
install(FILES ${packaging}/tessoly.svg DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/mimetypes
  RENAME application-x-tessoly-tileset.svg)
install(FILES ${packaging}/tessoly.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/mime/packages)
install(FILES ${packaging}/tessoly.thumbnailer DESTINATION ${CMAKE_INSTALL_DATADIR}/thumbnailers)
install(FILES ${packaging}/tessoly-convert.bash-completion DESTINATION ${CMAKE_INSTALL_DATADIR}/bash-completion/completions
  RENAME tessoly-convert)
install(FILES ${packaged}/tessoly.1.gz ${packaged}/tessoly-convert.1.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
install(FILES ${packaging}/debian/copyright ${packaged}/changelog.gz DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/tessoly)

# The Debian package: cpack -G DEB in the build folder. Its dependencies are computed from the
# programs by dpkg-shlibdeps (dpkg-dev), not listed here.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME tessoly)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "the Tessoly developers")
set(CPACK_PACKAGE_CONTACT "Tessoly developers <tessoly@example.org>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "tile editor for 16x16 tiles in 256 colours")
# CPack puts the summary above this as the description's first line.
set(CPACK_PACKAGE_DESCRIPTION "Tessoly is a tile editor for people who make small games: 16x16-pixel
tiles in 256 colours, painted with the mouse on an enlarged grid beside the
tile at true size and, on request, a 3x3 repetition of it. It is a faithful
port of a DOS-era tile editor that keeps your work safe where the old
program could lose it.
.
tessoly-convert moves tile sets and palettes to and from PNG tile sheets,
Tiled tilesets, GIMP and JASC palettes and PCX images, and draws the
thumbnails file managers show for tile sets.")
set(CPACK_DEBIAN_PACKAGE_SECTION graphics)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
include(CPack)
