# Run by CPack on its staging tree before it builds the packages, to ship the files as
# Debian does: binaries and shared libraries stripped (each library checked against its
# symbols file), static archives stripped of their debug information,
# neither with the .comment and .note sections; manual pages and changelogs compressed
# with gzip -9n (-n leaves out the name and time, so that rebuilds match).
find_program(XFERBAR_GZIP gzip REQUIRED)

# The packages' file times (read by CPack when it writes the archives, after this script).
if(NOT DEFINED ENV{SOURCE_DATE_EPOCH})
  set(ENV{SOURCE_DATE_EPOCH} ${CPACK_XFERBAR_CHANGELOG_TIME})
endif()

function(xferbar_run)
  execute_process(COMMAND ${ARGN} COMMAND_ERROR_IS_FATAL ANY)
endfunction()

# A shared library exports exactly what its package's symbols file lists: dpkg-gensymbols
# at its strictest (-c4) fails on a symbol gained or lost, so that an interface change
# cannot slip into a package unnoticed (cmake/debian/update-symbols.sh brings the files up
# to date). What it writes, the file with its tags worked out for this architecture, is
# the symbols file of the package.
function(xferbar_check_symbols library)
  get_filename_component(name "${library}" NAME)
  string(REGEX REPLACE "^lib(xferbar)_([a-z]+)\\.so\\.([0-9]+)\\..*" "lib\\1-\\2\\3" package "${name}")
  set(reference "${CPACK_XFERBAR_DEBIAN_DIR}/${package}/symbols")
  file(MAKE_DIRECTORY "${CPACK_XFERBAR_SYMBOLS_DIR}/${package}")
  execute_process(
    COMMAND ${CPACK_XFERBAR_DPKG_GENSYMBOLS} -c4 -p${package} -v${CPACK_XFERBAR_UPSTREAM_VERSION}
      -e${library} -I${reference} -O${CPACK_XFERBAR_SYMBOLS_DIR}/${package}/symbols
    RESULT_VARIABLE status
    OUTPUT_VARIABLE report
    ERROR_VARIABLE report)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "${name} does not export what ${reference} lists:\n${report}")
  endif()
endfunction()

set(unneeded_sections --remove-section=.comment --remove-section=.note)
file(GLOB_RECURSE staged LIST_DIRECTORIES false "${CPACK_TEMPORARY_INSTALL_DIRECTORY}/*")
foreach(file IN LISTS staged)
  if(file MATCHES "/usr/bin/[^/]+$")
    xferbar_run(${CPACK_XFERBAR_STRIP} --strip-all ${unneeded_sections} "${file}")
  elseif(file MATCHES "/usr/lib/.*/libxferbar_[a-z]+\\.so\\.[0-9.]+$" AND NOT IS_SYMLINK "${file}")
    xferbar_run(${CPACK_XFERBAR_STRIP} --strip-unneeded ${unneeded_sections} "${file}")
    xferbar_check_symbols("${file}")
  elseif(file MATCHES "/usr/lib/.*\\.a$")
    xferbar_run(${CPACK_XFERBAR_STRIP} --strip-debug ${unneeded_sections}
      --enable-deterministic-archives "${file}")
  elseif(file MATCHES "/usr/share/man/man[1-9]/[^/]+\\.[1-9]$"
         OR file MATCHES "/usr/share/doc/[^/]+/changelog(\\.Debian)?$")
    xferbar_run(${XFERBAR_GZIP} -9nf "${file}")
  endif()
endforeach()
