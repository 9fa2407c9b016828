# Builds a levels folder of hostile entries in WORK (a symlink loop, a link to nothing, a folder, a
# FIFO, names of digits that name no level, a name of many digits that does), runs TOOL ARGS... on
# it and checks that it reports each entry with its reason, checks the rest, and ends with status 1.
cmake_minimum_required(VERSION 3.25)
string(REPLACE "@" ";" ARGS "${ARGS}")
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK})
set(level "MODE 0\nSIZE 11/1\nLIMIT 0/20\nSTARS 10/20/30\n1 2 3 1 2 3 1 2 3 1 2\n")
file(WRITE ${WORK}/2.txt "${level}")
file(WRITE ${WORK}/1234567.txt "${level}")
file(WRITE ${WORK}/007.txt "${level}")
file(WRITE ${WORK}/99999999999.txt "${level}")
file(CREATE_LINK 5.txt ${WORK}/5.txt SYMBOLIC)
file(CREATE_LINK nowhere ${WORK}/8.txt SYMBOLIC)
file(MAKE_DIRECTORY ${WORK}/6.txt)
execute_process(COMMAND mkfifo ${WORK}/7.txt RESULT_VARIABLE fifo_rc)

execute_process(COMMAND ${TOOL} ${ARGS} ${WORK} OUTPUT_VARIABLE out ERROR_VARIABLE err RESULT_VARIABLE rc
                TIMEOUT 300)
message("${out}${err}")
if(NOT rc EQUAL 1)
  message(FATAL_ERROR "exit status ${rc}, expected 1")
endif()
set(wanted
  "2.txt: ok"
  "5.txt: error: Too many levels of symbolic links"
  "6.txt: error: a folder, not a level text"
  "8.txt: error: a link to nothing"
  "1234567.txt: ok"
  "007.txt: error: the name names no level"
  "99999999999.txt: error: the name names no level")
if(fifo_rc EQUAL 0)
  list(APPEND wanted "7.txt: error: a FIFO, not a level text")
endif()
foreach(line IN LISTS wanted)
  string(FIND "${out}" "${line}" at)
  if(at EQUAL -1)
    message(FATAL_ERROR "the output has no line containing\n  ${line}")
  endif()
endforeach()
string(FIND "${out}" "2 levels ok" at)
if(at EQUAL -1)
  message(FATAL_ERROR "expected the two good levels to be checked")
endif()
file(REMOVE_RECURSE ${WORK})
