# The Debian package that scripts/package builds with cpack: the programs
# stripped, the manual pages gzipped, the users' and teachers' README, the
# copyright file and the changelog under /usr/share/doc/cltutor, the data
# under /usr/share/cltutor, and the dependencies that dpkg-shlibdeps finds in
# the programs. The maintainer is named once, in packaging/maintainer.

find_program(CLTUTOR_GZIP gzip REQUIRED)
set(packaged ${CMAKE_CURRENT_BINARY_DIR}/packaged)
file(STRINGS ${CMAKE_CURRENT_SOURCE_DIR}/packaging/maintainer CLTUTOR_MAINTAINER LIMIT_COUNT 1)
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/packaging/maintainer)
configure_file(${CMAKE_CURRENT_SOURCE_DIR}/packaging/changelog.in ${packaged}/changelog @ONLY)
configure_file(${CMAKE_CURRENT_SOURCE_DIR}/packaging/copyright.in ${packaged}/copyright @ONLY)

# gzip -n keeps no name and no time stamp, so the same sources give the same
# package.
set(compressed)
foreach(source man/cltutor.1 man/cltutor-check.1 ${packaged}/changelog)
  get_filename_component(name ${source} NAME)
  set(target ${packaged}/${name}.gz)
  add_custom_command(OUTPUT ${target}
                     COMMAND ${CLTUTOR_GZIP} -9 -n -c ${source} > ${target}
                     DEPENDS ${source} WORKING_DIRECTORY ${CMAKE_CURRENT_SOURCE_DIR} VERBATIM)
  list(APPEND compressed ${target})
endforeach()
add_custom_target(packaged_files ALL DEPENDS ${compressed})

install(FILES ${packaged}/cltutor.1.gz ${packaged}/cltutor-check.1.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
install(FILES packaging/user-guide.md DESTINATION ${CMAKE_INSTALL_DOCDIR} RENAME README.md)
install(FILES ${packaged}/copyright ${packaged}/changelog.gz DESTINATION ${CMAKE_INSTALL_DOCDIR})

set(CMAKE_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS
    OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME cltutor)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_PACKAGE_CONTACT "${CLTUTOR_MAINTAINER}")
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "${CLTUTOR_MAINTAINER}")
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION education)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "full-screen tutor of combinatory logic and lambda terms")
# cpack writes the summary as the first line and indents the rest.
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION "cltutor teaches combinatory logic and lambda terms to one student at an
80x25 text screen, in English or Russian: restoring parentheses, one
reduction step, complete reduction, translating lambda terms into the I, K,
S or I, B, C, S combinators, and defining new combinators. It reads every
answer as a term, compares it with what its own engine computes, gives
hints, scores and grades, and keeps a journal of the best results.

cltutor-check runs the same term engine on the command line, for teachers
who write exercises.")
set(CPACK_PACKAGE_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR})
include(CPack)
