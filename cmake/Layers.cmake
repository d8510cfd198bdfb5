# The layer rules the build keeps: one include folder per tree, and no Qt Widgets
# below the windows, neither linked nor included. ARCHITECTURE.md describes the layers.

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

# The targets a link item names: "$<LINK_ONLY:x>" and other generator expressions are
# opened, conservatively (a conditional Widgets counts as linked); flags, paths and
# the markers of links made from another folder ("::@...") name none.
function(_linked_targets out items)
  set(names)
  foreach(item IN LISTS items)
    if(item MATCHES "^::@")
      continue()
    endif()
    if(item MATCHES "^\\$<")
      string(REGEX MATCHALL "[A-Za-z0-9_.+-]+(::[A-Za-z0-9_.+-]+)?" words "${item}")
    else()
      set(words ${item})
    endif()
    foreach(word IN LISTS words)
      if(TARGET ${word})
        get_target_property(aliased ${word} ALIASED_TARGET)
        if(aliased)
          set(word ${aliased})
        endif()
        list(APPEND names ${word})
      endif()
    endforeach()
  endforeach()
  list(REMOVE_DUPLICATES names)
  set(${out} ${names} PARENT_SCOPE)
endfunction()

# Qt Widgets where a link item or option names it without a target the top level
# can see: its library's raw name (Qt6Widgets), a flag (-lQt6Widgets, -Wl,...) or a
# path (.../libQt6Widgets.so.6), also inside a generator expression; and Qt's target
# names (Qt6::Widgets, Qt6::MultimediaWidgets), which a folder that finds Qt itself
# keeps to itself. Qt's libraries built on Widgets count as Widgets.
set(_WIDGETS_NAME "(Qt6|Qt6?::)[A-Za-z]*Widgets")

# _widgets_named(<out> <items>): the first item that names Qt Widgets other than as
# a target the top level can see; empty when none does.
function(_widgets_named out items)
  set(named "")
  foreach(item IN LISTS items)
    if(NOT TARGET "${item}" AND item MATCHES "${_WIDGETS_NAME}")
      set(named "${item}")
      break()
    endif()
  endforeach()
  set(${out} "${named}" PARENT_SCOPE)
endfunction()

# _widgets_path(<out> <target>): "<target> -> ... -> Qt6::Widgets" when the target
# links Qt Widgets, directly or through what it links, by its target or by another
# name; empty otherwise. Each target's answer is kept, so a shared dependency is
# walked once.
function(_widgets_path out target)
  get_property(known GLOBAL PROPERTY _WIDGETS_PATH_${target} SET)
  if(known)
    get_property(path GLOBAL PROPERTY _WIDGETS_PATH_${target})
    set(${out} "${path}" PARENT_SCOPE)
    return()
  endif()
  # A cycle of static libraries ends here as "no" while the walk is under way.
  set_property(GLOBAL PROPERTY _WIDGETS_PATH_${target} "")
  set(path "")
  if(target STREQUAL "Qt6::Widgets")
    set(path ${target})
  else()
    set(properties INTERFACE_LINK_LIBRARIES INTERFACE_LINK_OPTIONS)
    get_target_property(imported ${target} IMPORTED)
    if(NOT imported)
      list(APPEND properties LINK_LIBRARIES LINK_OPTIONS)
    endif()
    set(items)
    foreach(property IN LISTS properties)
      get_target_property(values ${target} ${property})
      if(values)
        list(APPEND items ${values})
      endif()
    endforeach()
    _widgets_named(named "${items}")
    if(named)
      set(path "${target} -> ${named}")
    else()
      _linked_targets(linked "${items}")
      foreach(dependency IN LISTS linked)
        _widgets_path(below ${dependency})
        if(below)
          set(path "${target} -> ${below}")
          break()
        endif()
      endforeach()
    endif()
  endif()
  set_property(GLOBAL PROPERTY _WIDGETS_PATH_${target} "${path}")
  set(${out} "${path}" PARENT_SCOPE)
endfunction()

# _widget_header_stand_ins(<out>): include folders that stand ahead of Qt's own for
# the core libraries. Each header of Qt's QtWidgets folder is there, as
# "QtWidgets/<name>" and as "<name>" alone, as a file that stops the compiler with
# the layer rule. Every way to a widget passes one of them, whatever path names the
# first header: each header that declares a widget includes
# <QtWidgets/qtwidgetsglobal.h>. A name that another Qt folder has as well (qaction.h,
# QtGui's own) stands in only as "QtWidgets/<name>".
function(_widget_header_stand_ins out)
  get_target_property(folders Qt6::Widgets INTERFACE_INCLUDE_DIRECTORIES)
  list(FILTER folders INCLUDE REGEX "/QtWidgets$")
  list(GET folders 0 widgets_folder)
  get_filename_component(qt_root ${widgets_folder} DIRECTORY)
  file(GLOB names LIST_DIRECTORIES false RELATIVE ${widgets_folder} ${widgets_folder}/*)
  file(GLOB others LIST_DIRECTORIES false RELATIVE ${qt_root} ${qt_root}/*/*)
  list(FILTER others EXCLUDE REGEX "^QtWidgets/")
  list(TRANSFORM others REPLACE "^[^/]*/" "")
  set(alone ${names})
  list(REMOVE_ITEM alone ${others})

  set(stand_ins ${CMAKE_BINARY_DIR}/layers/widget-headers)
  foreach(name IN LISTS names)
    string(CONCAT text "// Stands in for Qt's QtWidgets/${name} in the core libraries (cmake/Layers.cmake).\n"
                       "#error \"a core library must not include Qt Widgets (QtWidgets/${name}): "
                       "a window belongs in a windows/ library of its program\"\n")
    # Written only when it changes: a new configure rebuilds nothing.
    file(CONFIGURE OUTPUT ${stand_ins}/by-folder/QtWidgets/${name} CONTENT "${text}")
    if(name IN_LIST alone)
      file(CONFIGURE OUTPUT ${stand_ins}/by-name/${name} CONTENT "${text}")
    endif()
  endforeach()
  set(${out} ${stand_ins}/by-folder ${stand_ins}/by-name PARENT_SCOPE)
endfunction()

# check_widget_free(<folder>... ALLOW <library>...): widgets belong to the windows:
# a library in a windows/ folder, or one named after ALLOW. Configuring fails when
# any other library defined in the folders links Qt Widgets, directly or through
# what it links; compiling it fails when a file it compiles reaches a Qt Widgets
# header, by any spelling and through any header of ours. A header-only library is
# compiled where it is included. Programs (executables) are not checked: they link
# their windows.
function(check_widget_free)
  cmake_parse_arguments(ARG "" "" "ALLOW" ${ARGN})
  _widget_header_stand_ins(stand_ins)
  foreach(folder IN LISTS ARG_UNPARSED_ARGUMENTS)
    targets_below(targets ${folder})
    foreach(target IN LISTS targets)
      get_target_property(type ${target} TYPE)
      get_target_property(source_dir ${target} SOURCE_DIR)
      if(NOT type MATCHES "_LIBRARY$" OR target IN_LIST ARG_ALLOW OR source_dir MATCHES "/windows$")
        continue()
      endif()
      _widgets_path(path ${target})
      if(path)
        message(FATAL_ERROR "${target} is a core library and must not link Qt Widgets: ${path}. "
                            "A window belongs in a windows/ library of its program.")
      endif()
      if(NOT type STREQUAL "INTERFACE_LIBRARY")
        target_include_directories(${target} BEFORE PRIVATE ${stand_ins})
      endif()
    endforeach()
  endforeach()
endfunction()
