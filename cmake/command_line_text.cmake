# Turns the Command line section of host/README.md into what the program and
# the package show of it, so that --help, the manual page and the README say
# the same thing:
#   cmake -DREADME=host/README.md -DFORM=header -DOUTPUT=command_line_text.h -P ...
#   cmake -DREADME=host/README.md -DFORM=manual -DOUTPUT=kelvo-host.1
#         -DVERSION=1.0.0 -DDOCDIR=/usr/share/doc/kelvotest -DDATADIR=/usr/share/kelvotest -P ...
#
# The section holds, in this order: a one-sentence summary that starts with
# `kelvo-host`; the synopsis, indented by four blanks; the table of options
# (one row per option, or several options of one effect in one row, each as
# `--name VALUE`; then the option in short, for --help, and its whole effect,
# for the manual page); then paragraphs, of which the one starting "Exit
# status:" is the exit status.

foreach(required README FORM OUTPUT)
  if(NOT DEFINED ${required})
    message(FATAL_ERROR "command_line_text.cmake: ${required} is not given")
  endif()
endforeach()

file(READ ${README} text)
string(FIND "${text}" "\n## Command line\n" start)
if(start LESS 0)
  message(FATAL_ERROR "${README}: no section \"## Command line\"")
endif()
string(SUBSTRING "${text}" ${start} -1 text)
string(LENGTH "\n## Command line\n" heading)
string(SUBSTRING "${text}" ${heading} -1 text)
string(FIND "${text}" "\n## " end)
if(end GREATER_EQUAL 0)
  string(SUBSTRING "${text}" 0 ${end} text)
endif()

# CMake lists split on ';' and treat brackets and backslashes specially:
# hide them while the text is a list of lines.
string(REPLACE "\\" "<kelvo-bs>" text "${text}")
string(REPLACE ";" "<kelvo-sc>" text "${text}")
string(REPLACE "[" "<kelvo-lb>" text "${text}")
string(REPLACE "]" "<kelvo-rb>" text "${text}")
function(reveal out value)
  string(REPLACE "<kelvo-bs>" "\\" value "${value}")
  string(REPLACE "<kelvo-sc>" ";" value "${value}")
  string(REPLACE "<kelvo-lb>" "[" value "${value}")
  string(REPLACE "<kelvo-rb>" "]" value "${value}")
  set(${out} "${value}" PARENT_SCOPE)
endfunction()

# Blocks are separated by empty lines; a block is the synopsis (indented),
# the table (rows starting with '|') or a paragraph (its lines joined).
string(REPLACE "\n" ";" lines "${text};")
set(summary "")
set(synopsis "")
set(rows "")
set(paragraphs "")
set(block "")
set(kind "")
foreach(line IN LISTS lines)
  if(line STREQUAL "")
    if(kind STREQUAL "paragraph")
      if(summary STREQUAL "")
        set(summary "${block}")
      else()
        list(APPEND paragraphs "${block}")
      endif()
    endif()
    set(block "")
    set(kind "")
  elseif(line MATCHES "^    (.*)$")
    string(APPEND synopsis "${CMAKE_MATCH_1}\n")
    set(kind "synopsis")
  elseif(line MATCHES "^\\|")
    if(NOT line MATCHES "^\\| Option \\||^\\|---")
      list(APPEND rows "${line}")
    endif()
    set(kind "table")
  else()
    if(block STREQUAL "")
      set(block "${line}")
    else()
      string(APPEND block " ${line}")
    endif()
    set(kind "paragraph")
  endif()
endforeach()

if(NOT summary MATCHES "^`kelvo-host` (.*)\\.$")
  message(FATAL_ERROR "${README}: the Command line section must start with a sentence "
                      "\"`kelvo-host` ...\"")
endif()
set(summary_predicate "${CMAKE_MATCH_1}")
if(synopsis STREQUAL "" OR rows STREQUAL "")
  message(FATAL_ERROR "${README}: the Command line section has no synopsis or no table of options")
