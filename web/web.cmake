# The page: the browser build's entry, its preloaded data and the page around it, put together in one folder that
# any static web server can serve (scripts/web).
set(MARVOLET_SITE ${CMAKE_BINARY_DIR}/site CACHE PATH "Folder the page is put together in")

add_executable(poker-marvolet src/app/main_browser.cpp)
target_link_libraries(poker-marvolet PRIVATE marvolet)
set_target_properties(poker-marvolet PROPERTIES SUFFIX .js RUNTIME_OUTPUT_DIRECTORY ${MARVOLET_SITE})
# The pictures are decoded by the browser as the data arrives (no decoder compiled in); the heap grows from the
# default 16 MB, which the decoding of the table's pictures outgrows; the sleep between frames is the browser's
# frame callback, so no thread and no asyncify. data/icons and the window icon are the desktop's, not the page's.
target_link_options(poker-marvolet PRIVATE
    -sENVIRONMENT=web
    -sALLOW_MEMORY_GROWTH=1
    -sEXIT_RUNTIME=0
    --use-preload-plugins
    "--preload-file=${PROJECT_SOURCE_DIR}/data@/data"
    "--exclude-file=*/icons"
    "--exclude-file=*/icon.png")
set_property(TARGET poker-marvolet APPEND PROPERTY LINK_DEPENDS ${PROJECT_SOURCE_DIR}/web/index.html)
add_custom_command(TARGET poker-marvolet POST_BUILD
    COMMAND ${CMAKE_COMMAND} -E copy ${PROJECT_SOURCE_DIR}/web/index.html ${MARVOLET_SITE}/index.html
    COMMAND ${CMAKE_COMMAND} -E copy ${PROJECT_SOURCE_DIR}/data/icons/32x32.png ${MARVOLET_SITE}/icon.png
    COMMAND ${CMAKE_COMMAND} -E copy ${PROJECT_SOURCE_DIR}/data/manual.html ${MARVOLET_SITE}/manual.html)
