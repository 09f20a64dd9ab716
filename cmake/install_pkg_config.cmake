# Run at install time (from cmake/install.cmake): writes the pkg-config file of the
# template (xferbar-screen.pc from xferbar-screen.pc.in) for the prefix being installed to
# and installs it into the library directory's pkgconfig/.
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
get_filename_component(xferbar_pc_name "${xferbar_pc_template}" NAME_WLE)
configure_file("${xferbar_pc_template}" "${xferbar_pc_staging}/${xferbar_pc_name}" @ONLY)

if(IS_ABSOLUTE "${xferbar_pc_libdir}")
  set(xferbar_pc_destination "${xferbar_pc_libdir}/pkgconfig")
else()
  set(xferbar_pc_destination "${CMAKE_INSTALL_PREFIX}/${xferbar_pc_libdir}/pkgconfig")
endif()
file(INSTALL "${xferbar_pc_staging}/${xferbar_pc_name}" DESTINATION "${xferbar_pc_destination}")
