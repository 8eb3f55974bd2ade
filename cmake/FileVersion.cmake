# Stamps a program or a module with the project's version, for `platform::ReadFileVersion`.
function(add_file_version target)
    configure_file(${CMAKE_CURRENT_FUNCTION_LIST_DIR}/FileVersion.cpp.in ${target}Version.cpp @ONLY)
    target_sources(${target} PRIVATE ${CMAKE_CURRENT_BINARY_DIR}/${target}Version.cpp)
endfunction()
