# Every source and header in and below `folder`.
function(kestrune_sources result folder)
    file(GLOB_RECURSE found CONFIGURE_DEPENDS ${folder}/*.cpp ${folder}/*.h)
    set(${result} ${found} PARENT_SCOPE)
endfunction()

# A layer is its folder, or the FOLDER named below it, built as one library. It can call only what it LINKS.
function(kestrune_layer name)
    cmake_parse_arguments(LAYER "QT" "FOLDER" "LINKS;WITHOUT" ${ARGN})
    cmake_path(APPEND CMAKE_CURRENT_SOURCE_DIR ${LAYER_FOLDER} OUTPUT_VARIABLE folder)
    kestrune_sources(sources ${folder})
    foreach(file IN LISTS LAYER_WITHOUT)
        list(REMOVE_ITEM sources ${folder}/${file})
    endforeach()
    add_library(${name} STATIC ${sources})
    target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR})
    target_link_libraries(${name} PUBLIC ${LAYER_LINKS})
    set_target_properties(${name} PROPERTIES AUTOMOC ${LAYER_QT})
    # Otherwise moc would not look at a newly found header until an old one changed.
    file(REMOVE ${CMAKE_CURRENT_BINARY_DIR}/${name}_autogen/timestamp)
endfunction()
