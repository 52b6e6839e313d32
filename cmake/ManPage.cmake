# SPDX-License-Identifier: GPL-3.0-or-later
# Writes the manual page of vekss from its own --help texts.
#   cmake -DVEKSS=<path of vekss> -DOUTPUT=<vekss.1> -DVERSION=<x.y.z> -P ManPage.cmake
# The general help names the commands under "SUBCOMMANDS:" (or "Subcommands:"); each
# command's --help becomes its own section.

function(help_of out)
  execute_process(COMMAND ${VEKSS} ${ARGN} --help OUTPUT_VARIABLE text RESULT_VARIABLE rc
    ERROR_QUIET)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "${VEKSS} ${ARGN} --help failed (${rc})")
  endif()
  # The usage lines name the program by the path it was run from.
  string(REPLACE "${VEKSS}" "vekss" text "${text}")
  set(${out} "${text}" PARENT_SCOPE)
endfunction()

# The text as lines for roff: no fill, backslashes doubled, no line starting with a control
# character.
function(roff_block out text)
  string(REPLACE "\\" "\\e" text "${text}")
  string(REGEX REPLACE "(^|\n)([.'])" "\\1\\\\&\\2" text "${text}")
  string(STRIP "${text}" text)
  set(${out} ".nf\n${text}\n.fi\n" PARENT_SCOPE)
endfunction()

help_of(general)
string(REGEX MATCH "[Ss][Uu][Bb][Cc][Oo][Mm][Mm][Aa][Nn][Dd][Ss]:\n(.*)" list "${general}")
set(commands "")
string(REPLACE "\n" ";" lines "${CMAKE_MATCH_1}")
foreach(line IN LISTS lines)
  if(line MATCHES "^  ([a-z][a-z-]*)( |$)")
    list(APPEND commands ${CMAKE_MATCH_1})
  endif()
endforeach()
if(NOT commands)
  message(FATAL_ERROR "no commands found in the help of ${VEKSS}")
endif()

string(TIMESTAMP today "%Y-%m-%d" UTC)
set(page ".TH VEKSS 1 \"${today}\" \"VekSSEdit ${VERSION}\" \"User Commands\"\n")
string(APPEND page ".SH NAME\nvekss \\- read, compose and export the captures of the game Colon Ranch\n")
string(APPEND page ".SH SYNOPSIS\n.B vekss\n.I command\n.RI [ options ]\n")
roff_block(block "${general}")
string(APPEND page ".SH DESCRIPTION\n${block}")
string(APPEND page ".SH COMMANDS\n")
foreach(command IN LISTS commands)
  help_of(text ${command})
  roff_block(block "${text}")
  string(APPEND page ".SS ${command}\n${block}")
endforeach()
string(APPEND page ".SH EXIT STATUS\n0 done, 1 the work failed (message on standard error), 2 usage error.\n")
string(APPEND page ".SH SEE ALSO\n.BR vekssedit (1)\n")
file(WRITE ${OUTPUT} "${page}")
