# The layer rules the build keeps. ARCHITECTURE.md describes the layers.

# targets_below(<out> <folder>): the targets defined in <folder> and its subfolders.
function(targets_below out folder)
  get_property(targets DIRECTORY ${folder} PROPERTY BUILDSYSTEM_TARGETS)
  get_property(subfolders DIRECTORY ${folder} PROPERTY SUBDIRECTORIES)
  foreach(subfolder IN LISTS subfolders)
    targets_below(below ${subfolder})
    list(APPEND targets ${below})
  endforeach()
  set(${out} ${targets} PARENT_SCOPE)
endfunction()

# set_include_root(<root> <folder>...): <root> is the include folder of every target
# defined in the folders, and libraries pass it on to whatever links them, so every
# include names its folder from there ("journal/TDataTransfer.h", "support/WaitFor.h").
function(set_include_root root)
  foreach(folder IN LISTS ARGN)
    targets_below(targets ${folder})
    foreach(target IN LISTS targets)
      get_target_property(type ${target} TYPE)
      if(type STREQUAL "INTERFACE_LIBRARY")
        target_include_directories(${target} INTERFACE ${root})
      elseif(type MATCHES "_LIBRARY$")
        target_include_directories(${target} PUBLIC ${root})
      elseif(type STREQUAL "EXECUTABLE")
        target_include_directories(${target} PRIVATE ${root})
      endif()
    endforeach()
  endforeach()
endfunction()
