# Run by CPack once it has built the packages, to take out the maintainer scripts it writes.
#
# CPack gives every package that holds a shared library a postinst and a postrm that run
# ldconfig, unless the package brings its own. The runtime packages need neither: their
# ldconfig trigger (cmake/debian/triggers) updates the loader's cache. A package with a
# postrm is only half removed by `apt remove`: dpkg keeps it in the config-files state
# ("rc") until the postrm can be run once more for a purge, and the purge then fails for
# the other packages of the same `apt purge` call, which are gone. Without scripts `apt
# remove` removes a package entirely, as it does the program and the -dev package.
#
# Each such package is unpacked and built again without the two scripts by dpkg-deb, with
# root as the owner and the file times clamped to SOURCE_DATE_EPOCH, so that the packages
# stay reproducible.
if(NOT DEFINED ENV{SOURCE_DATE_EPOCH})
  set(ENV{SOURCE_DATE_EPOCH} ${CPACK_XFERBAR_CHANGELOG_TIME})
endif()

function(xferbar_run)
  execute_process(COMMAND ${ARGN} COMMAND_ERROR_IS_FATAL ANY)
endfunction()

foreach(deb IN LISTS CPACK_PACKAGE_FILES)
  set(tree "${deb}.tree")
  file(REMOVE_RECURSE "${tree}")
  xferbar_run(${CPACK_XFERBAR_DPKG_DEB} --raw-extract "${deb}" "${tree}")
  if(EXISTS "${tree}/DEBIAN/postinst" OR EXISTS "${tree}/DEBIAN/postrm")
    file(REMOVE "${tree}/DEBIAN/postinst" "${tree}/DEBIAN/postrm")
    xferbar_run(${CPACK_XFERBAR_DPKG_DEB} --root-owner-group -Zgzip --build "${tree}" "${deb}")
  endif()
  file(REMOVE_RECURSE "${tree}")
endforeach()
