# The page: the browser build's entry, its preloaded data and the page around it, put together in one folder that
# any static web server can serve (scripts/web).
set(MARVOLET_SITE ${CMAKE_BINARY_DIR}/site CACHE PATH "Folder the page is put together in")

add_executable(poker-marvolet src/app/main_browser.cpp)
target_link_libraries(poker-marvolet PRIVATE marvolet)
set_target_properties(poker-marvolet PROPERTIES SUFFIX .js RUNTIME_OUTPUT_DIRECTORY ${MARVOLET_SITE})
# The pictures are decoded by the browser as the data arrives (no decoder compiled in); the heap grows from the
# default 16 MB, which the decoding of the table's pictures outgrows; the sleep between frames is the browser's
# frame callback, so no thread and no asyncify. data/icons and the window icon are the desktop's, not the page's;
# the sounds come after the first picture, compressed, beside the data (below).
target_link_options(poker-marvolet PRIVATE
    -sENVIRONMENT=web
    -sALLOW_MEMORY_GROWTH=1
    -sEXIT_RUNTIME=0
    --use-preload-plugins
    "--preload-file=${PROJECT_SOURCE_DIR}/data@/data"
    "--exclude-file=*/icons"
    "--exclude-file=*/icon.png"
    "--exclude-file=*/sounds"
    "--exclude-file=*/manual.html")
set_property(TARGET poker-marvolet APPEND PROPERTY LINK_DEPENDS ${PROJECT_SOURCE_DIR}/web/index.html)

# Each sound as Ogg Opus, which every browser with WebAssembly decodes, at a fraction of the WAV's size.
find_program(OPUSENC opusenc REQUIRED)
file(GLOB web_waves ${PROJECT_SOURCE_DIR}/data/sounds/*.wav)
set(web_sounds "")
foreach(wave ${web_waves})
  get_filename_component(name ${wave} NAME_WE)
  set(opus ${MARVOLET_SITE}/data/sounds/${name}.opus)
  add_custom_command(OUTPUT ${opus}
      COMMAND ${CMAKE_COMMAND} -E make_directory ${MARVOLET_SITE}/data/sounds
      COMMAND ${OPUSENC} --quiet --bitrate 40 ${wave} ${opus}
      DEPENDS ${wave} VERBATIM)
  list(APPEND web_sounds ${opus})
endforeach()
add_custom_target(marvolet-web-sounds DEPENDS ${web_sounds})
add_dependencies(poker-marvolet marvolet-web-sounds)

# The page, its manifest and icons, the manual, then the service worker that caches them all, named by their
# contents so that a changed file brings a new cache.
set(web_icons 48x48 128x128 256x256)
set(web_copies "")
foreach(icon ${web_icons})
  list(APPEND web_copies COMMAND ${CMAKE_COMMAND} -E copy ${PROJECT_SOURCE_DIR}/data/icons/${icon}.png
       ${MARVOLET_SITE}/icons/${icon}.png)
endforeach()
add_custom_command(TARGET poker-marvolet POST_BUILD
    COMMAND ${CMAKE_COMMAND} -E make_directory ${MARVOLET_SITE}/icons
    ${web_copies}
    COMMAND ${CMAKE_COMMAND} -E copy ${PROJECT_SOURCE_DIR}/web/index.html ${MARVOLET_SITE}/index.html
    COMMAND ${CMAKE_COMMAND} -E copy ${PROJECT_SOURCE_DIR}/web/manifest.webmanifest ${MARVOLET_SITE}/
    COMMAND ${CMAKE_COMMAND} -E copy ${PROJECT_SOURCE_DIR}/data/icons/32x32.png ${MARVOLET_SITE}/icon.png
    COMMAND ${CMAKE_COMMAND} -E copy ${PROJECT_SOURCE_DIR}/data/manual.html ${MARVOLET_SITE}/manual.html
    COMMAND ${CMAKE_COMMAND} -DSITE=${MARVOLET_SITE} -DTEMPLATE=${PROJECT_SOURCE_DIR}/web/sw.js
            -P ${PROJECT_SOURCE_DIR}/web/service-worker.cmake
    VERBATIM)
set_property(TARGET poker-marvolet APPEND PROPERTY LINK_DEPENDS ${PROJECT_SOURCE_DIR}/web/sw.js
             ${PROJECT_SOURCE_DIR}/web/manifest.webmanifest)
