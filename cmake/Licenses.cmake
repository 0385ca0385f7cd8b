# The licence texts of what the client ships, taken at configure time from the Debian packages
# that hold the shipped files. Each component names files the build links or bundles; each file
# resolves to its package (dpkg), the package to its source, and the source's copyright file
# to the text. Licences a copyright file only refers to by their common-licenses path are
# bundled too, since a Windows user has no /usr/share/common-licenses.
#
# A shipped file whose package or copyright file cannot be found stops the configuration: an
# empty licence text must never ship.
#
# Usable from a script (cmake -P) as well, which is how its failures are tested.

set(KORVAN_DOC_ROOT "/usr/share/doc" CACHE PATH "Where the packages' copyright files are")
set(KORVAN_COMMON_LICENSES "/usr/share/common-licenses" CACHE PATH "The shared licence texts")

# korvan_license_package(FILE OUT_PACKAGE): the binary package that installed FILE.
function(korvan_license_package file out)
    file(REAL_PATH "${file}" real)
    execute_process(COMMAND dpkg-query -S "${real}"
        OUTPUT_VARIABLE owner RESULT_VARIABLE rc ERROR_QUIET OUTPUT_STRIP_TRAILING_WHITESPACE)
    if(NOT rc EQUAL 0 OR owner STREQUAL "")
        message(FATAL_ERROR "licences: no package holds ${real} (shipped file of unknown licence)")
    endif()
    # "pkg:arch: /path", or "pkg1, pkg2: /dir" for a folder several packages share.
    string(REGEX REPLACE "^([^:, ]+).*" "\\1" package "${owner}")
    set(${out} "${package}" PARENT_SCOPE)
endfunction()

# korvan_license_collect(OUT_DIR COMPONENT_NAME FILES...) appends to korvan_license_index.
# A component with no files is not shipped by this build and is left out.
function(korvan_license_collect out_dir name)
    set(files ${ARGN})
    if(NOT files)
        return()
    endif()
    set(sources)
    set(texts)
    set(body "")
    set(common)
    foreach(f IN LISTS files)
        korvan_license_package("${f}" package)
        execute_process(COMMAND dpkg-query -W -f=\${source:Package}\t\${source:Version} ${package}
            OUTPUT_VARIABLE source_line RESULT_VARIABLE rc ERROR_QUIET)
        if(NOT rc EQUAL 0)
            message(FATAL_ERROR "licences: package ${package} (for ${f}) is not installed")
        endif()
        string(REPLACE "\t" ";" source_line "${source_line}")
        list(GET source_line 0 source)
        list(GET source_line 1 version)
        if(source IN_LIST sources)
            continue()
        endif()
        set(copyright "${KORVAN_DOC_ROOT}/${package}/copyright")
        if(NOT EXISTS "${copyright}")
            message(FATAL_ERROR "licences: ${copyright} is missing (${name}, ${f}); run scripts/setup")
        endif()
        file(READ "${copyright}" text)
        string(STRIP "${text}" stripped)
        if(stripped STREQUAL "")
            message(FATAL_ERROR "licences: ${copyright} is empty (${name})")
        endif()
        list(APPEND sources "${source}")
        list(APPEND texts "${source} ${version}")
        set(body "${body}==== ${source} ${version} ====\n\n${text}\n")
        # Licences named by path only; a trailing full stop belongs to the sentence.
        string(REGEX MATCHALL "/usr/share/common-licenses/[A-Za-z0-9.+-]*[A-Za-z0-9+-]" refs "${text}")
        list(APPEND common ${refs})
    endforeach()
    if(common)
        list(REMOVE_DUPLICATES common)
        list(SORT common)
    endif()
    foreach(ref IN LISTS common)
        get_filename_component(licence "${ref}" NAME)
        set(path "${KORVAN_COMMON_LICENSES}/${licence}")
        if(NOT EXISTS "${path}")
            message(FATAL_ERROR "licences: ${name} refers to ${ref}, which is missing")
        endif()
        file(READ "${path}" licence_text)
        set(body "${body}\n==== ${licence} ====\n\n${licence_text}")
    endforeach()
    string(MAKE_C_IDENTIFIER "${name}" id)
    string(TOLOWER "${id}" id)
    file(WRITE "${out_dir}/${id}.txt" "${body}")
    list(JOIN texts ", " packages)
    set(entry "{\"name\": \"${name}\", \"packages\": \"${packages}\", \"file\": \"${id}.txt\"}")
    set(index ${korvan_license_index})
    list(APPEND index "${entry}")
    set(korvan_license_index "${index}" PARENT_SCOPE)
    set(korvan_license_files ${korvan_license_files} "${out_dir}/${id}.txt" PARENT_SCOPE)
endfunction()

# korvan_license_write_index(OUT_DIR): the list in display order.
function(korvan_license_write_index out_dir)
    list(JOIN korvan_license_index ",\n  " entries)
    file(WRITE "${out_dir}/index.json" "[\n  ${entries}\n]\n")
endfunction()

# The location of each linked imported target that exists.
function(korvan_license_targets out)
    set(locations)
    foreach(t IN LISTS ARGN)
        if(TARGET ${t})
            get_target_property(loc ${t} LOCATION)
            if(loc)
                list(APPEND locations "${loc}")
            endif()
        endif()
    endforeach()
    set(${out} ${locations} PARENT_SCOPE)
endfunction()
