# Run by CPack on its staging tree before it builds the package: Debian ships manual pages
# compressed with gzip -9, and -n leaves out the name and time so that rebuilds match.
find_program(XFERBAR_GZIP gzip REQUIRED)
file(GLOB_RECURSE pages "${CPACK_TEMPORARY_INSTALL_DIRECTORY}/*/share/man/man[1-9]/*.[1-9]")
foreach(page IN LISTS pages)
  execute_process(COMMAND ${XFERBAR_GZIP} -9nf "${page}" COMMAND_ERROR_IS_FATAL ANY)
endforeach()
