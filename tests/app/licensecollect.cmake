cmake_minimum_required(VERSION 3.24)
# The licence collection against a real package's file: it succeeds with the system's copyright
# files, and stops the configuration when the copyright file or the owning package is missing.
# Run: cmake -DSOURCE_DIR=<repo> -DWORK_DIR=<scratch> -P licensecollect.cmake
if(NOT CASE)
    set(shipped /usr/share/fonts/opentype/inter/Inter-Regular.otf)
    file(REMOVE_RECURSE ${WORK_DIR})
    file(MAKE_DIRECTORY ${WORK_DIR}/out ${WORK_DIR}/emptydoc)
    file(WRITE ${WORK_DIR}/unowned.otf "not from any package")
    # case; expected exit (0 or 1); expected output
    set(cases
        "present|${shipped}|/usr/share/doc|0|"
        "copyright missing|${shipped}|${WORK_DIR}/emptydoc|1|copyright is missing"
        "file of no package|${WORK_DIR}/unowned.otf|/usr/share/doc|1|no package holds")
    set(failed 0)
    foreach(c IN LISTS cases)
        string(REPLACE "|" ";" c "${c}")
        list(GET c 0 name)
        list(GET c 1 file)
        list(GET c 2 doc)
        list(GET c 3 want_rc)
        list(GET c 4 want_text)
        execute_process(COMMAND ${CMAKE_COMMAND} -DCASE=1 -DSHIPPED=${file} -DKORVAN_DOC_ROOT=${doc}
            -DSOURCE_DIR=${SOURCE_DIR} -DWORK_DIR=${WORK_DIR} -P ${CMAKE_CURRENT_LIST_FILE}
            RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE out)
        string(REGEX REPLACE "[\n ]+" " " out "${out}")
        if(NOT rc EQUAL 0)
            set(rc 1)
        endif()
        if(NOT rc EQUAL want_rc OR (want_text AND NOT out MATCHES "${want_text}"))
            message("FAIL ${name}: exit ${rc}, output:\n${out}")
            set(failed 1)
        else()
            message("PASS ${name}")
        endif()
    endforeach()
    if(failed)
        message(FATAL_ERROR "licence collection cases failed")
    endif()
    return()
endif()

include(${SOURCE_DIR}/cmake/Licenses.cmake)
set(korvan_license_index)
korvan_license_collect(${WORK_DIR}/out "Inter" ${SHIPPED})
korvan_license_write_index(${WORK_DIR}/out)
file(READ ${WORK_DIR}/out/inter.txt text)
if(NOT text MATCHES "fonts-inter" OR NOT text MATCHES "==== Apache-2.0 ====")
    message(FATAL_ERROR "the text lacks its package or the licence it refers to")
endif()