endif()

# Each option as name|value|brief (value empty for a switch).
set(options "")
set(option_rows "")
foreach(row IN LISTS rows)
  if(NOT row MATCHES "^\\| ([^|]*) \\| ([^|]*) \\| (.*) \\|$")
    message(FATAL_ERROR
            "${README}: a row of the options table is not | OPTION | IN SHORT | EFFECT |: ${row}")
  endif()
  set(names "${CMAKE_MATCH_1}")
  set(brief "${CMAKE_MATCH_2}")
  set(effect "${CMAKE_MATCH_3}")
  string(REGEX MATCHALL "`--[a-z-]+( [^`]+)?`" spans "${names}")
  if(spans STREQUAL "")
    message(FATAL_ERROR "${README}: a row of the options table names no `--option`: ${row}")
  endif()
  foreach(span IN LISTS spans)
    string(REGEX MATCH "^`--([a-z-]+) ?([^`]*)`$" ignored "${span}")
    list(APPEND options "${CMAKE_MATCH_1}|${CMAKE_MATCH_2}|${brief}")
  endforeach()
  list(APPEND option_rows "${names}|${effect}")
endforeach()

# --help: the text as it reads, without the code marks.
function(plain out value)
  string(REPLACE "`" "" value "${value}")
  reveal(value "${value}")
  if(value MATCHES "\\)kelvo\"")
    message(FATAL_ERROR "${README}: the text holds the string delimiter )kelvo\"")
  endif()
  set(${out} "${value}" PARENT_SCOPE)
endfunction()

# The manual page: groff's escapes; code in bold with its dashes as minus
# signs, as are those that start an option in the text; word-inner hyphens
# stay hyphens; a line never starts with a control character.
function(roff out value)
  reveal(value "${value}")
  string(REPLACE "\\" "\\e" value "${value}")
  string(REGEX MATCHALL "`[^`]*`" spans "${value}")
  foreach(span IN LISTS spans)
    string(REPLACE "-" "\\-" code "${span}")
    string(REGEX REPLACE "^`(.*)`$" "\\\\fB\\1\\\\fR" code "${code}")
    string(REPLACE "${span}" "${code}" value "${value}")
  endforeach()
  string(REGEX REPLACE "(^|[ [(|\n])--" "\\1\\\\-\\\\-" value "${value}")
  string(REGEX REPLACE "(^|[ [(|\n])-" "\\1\\\\-" value "${value}")
  string(REGEX REPLACE "(^|\n)([.'])" "\\1\\\\&\\2" value "${value}")
  set(${out} "${value}" PARENT_SCOPE)
endfunction()

if(FORM STREQUAL "header")
  plain(summary_text "${summary}")
  string(REGEX REPLACE "\n$" "" synopsis_lines "${synopsis}")
  plain(synopsis_text "${synopsis_lines}")
  string(CONCAT header
    "// Made at build time from the Command line section of host/README.md;\n"
    "// change the README, not this file.\n"
    "#pragma once\n\n"
    "namespace kelvo::host::usage {\n\n"
    "struct Option {\n"
    "  const char* name;\n"
    "  const char* valueName;  // empty for a switch\n"
    "  const char* brief;      // one line, for --help\n"
    "};\n\n"
    "inline constexpr const char* summary = R\"kelvo(${summary_text})kelvo\";\n\n"
    "inline constexpr const char* synopsis = R\"kelvo(${synopsis_text})kelvo\";\n\n"
    "inline constexpr Option options[] = {\n")
  foreach(option IN LISTS options)
    string(REGEX MATCH "^([^|]*)\\|([^|]*)\\|(.*)$" ignored "${option}")
    set(name "${CMAKE_MATCH_1}")
    plain(value "${CMAKE_MATCH_2}")
    plain(brief "${CMAKE_MATCH_3}")
    string(APPEND header "    {\"${name}\", R\"kelvo(${value})kelvo\", R\"kelvo(${brief})kelvo\"},\n")
  endforeach()
  string(APPEND header "};\n\n")
  set(exit_text "")
  foreach(paragraph IN LISTS paragraphs)
    if(paragraph MATCHES "^Exit status: (.*)$")
      plain(exit_text "${CMAKE_MATCH_1}")
    endif()
  endforeach()
  string(APPEND header "inline constexpr const char* exitStatus = R\"kelvo(${exit_text})kelvo\";\n\n"
                       "}  // namespace kelvo::host::usage\n")
  set(result "${header}")
