# Run at install time (from cmake/install.cmake): writes xferbar-screen.pc for the prefix
# being installed to and installs it into the library directory's pkgconfig/.
#
# In: xferbar_pc_template, xferbar_pc_staging (a build-tree directory),
# xferbar_pc_libdir, xferbar_pc_includedir (relative to the prefix, or absolute),
# xferbar_pc_version.

# Directories under the prefix are written as ${prefix}/..., as pkg-config files do.
function(xferbar_pc_dir dir out)
  if(IS_ABSOLUTE "${dir}")
    set(${out} "${dir}" PARENT_SCOPE)
  else()
    set(${out} "\${prefix}/${dir}" PARENT_SCOPE)
  endif()
endfunction()

set(prefix "${CMAKE_INSTALL_PREFIX}")
xferbar_pc_dir("${xferbar_pc_libdir}" libdir)
xferbar_pc_dir("${xferbar_pc_includedir}" includedir)
configure_file("${xferbar_pc_template}" "${xferbar_pc_staging}/xferbar-screen.pc" @ONLY)

if(IS_ABSOLUTE "${xferbar_pc_libdir}")
  set(xferbar_pc_destination "${xferbar_pc_libdir}/pkgconfig")
else()
  set(xferbar_pc_destination "${CMAKE_INSTALL_PREFIX}/${xferbar_pc_libdir}/pkgconfig")
endif()
file(INSTALL "${xferbar_pc_staging}/xferbar-screen.pc" DESTINATION "${xferbar_pc_destination}")
