# Fails when a source includes a folder its own folder may not include: each
# folder builds on those beneath it only, so no two folders include each other.
# Run as: cmake -DSOURCE_DIR=<src> -P CheckLayers.cmake
#
#   app (the shell: main window, start, screen catalogue)    includes anything
#   widgets (the screen toolkit)                              the core folders
#   exchange  backup  listings                                printing and below (backup: exchange and conversion too)
#   printing                                                  transcripts and below
#   transcripts                                               catalogues, plans and below
#   catalogues  plans                                         establishments and below
#   establishments  conversion                                store and below
#   store                                                     platform
#   platform                                                  nothing of ours
#
# A folder's screens (its ui/ folder) include what the folder may, the
# widgets, and the screens of the folders it may include.
set(CORE_FOLDERS platform store conversion establishments catalogues plans transcripts printing exchange backup listings)
set(LAYER_platform "")
set(LAYER_store platform)
set(LAYER_conversion store platform)
set(LAYER_establishments store platform)
set(LAYER_catalogues establishments store platform)
set(LAYER_plans establishments store platform)
set(LAYER_transcripts catalogues plans establishments store platform)
set(LAYER_printing transcripts catalogues plans establishments store platform)
set(LAYER_exchange printing transcripts catalogues plans establishments store platform)
set(LAYER_listings printing transcripts catalogues plans establishments store platform)
set(LAYER_backup exchange conversion printing transcripts catalogues plans establishments store platform)
set(LAYER_widgets ${CORE_FOLDERS})
set(LAYER_app ${CORE_FOLDERS} widgets)
# The one crossing upwards between screens: the transcript editor's "Imprimir"
# opens the printing screen (printing's core reads the transcript's keys).
set(EXTRA_transcripts/ui printing printing/ui)

file(GLOB_RECURSE sources RELATIVE "${SOURCE_DIR}" "${SOURCE_DIR}/*.cpp" "${SOURCE_DIR}/*.h")
set(wrong "")
foreach(source ${sources})
  string(REGEX MATCH "^[^/]+" top "${source}")
  if(top STREQUAL source OR top STREQUAL "resources")
    continue()  # main.cpp
  endif()
  if(NOT DEFINED LAYER_${top})
    list(APPEND wrong "  ${source}: its folder ${top}/ has no row in cmake/CheckLayers.cmake")
    continue()
  endif()
  set(folder "${top}")
  set(allowed ${top} ${LAYER_${top}})
  if(source MATCHES "^${top}/ui/")
    set(folder "${top}/ui")
    list(APPEND allowed ${top}/ui widgets)
    foreach(below ${LAYER_${top}})
      list(APPEND allowed ${below}/ui)
    endforeach()
    if(DEFINED EXTRA_${folder})
      list(APPEND allowed ${EXTRA_${folder}})
    endif()
  elseif(top STREQUAL "app")
    foreach(below ${LAYER_app})
      list(APPEND allowed ${below}/ui)
    endforeach()
    list(APPEND allowed app/ui)
  endif()
  file(STRINGS "${SOURCE_DIR}/${source}" lines REGEX "^[ \t]*#[ \t]*include[ \t]*\"[^\"]+/")
  foreach(line ${lines})
    string(REGEX REPLACE "^[ \t]*#[ \t]*include[ \t]*\"([^\"]+)\".*" "\\1" included "${line}")
    string(REGEX MATCH "^[^/]+" target "${included}")
    if(NOT DEFINED LAYER_${target})
      continue()  # not one of our folders
    endif()
    set(key "${target}")
    if(included MATCHES "^${target}/ui/")
      set(key "${target}/ui")
    endif()
    list(FIND allowed "${key}" found)
    if(found EQUAL -1)
      set(rule "${LAYER_${top}}")
      if(rule STREQUAL "")
        set(rule "nothing of ours")
      endif()
      string(REPLACE ";" ", " rule "${rule}")
      if(folder MATCHES "/ui$")
        set(rule "${rule} (and widgets/ and their ui/ folders)")
      endif()
      list(APPEND wrong "  ${source}: #include \"${included}\" — ${folder}/ may include only ${top}/ and ${rule}")
    endif()
  endforeach()
endforeach()
if(wrong)
  list(JOIN wrong "\n" text)
  message(FATAL_ERROR "An include crosses the layers (cmake/CheckLayers.cmake):\n${text}")
endif()
