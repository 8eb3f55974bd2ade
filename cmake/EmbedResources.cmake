# embed_resources(<library> <type> <id> <file> [<type> <id> <file> ...])
#
# Makes a library that holds the files' bytes for `FindResource`. A file may be the output of a custom command of the
# calling folder; a relative path starts from that folder.
function(embed_resources library)
    set(entries ${ARGN})
    while(entries)
        list(POP_FRONT entries type id file)
        cmake_path(ABSOLUTE_PATH file)
        set(bytes ${CMAKE_CURRENT_BINARY_DIR}/${type}${id}.inc)
        add_custom_command(
            OUTPUT ${bytes}
            COMMAND ${CMAKE_COMMAND} -Dinput=${file} -Doutput=${bytes} -P ${CMAKE_CURRENT_FUNCTION_LIST_DIR}/WriteBytes.cmake
            DEPENDS ${file} ${CMAKE_CURRENT_FUNCTION_LIST_DIR}/WriteBytes.cmake
            VERBATIM)
        list(APPEND included ${bytes})
        string(APPEND arrays "constexpr char k${type}${id}[] = {\n#include \"${type}${id}.inc\"\n};\n")
        string(APPEND rows "    {\"${type}\", ${id}, {k${type}${id}, sizeof k${type}${id}}},\n")
    endwhile()

    configure_file(${CMAKE_CURRENT_FUNCTION_LIST_DIR}/ResourceTable.cpp.in ResourceTable.cpp @ONLY)
    add_library(${library} STATIC ${CMAKE_CURRENT_BINARY_DIR}/ResourceTable.cpp ${included})
    target_include_directories(${library} PRIVATE ${PROJECT_SOURCE_DIR}/src)
endfunction()