elseif(FORM STREQUAL "manual")
  foreach(required VERSION DOCDIR DATADIR)
    if(NOT DEFINED ${required})
      message(FATAL_ERROR "command_line_text.cmake: ${required} is not given")
    endif()
  endforeach()
  roff(name_text "${summary_predicate}")
  roff(summary_text "${summary}")
  roff(synopsis_text "${synopsis}")
  string(REGEX REPLACE "(^|\n)kelvo-host" "\\1\\\\fBkelvo\\\\-host\\\\fR" synopsis_text
                       "${synopsis_text}")
  set(page ".TH KELVO\\-HOST 1 \"\" \"kelvo\\-host ${VERSION}\" \"User Commands\"\n")
  string(APPEND page ".SH NAME\nkelvo\\-host \\- ${name_text}\n")
  string(APPEND page ".SH SYNOPSIS\n.nf\n${synopsis_text}.fi\n")
  string(APPEND page ".SH DESCRIPTION\n${summary_text}\n")
  set(exit_status "")
  foreach(paragraph IN LISTS paragraphs)
    if(paragraph MATCHES "^Exit status: (.*)$")
      roff(exit_status "${CMAKE_MATCH_1}")
    else()
      roff(paragraph_text "${paragraph}")
      string(APPEND page ".PP\n${paragraph_text}\n")
    endif()
  endforeach()
  string(APPEND page ".SH OPTIONS\n")
  foreach(option_row IN LISTS option_rows)
    string(REGEX MATCH "^([^|]*)\\|(.*)$" ignored "${option_row}")
    set(names "${CMAKE_MATCH_1}")
    roff(effect "${CMAKE_MATCH_2}")
    # `--name VALUE` as the name in bold and its value in italics.
    reveal(names "${names}")
    string(REPLACE "-" "\\-" names "${names}")
    string(REGEX REPLACE "`([^` ]+) ([^`]+)`" "\\\\fB\\1\\\\fR \\\\fI\\2\\\\fR" names "${names}")
    string(REGEX REPLACE "`([^`]+)`" "\\\\fB\\1\\\\fR" names "${names}")
    string(APPEND page ".TP\n${names}\n${effect}\n")
  endforeach()
  if(NOT exit_status STREQUAL "")
    string(APPEND page ".SH \"EXIT STATUS\"\n${exit_status}\n")
  endif()
  roff(docdir_text "${DOCDIR}")
  roff(datadir_text "${DATADIR}")
  string(CONCAT see_also
    ".SH \"SEE ALSO\"\n"
    "The host's README, \\fI${docdir_text}/host.md\\fR, describes the rig file, the trace, "
    "the host's rules and the host actions; the scenario runner's README, "
    "\\fI${docdir_text}/scenario.md\\fR, the scenario language. "
    "\\fI${datadir_text}\\fR holds the embedded rig as a file and the shipped scenarios.\n")
  string(APPEND page "${see_also}")
  set(result "${page}")
else()
  message(FATAL_ERROR "command_line_text.cmake: FORM is header or manual, not \"${FORM}\"")
endif()

# Written only when it changed, so that what includes it is not rebuilt.
set(previous "")
if(EXISTS ${OUTPUT})
  file(READ ${OUTPUT} previous)
endif()
if(NOT previous STREQUAL result)
  file(WRITE ${OUTPUT} "${result}")
endif()
