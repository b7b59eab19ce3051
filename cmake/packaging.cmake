# `cmake --install`, and the Debian package that the target `package` builds.

# Extensions and the guide are looked for beside the program file, so it gets a folder of its own.
set(program_folder lib/kestrune)
install(TARGETS kestrune RUNTIME DESTINATION ${program_folder})
install(FILES docs/help.html DESTINATION ${program_folder})

file(MAKE_DIRECTORY ${PROJECT_BINARY_DIR}/packaging)
file(CREATE_LINK ../${program_folder}/kestrune ${PROJECT_BINARY_DIR}/packaging/kestrune SYMBOLIC)
install(FILES ${PROJECT_BINARY_DIR}/packaging/kestrune DESTINATION bin)

install(FILES include/kestrune/extension.h DESTINATION include/kestrune)
install(FILES resources/kestrune.desktop DESTINATION share/applications)
install(FILES resources/icons/kestrune.svg DESTINATION share/icons/hicolor/scalable/apps)

# The packages under one heading of scripts/packages.txt, up to the next empty line.
function(kestrune_packages result heading)
    set(list_file ${PROJECT_SOURCE_DIR}/scripts/packages.txt)
    set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${list_file})
    file(READ ${list_file} text)
    if(NOT text MATCHES "\n# ${heading}\n(([^\n]+\n)+)")
        message(FATAL_ERROR "${list_file} has no packages under \"# ${heading}\"")
    endif()
    string(REGEX REPLACE "#[^\n]*" "" section "${CMAKE_MATCH_1}")
    string(REGEX MATCHALL "[^ \n]+" packages "${section}")
    set(${result} ${packages} PARENT_SCOPE)
endfunction()

# The libraries that the program links are found in the program itself; these are what it loads or starts later.
kestrune_packages(for_running "Running")
kestrune_packages(for_command_tool "The programs behind the command tool")
string(JOIN ", " CPACK_DEBIAN_PACKAGE_DEPENDS ${for_running} ${for_command_tool})
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME kestrune)
set(CPACK_PACKAGE_CONTACT "The Kestrune developers")
set(CPACK_PACKAGE_DESCRIPTION "Two ports, each a TCP client, a TCP server or a UDP endpoint, send what you
compose in a hex editor, and one log shows every byte. A port can also answer
by itself, through a Lua script or through an extension. The user interface
is Japanese.")
set(CPACK_DEBIAN_PACKAGE_SECTION net)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_STRIP_FILES ON)
set(CPACK_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS
    OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
include(CPack)
