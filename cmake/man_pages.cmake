# cmake -DPROGRAM=<exe> -DNAME=<summary> -DOUT=<page.1.gz> [-DSUBCOMMANDS=ON] -P man_pages.cmake
# Writes the program's manual page with help2man from its own --help and --version, so that the
# page cannot drift from the program; with SUBCOMMANDS, a section with each subcommand's --help.
find_program(HELP2MAN help2man REQUIRED)
find_program(GZIP gzip REQUIRED)
get_filename_component(dir "${OUT}" DIRECTORY)
string(REGEX REPLACE "\\.gz$" "" page "${OUT}")
set(include "${page}.include")
set(sections "[SEE ALSO]\nThe editor's guide in /usr/share/vantor: help.html (Chinese) and \
help_en.html (English).\n")
if(SUBCOMMANDS)
  execute_process(COMMAND "${PROGRAM}" --help OUTPUT_VARIABLE help COMMAND_ERROR_IS_FATAL ANY)
  string(REGEX MATCH "Subcommands:\n(.*)" listing "${help}")
  string(REGEX MATCHALL "\n  ([a-z0-9-]+)" names "\n${CMAKE_MATCH_1}")
  string(APPEND sections "[SUBCOMMANDS]\n")
  foreach(name IN LISTS names)
    string(STRIP "${name}" name)
    execute_process(COMMAND "${PROGRAM}" ${name} --help OUTPUT_VARIABLE text
                    COMMAND_ERROR_IS_FATAL ANY)
    # The closing notes are the program's, said once on the page.
    string(FIND "${text}" "\nOptions may come in any order" notes)
    if(notes GREATER -1)
      string(SUBSTRING "${text}" 0 ${notes} text)
    endif()
    # Roff takes a leading dot or quote as a request, and a backslash as an escape.
    string(REPLACE "\\" "\\e" text "${text}")
    string(REGEX REPLACE "\n([.'])" "\n\\\\&\\1" text "\n${text}")
    string(APPEND sections ".SS ${name}\n.nf\n${text}\n.fi\n")
  endforeach()
endif()
file(MAKE_DIRECTORY "${dir}")
file(WRITE "${include}" "${sections}")
execute_process(COMMAND "${HELP2MAN}" --no-info --no-discard-stderr --section 1 "--name=${NAME}"
                        "--include=${include}" "--output=${page}" "${PROGRAM}"
                COMMAND_ERROR_IS_FATAL ANY)
execute_process(COMMAND "${GZIP}" -9nf "${page}" COMMAND_ERROR_IS_FATAL ANY)
