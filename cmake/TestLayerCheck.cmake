# SPDX-License-Identifier: GPL-3.0-or-later
cmake_minimum_required(VERSION 3.25)
# Shows that the include check refuses, in every folder of the layer table, an include of a
# folder that layer may not use (plain, `../` and from a `.inc` file), any `../` include and a
# Qt header outside the Qt application, and that it lets an allowed include through. Run as:
#   cmake -DWORK=<scratch folder> -P this
include(${CMAKE_CURRENT_LIST_DIR}/Layers.cmake)
set(script ${CMAKE_CURRENT_LIST_DIR}/CheckLayerIncludes.cmake)
set(failures "")

set(folders "")
foreach(row ${VEKSS_LAYERS})
  string(REGEX REPLACE ":.*" "" name "${row}")
  list(APPEND folders ${name})
endforeach()

# expect(<label> <folder> <file name> <text> <refused: ON|OFF>)
function(expect label folder name text refused)
  set(tree ${WORK}/${label})
  file(REMOVE_RECURSE ${tree})
  file(WRITE ${tree}/${folder}/${name} "${text}\n")
  execute_process(COMMAND ${CMAKE_COMMAND} -DLAYER=${folder} -DSOURCE_DIR=${tree} -P ${script}
    RESULT_VARIABLE result OUTPUT_VARIABLE out ERROR_VARIABLE err)
  if(refused AND result EQUAL 0)
    set(failures "${failures}\n  ${label}: src/${folder}/${name} with `${text}` was let through"
      PARENT_SCOPE)
  elseif(NOT refused AND NOT result EQUAL 0)
    set(failures "${failures}\n  ${label}: src/${folder}/${name} with `${text}` was refused: ${err}"
      PARENT_SCOPE)
  elseif(refused AND NOT err MATCHES "against the layer order")
    set(failures "${failures}\n  ${label}: refused without saying why: ${err}" PARENT_SCOPE)
  endif()
endfunction()

foreach(folder ${folders})
  vekss_layer_lower(${folder} lower)
  set(forbidden "")
  foreach(other ${folders})
    if(NOT other STREQUAL folder AND NOT other IN_LIST lower)
      set(forbidden ${other})
      break()
    endif()
  endforeach()
  if(forbidden)
    expect(${folder}-up ${folder} Probe.cpp "#include \"${forbidden}/Above.h\"" ON)
    expect(${folder}-up-relative ${folder} Probe.h "#include \"../${forbidden}/Above.h\"" ON)
    expect(${folder}-up-inc ${folder} Probe.inc "#include \"${forbidden}/Above.h\"" ON)
  endif()
  if(NOT folder IN_LIST VEKSS_QT_LAYERS)
    expect(${folder}-qt ${folder} Probe.cpp "#include <QWidget>" ON)
  endif()
  expect(${folder}-own ${folder} Probe.cpp "#include \"Probe.h\"" OFF)
  if(lower)
    list(GET lower 0 allowed)
    expect(${folder}-down ${folder} Probe.cpp "#include \"${allowed}/Below.h\"" OFF)
    # The bottom of what it builds on, reached through every layer between.
    list(GET lower -1 deepest)
    expect(${folder}-down-deepest ${folder} Probe.cpp "#include \"${deepest}/Below.h\"" OFF)
    # A lower folder's header by its own path only (the build cannot track "../").
    expect(${folder}-down-relative ${folder} Probe.cpp "#include \"../${allowed}/Below.h\"" ON)
  endif()
endforeach()

file(REMOVE_RECURSE ${WORK})
if(failures)
  message(FATAL_ERROR "The include check did not do its work:${failures}")
endif()
