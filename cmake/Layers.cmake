# SPDX-License-Identifier: GPL-3.0-or-later
# The layers of src/, bottom to top, each with the layers it builds on directly. A layer may
# include from those and from everything they build on in turn; a row names only rows above it.
# The build and the include check both read this table; a folder not named here fails the check.
set(VEKSS_LAYERS
  "res:"
  "image:"
  "png:image"
  "text:image"
  "core:png,text,res"
  "archive:core"
  "profile:archive"
  "browser:profile"
  "history:browser"
  "document:browser"
  "frames:archive"
  "view:frames,document"
  "export:frames,document"
  "capwriter:core"
  "cli:capwriter,export,view,history"
  "ui:export,view,history")
# Only these may include Qt headers.
set(VEKSS_QT_LAYERS ui)

# Every layer's direct neighbours (VEKSS_LAYER_DIRECT_<layer>) and all it may include from
# (VEKSS_LAYER_BELOW_<layer>, highest first), worked out once from the table.
function(vekss_layer_closure)
  set(VEKSS_LAYER_NAMES "")
  foreach(row ${VEKSS_LAYERS})
    string(REGEX REPLACE ":.*" "" name "${row}")
    set(direct "")
    if(row MATCHES ":(.+)$")
      string(REPLACE "," ";" direct "${CMAKE_MATCH_1}")
    endif()
    set(below "")
    foreach(dep ${direct})
      if(NOT dep IN_LIST VEKSS_LAYER_NAMES)
        message(FATAL_ERROR "cmake/Layers.cmake: ${name} builds on ${dep}, which is not a row "
          "above it in the layer table")
      endif()
      list(APPEND below ${dep} ${VEKSS_LAYER_BELOW_${dep}})
    endforeach()
    list(PREPEND VEKSS_LAYER_NAMES ${name})
    # Highest first, in the order of the table.
    set(ordered "")
    foreach(layer ${VEKSS_LAYER_NAMES})
      if(layer IN_LIST below)
        list(APPEND ordered ${layer})
      endif()
    endforeach()
    set(VEKSS_LAYER_BELOW_${name} "${ordered}")
    set(VEKSS_LAYER_DIRECT_${name} "${direct}" PARENT_SCOPE)
    set(VEKSS_LAYER_BELOW_${name} "${ordered}" PARENT_SCOPE)
  endforeach()
  set(VEKSS_LAYER_NAMES "${VEKSS_LAYER_NAMES}" PARENT_SCOPE)
endfunction()
vekss_layer_closure()

# vekss_layer_lower(<folder> <out variable>): all the folders <folder> may include from.
function(vekss_layer_lower folder out)
  if(NOT folder IN_LIST VEKSS_LAYER_NAMES)
    message(FATAL_ERROR "src/${folder} is not in the layer table (cmake/Layers.cmake)")
  endif()
  set(${out} "${VEKSS_LAYER_BELOW_${folder}}" PARENT_SCOPE)
endfunction()

# vekss_layer_direct(<folder> <out variable>): the folders <folder> builds on directly.
function(vekss_layer_direct folder out)
  if(NOT folder IN_LIST VEKSS_LAYER_NAMES)
    message(FATAL_ERROR "src/${folder} is not in the layer table (cmake/Layers.cmake)")
  endif()
  set(${out} "${VEKSS_LAYER_DIRECT_${folder}}" PARENT_SCOPE)
endfunction()
