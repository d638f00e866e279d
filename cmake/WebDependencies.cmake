# The browser build's libraries, under the names the native build finds them by, so the rest of
# CMakeLists.txt reads the same for both. EMBLEMIX_WEB_PREFIX is the prefix of scripts/web-deps.
set(EMBLEMIX_WEB_PREFIX "" CACHE PATH "The static libraries built for the browser (scripts/web-deps)")
if(NOT EMBLEMIX_WEB_PREFIX)
  message(FATAL_ERROR "The browser build needs -DEMBLEMIX_WEB_PREFIX=<prefix of scripts/web-deps>; scripts/web passes it")
endif()
set(ENV{PKG_CONFIG_LIBDIR} "${EMBLEMIX_WEB_PREFIX}/lib/pkgconfig")
set(ENV{PKG_CONFIG_PATH} "")
# emscripten's toolchain searches its own sysroot only, so pkg-config's libraries go by -l: say where.
link_directories(${EMBLEMIX_WEB_PREFIX}/lib)

# Threads everywhere (the background work); exceptions (the command line parser throws); tail
# calls, which the routines' hand-over from one coroutine to the next compiles to.
add_compile_options(-pthread -fexceptions -mtail-call -Wno-deprecated-experimental-coroutine)
add_link_options(-pthread -fexceptions -mtail-call -Wno-pthreads-mem-growth)

pkg_check_modules(SDL2 REQUIRED IMPORTED_TARGET sdl2)
pkg_check_modules(SDL2_IMAGE REQUIRED IMPORTED_TARGET SDL2_image)
pkg_check_modules(SDL2_TTF REQUIRED IMPORTED_TARGET SDL2_ttf)
pkg_check_modules(SNDFILE REQUIRED IMPORTED_TARGET sndfile)
pkg_check_modules(SQLITE REQUIRED IMPORTED_TARGET sqlite3)

function(emblemix_web_interface name)
  add_library(${name} INTERFACE IMPORTED)
  set_target_properties(${name} PROPERTIES INTERFACE_INCLUDE_DIRECTORIES "${EMBLEMIX_WEB_PREFIX}/include" ${ARGN})
endfunction()
emblemix_web_interface(SQLite::SQLite3 INTERFACE_LINK_LIBRARIES PkgConfig::SQLITE)
emblemix_web_interface(nlohmann_json::nlohmann_json)
emblemix_web_interface(glm::glm)
emblemix_web_interface(CLI11::CLI11)
emblemix_web_interface(Threads::Threads)
emblemix_web_interface(PkgConfig::FONTCONFIG)
emblemix_web_interface(PkgConfig::OPENAL INTERFACE_LINK_LIBRARIES openal)

# The game for the page (emblemix.html, .js, .wasm, .data) and for node (emblemix-node.js, the
# autoplay on the real file system, to compare with the native game's lines).
function(emblemix_web_targets)
  set(common -sPTHREAD_POOL_SIZE=8 -sALLOW_MEMORY_GROWTH=1 -sINITIAL_MEMORY=64MB -sTOTAL_STACK=4MB
      -sEXPORTED_FUNCTIONS=_main,_htons,_ntohs -sFETCH=1)
  # The page calls the game for the back button and the browser test (emblemix_probe).
  target_link_options(emblemix PRIVATE -sEXPORTED_RUNTIME_METHODS=ccall)
  target_link_options(emblemix PRIVATE ${common} -lidbfs.js -sMINIFY_HTML=0
    --shell-file ${CMAKE_SOURCE_DIR}/web/shell.html
    "SHELL:--preload-file ${EMBLEMIX_WEB_ASSETS}@/assets"
    "SHELL:--preload-file ${EMBLEMIX_WEB_FONTS}@/fonts")
  set_target_properties(emblemix PROPERTIES SUFFIX ".html")
  set_property(TARGET emblemix APPEND PROPERTY LINK_DEPENDS ${CMAKE_SOURCE_DIR}/web/shell.html)
  file(GLOB app_sources CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/src/app/*.cpp)
  add_executable(emblemix_node ${app_sources})
  target_link_libraries(emblemix_node PRIVATE emblemix_game CLI11::CLI11)
  target_compile_definitions(emblemix_node PRIVATE EMBLEMIX_DEFAULT_ASSETS="${EMBLEMIX_WEB_ASSETS}")
  # Its threads would keep node running after main returns: leaving main ends the process.
  target_link_options(emblemix_node PRIVATE ${common} -sNODERAWFS=1 -sENVIRONMENT=node,worker -sEXIT_RUNTIME=1)
  set_target_properties(emblemix_node PROPERTIES OUTPUT_NAME emblemix-node SUFFIX ".js")
endfunction()
set(EMBLEMIX_WEB_ASSETS "" CACHE PATH "The generated assets a native build drew (scripts/web passes them)")
set(EMBLEMIX_WEB_FONTS "" CACHE PATH "A folder with DejaVuSans.ttf and DejaVuSans-Bold.ttf")
