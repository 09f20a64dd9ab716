# Run by CPack on its staging tree before it builds the packages, to ship the files as
# Debian does: binaries stripped, static archives stripped of their debug information,
# neither with the .comment and .note sections; manual pages and changelogs compressed
# with gzip -9n (-n leaves out the name and time, so that rebuilds match).
find_program(XFERBAR_GZIP gzip REQUIRED)

function(xferbar_run)
  execute_process(COMMAND ${ARGN} COMMAND_ERROR_IS_FATAL ANY)
endfunction()

set(unneeded_sections --remove-section=.comment --remove-section=.note)
file(GLOB_RECURSE staged LIST_DIRECTORIES false "${CPACK_TEMPORARY_INSTALL_DIRECTORY}/*")
foreach(file IN LISTS staged)
  if(file MATCHES "/usr/bin/[^/]+$")
    xferbar_run(${CPACK_XFERBAR_STRIP} --strip-all ${unneeded_sections} "${file}")
  elseif(file MATCHES "/usr/lib/.*\\.a$")
    xferbar_run(${CPACK_XFERBAR_STRIP} --strip-debug ${unneeded_sections}
      --enable-deterministic-archives "${file}")
  elseif(file MATCHES "/usr/share/man/man[1-9]/[^/]+\\.[1-9]$"
         OR file MATCHES "/usr/share/doc/[^/]+/changelog(\\.Debian)?$")
    xferbar_run(${XFERBAR_GZIP} -9nf "${file}")
  endif()
endforeach()
