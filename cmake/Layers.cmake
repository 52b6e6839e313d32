# SPDX-License-Identifier: GPL-3.0-or-later
# The layers of src/, bottom to top, each with the folders it may include from. The build and
# the include check both read this table; a folder not named here fails the check.
set(VEKSS_LAYERS
  "res:"
  "image:"
  "png:image"
  "text:image"
  "core:png,text,image,res"
  "archive:core,png,text,image,res"
  "profile:archive,core,png,text,image,res"
  "browser:profile,archive,core,png,text,image,res"
  "history:browser,profile,archive,core,png,text,image,res"
  "document:browser,profile,archive,core,png,text,image,res"
  "frames:archive,core,png,text,image,res"
  "view:frames,document,browser,profile,archive,core,png,text,image,res"
  "export:frames,document,browser,profile,archive,core,png,text,image,res"
  "capwriter:core,png,image,res"
  "cli:capwriter,export,view,history,frames,document,browser,profile,archive,core,png,text,image,res"
  "ui:export,view,history,frames,document,browser,profile,archive,core,png,text,image,res")
# Only these may include Qt headers.
set(VEKSS_QT_LAYERS ui)

# vekss_layer_lower(<folder> <out variable>): the folders <folder> may include from.
function(vekss_layer_lower folder out)
  foreach(row ${VEKSS_LAYERS})
    string(REGEX REPLACE ":.*" "" name "${row}")
    if(name STREQUAL folder)
      set(lower "")
      if(row MATCHES ":(.+)$")
        string(REPLACE "," ";" lower "${CMAKE_MATCH_1}")
      endif()
      set(${out} "${lower}" PARENT_SCOPE)
      return()
    endif()
  endforeach()
  message(FATAL_ERROR "src/${folder} is not in the layer table (cmake/Layers.cmake)")
endfunction()
