# Settings of the Emscripten build, included before the source folders.

# Emscripten's em_link_js_library relinks a module when its JS library changes through a C file of
# its own, which needs the language.
enable_language(C)

# The sysroot hides /usr/include, so the header-only PCG engine gets a folder of its own.
file(GLOB quorvel_pcg_headers /usr/include/pcg_*.hpp)
if(NOT quorvel_pcg_headers)
  message(FATAL_ERROR "The PCG headers (libpcg-cpp-dev) are missing from /usr/include")
endif()
file(COPY ${quorvel_pcg_headers} DESTINATION ${CMAKE_BINARY_DIR}/pcg-include)
include_directories(SYSTEM ${CMAKE_BINARY_DIR}/pcg-include)

# So does the header-only nlohmann JSON library quorvel-sim writes its report with; its CMake
# package lies outside the sysroot too, so the target is made here over a copy of the headers.
if(NOT IS_DIRECTORY /usr/include/nlohmann)
  message(FATAL_ERROR "The nlohmann JSON headers (nlohmann-json3-dev) are missing from /usr/include")
endif()
file(COPY /usr/include/nlohmann DESTINATION ${CMAKE_BINARY_DIR}/json-include)
add_library(nlohmann_json::nlohmann_json INTERFACE IMPORTED)
target_include_directories(nlohmann_json::nlohmann_json SYSTEM INTERFACE ${CMAKE_BINARY_DIR}/json-include)

# Debian's emscripten 3.1.6 works from its prebuilt system libraries: no option here may need a
# port. The module is small and never grows; the rules need little stack.
set(quorvel_wasm_link_options
  -sINITIAL_MEMORY=16777216 -sTOTAL_STACK=262144 -sALLOW_MEMORY_GROWTH=0)
# quorvel-sim and the tools run under node with these too.
add_link_options(${quorvel_wasm_link_options})
