# Run as a script: writes buildsettings.h from its template with the current commit's hash.
execute_process(COMMAND git rev-parse --short=7 HEAD
    WORKING_DIRECTORY ${SRC_DIR}
    OUTPUT_VARIABLE _hash OUTPUT_STRIP_TRAILING_WHITESPACE
    ERROR_QUIET RESULT_VARIABLE _rc)
if(NOT _rc EQUAL 0 OR _hash STREQUAL "")
    set(_hash "0000000")
endif()
set(KORVAN_VERSION "${KORVAN_VERSION_BASE}+${_hash}")

# Fronts are given as a ';' list; the header holds them as one text split at run time.
string(REPLACE ";" "," KORVAN_SERVER_FRONTS "${KORVAN_SERVER_FRONTS}")
configure_file(${TEMPLATE} ${OUT}.tmp @ONLY)
file(COPY_FILE ${OUT}.tmp ${OUT} ONLY_IF_DIFFERENT)
file(REMOVE ${OUT}.tmp)
