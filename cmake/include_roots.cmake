# The layering, held by the compiler: no target has the whole of src/ on its include path.
# Each folder's headers are reached through an include root of its own in the build tree,
# a directory that holds only a link to that folder under the name the includes use
# ("import/transfer.hpp" finds src/import/transfer.hpp). A target gets the roots of its own
# folder and of the libraries it links, so that an include of a folder it may not use does
# not compile.

set(XFERBAR_INCLUDE_ROOTS ${PROJECT_BINARY_DIR}/include-roots)

# xferbar_include_root(VARIABLE FOLDER [OWN_FILES]): sets VARIABLE to the include root of
# src/FOLDER (a path such as report/scan), making it at configure time. OWN_FILES: the
# folder's subfolders are libraries of their own, so the root links each header of the
# folder itself and none of its subfolders.
function(xferbar_include_root variable folder)
  cmake_parse_arguments(PARSE_ARGV 2 arg "OWN_FILES" "" "")
  string(REPLACE "/" "-" root_name ${folder})
  set(root ${XFERBAR_INCLUDE_ROOTS}/${root_name})
  set(source ${PROJECT_SOURCE_DIR}/src/${folder})
  get_filename_component(parent ${root}/${folder} DIRECTORY)
  file(MAKE_DIRECTORY ${parent})
  if(arg_OWN_FILES)
    file(MAKE_DIRECTORY ${root}/${folder})
    file(GLOB headers CONFIGURE_DEPENDS RELATIVE ${source} ${source}/*.hpp)
    foreach(header IN LISTS headers)
      file(CREATE_LINK ${source}/${header} ${root}/${folder}/${header} SYMBOLIC)
    endforeach()
  elseif(NOT EXISTS ${root}/${folder})
    file(CREATE_LINK ${source} ${root}/${folder} SYMBOLIC)
  endif()
  set(${variable} ${root} PARENT_SCOPE)
endfunction()

# The platform layer's own headers, which the installed libraries do not show: for the
# project's libraries above it.
xferbar_include_root(xferbar_platform_root platform)
add_library(xferbar_platform_parts INTERFACE)
target_include_directories(xferbar_platform_parts INTERFACE ${xferbar_platform_root})

# The form of files.log, header-only, shared by the report and the import.
xferbar_include_root(xferbar_files_log_root files_log)
add_library(xferbar_files_log INTERFACE)
target_include_directories(xferbar_files_log INTERFACE ${xferbar_files_log_root})
