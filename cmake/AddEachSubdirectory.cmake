# Adds every sub-folder of the calling folder that has its own CMakeLists.txt,
# so a new tool or benchmark needs no edit of a shared list.
function(orvanta_add_each_subdirectory)
    file(GLOB children LIST_DIRECTORIES true "${CMAKE_CURRENT_SOURCE_DIR}/*")
    foreach(dir IN LISTS children)
        if(IS_DIRECTORY "${dir}" AND EXISTS "${dir}/CMakeLists.txt")
            add_subdirectory("${dir}")
        endif()
    endforeach()
endfunction()
