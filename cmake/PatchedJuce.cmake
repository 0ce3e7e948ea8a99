# Finds Debian's JUCE 7.0.5 and mends a few faults of the framework itself.
#
# The installed files are never touched: the modules and the package's CMake
# files are copied into the build tree, every cmake/juce-patches/*.patch is
# applied to the copy in name order (patch -p1 from the modules folder), and
# find_package(JUCE) loads the copy, so every target that compiles a JUCE module
# (the plug-in, the standalone program, the test hosts, the Windows cross-build)
# compiles the mended sources. Each patch file says what it mends.
#
# JUCE_DIR may name the installed package folder (tools/build-windows.sh does),
# at the first configure or any later one; otherwise the usual Debian locations
# are searched. The folder in use is cached as ORVANTA_JUCE_ORIGIN_DIR.

set(ORVANTA_JUCE_PATCH_DIR "${CMAKE_SOURCE_DIR}/cmake/juce-patches")
set(ORVANTA_JUCE_COPY_DIR "${CMAKE_BINARY_DIR}/juce-patched")
set(juce_copy_config_dir "${ORVANTA_JUCE_COPY_DIR}/cmake")

# After a configure JUCE_DIR names the copy (it is set below), perhaps given again
# since in another spelling (a trailing slash, a relative path, a symlink), which
# must not be taken for a new origin: the copy would be removed before it is
# copied from. Any other folder was given since and names the package to copy
# from. CMake passes a relative value on as typed, meant from the folder cmake
# runs in (not the source tree).
if(JUCE_DIR)
    execute_process(COMMAND pwd OUTPUT_VARIABLE run_dir OUTPUT_STRIP_TRAILING_WHITESPACE)
    get_filename_component(juce_dir_given "${JUCE_DIR}" ABSOLUTE BASE_DIR "${run_dir}")
    file(REAL_PATH "${juce_dir_given}" juce_dir_real)
    file(REAL_PATH "${juce_copy_config_dir}" juce_copy_real)
endif()
if(JUCE_DIR AND NOT juce_dir_real STREQUAL juce_copy_real)
    if(NOT EXISTS "${juce_dir_given}/JUCEConfig.cmake")
        message(FATAL_ERROR "JUCE_DIR=${JUCE_DIR} holds no JUCEConfig.cmake: set it to the CMake folder "
                            "of JUCE 7.0.5, e.g. /usr/lib/x86_64-linux-gnu/cmake/JUCE-7.0.5")
    endif()
    set(ORVANTA_JUCE_ORIGIN_DIR "${juce_dir_given}" CACHE PATH
        "The installed JUCE package the patched copy is made from" FORCE)
endif()

if(NOT ORVANTA_JUCE_ORIGIN_DIR)
    find_path(ORVANTA_JUCE_ORIGIN_DIR JUCEConfig.cmake
        PATHS /usr/lib/x86_64-linux-gnu/cmake/JUCE-7.0.5 /usr/lib/cmake/JUCE-7.0.5
        NO_DEFAULT_PATH NO_CMAKE_FIND_ROOT_PATH)
    if(NOT ORVANTA_JUCE_ORIGIN_DIR)
        message(FATAL_ERROR "JUCE 7.0.5 is missing: install Debian's juce-modules-source "
                            "(tools/install-deps.sh) or set JUCE_DIR to its CMake folder")
    endif()
endif()

file(READ "${ORVANTA_JUCE_ORIGIN_DIR}/JUCEConfig.cmake" juce_config)
if(NOT juce_config MATCHES "set\\(JUCE_MODULES_DIR \"([^\"]+)\"")
    message(FATAL_ERROR "Unexpected layout of ${ORVANTA_JUCE_ORIGIN_DIR}/JUCEConfig.cmake")
endif()
set(juce_modules_origin "${CMAKE_MATCH_1}")

file(GLOB juce_patches CONFIGURE_DEPENDS "${ORVANTA_JUCE_PATCH_DIR}/*.patch")
list(SORT juce_patches)

# The copy is remade only when the origin or a patch changes.
set(copy_recipe "${ORVANTA_JUCE_ORIGIN_DIR}|${juce_modules_origin}")
foreach(patch_file IN LISTS juce_patches)
    file(SHA256 "${patch_file}" patch_hash)
    string(APPEND copy_recipe "|${patch_file}:${patch_hash}")
endforeach()
string(SHA256 copy_recipe "${copy_recipe}")

set(copy_stamp "${ORVANTA_JUCE_COPY_DIR}/stamp")
set(copy_current "")
if(EXISTS "${copy_stamp}")
    file(READ "${copy_stamp}" copy_current)
endif()

if(NOT copy_current STREQUAL copy_recipe)
    find_program(ORVANTA_PATCH_PROGRAM patch REQUIRED)
    message(STATUS "Copying JUCE from ${ORVANTA_JUCE_ORIGIN_DIR} into ${ORVANTA_JUCE_COPY_DIR} and applying ${ORVANTA_JUCE_PATCH_DIR}")
    file(REMOVE_RECURSE "${ORVANTA_JUCE_COPY_DIR}")
    file(MAKE_DIRECTORY "${ORVANTA_JUCE_COPY_DIR}")
    file(COPY "${juce_modules_origin}" DESTINATION "${ORVANTA_JUCE_COPY_DIR}")
    file(COPY "${ORVANTA_JUCE_ORIGIN_DIR}/" DESTINATION "${ORVANTA_JUCE_COPY_DIR}/cmake")
    # The copy keeps the installed files' old times: without a fresh time, a file
    # that a removed or changed patch no longer alters would not be recompiled.
    file(GLOB_RECURSE copied_files "${ORVANTA_JUCE_COPY_DIR}/modules/*")
    file(TOUCH_NOCREATE ${copied_files})
    foreach(patch_file IN LISTS juce_patches)
        execute_process(
            COMMAND "${ORVANTA_PATCH_PROGRAM}" -p1 --batch --forward --no-backup-if-mismatch
                    -i "${patch_file}"
            WORKING_DIRECTORY "${ORVANTA_JUCE_COPY_DIR}/modules"
            RESULT_VARIABLE patch_result
            OUTPUT_VARIABLE patch_output
            ERROR_VARIABLE patch_output)
        if(NOT patch_result EQUAL 0)
            message(FATAL_ERROR "${patch_file} does not apply to ${juce_modules_origin}:\n${patch_output}")
        endif()
    endforeach()
    string(REPLACE "${juce_modules_origin}" "${ORVANTA_JUCE_COPY_DIR}/modules" juce_config "${juce_config}")
    file(WRITE "${ORVANTA_JUCE_COPY_DIR}/cmake/JUCEConfig.cmake" "${juce_config}")
    file(WRITE "${copy_stamp}" "${copy_recipe}")
endif()

set(JUCE_DIR "${juce_copy_config_dir}" CACHE PATH "The patched copy of JUCE's CMake package" FORCE)
find_package(JUCE CONFIG REQUIRED NO_DEFAULT_PATH NO_CMAKE_FIND_ROOT_PATH PATHS "${JUCE_DIR}")
