# Seals a site folder as one build: its id, written into index.html, and the service worker, with
# every file's name and SHA-256, written as sw.js from its template:
#   cmake -DSITE=folder -DWORKER=src/web/sw.js -P seal_site.cmake
# It can be run again on a sealed folder (the id in index.html is made again, sw.js written anew),
# so a changed folder becomes a build of its own. The id comes from every file's content with
# index.html's id left out, as the worker's check comes from what each file holds.
set(build_meta_pattern "<meta name=\"quorvel-build\" content=\"[0-9a-f]*\">")
macro(build_meta id)
  set(build_meta_tag "<meta name=\"quorvel-build\" content=\"${id}\">")
endmacro()

file(READ ${SITE}/index.html page)
string(REGEX MATCH "${build_meta_pattern}" found "${page}")
if(NOT found)
  message(FATAL_ERROR "${SITE}/index.html has no <meta name=\"quorvel-build\"> to take the build's id")
endif()
build_meta("")
string(REGEX REPLACE "${build_meta_pattern}" "${build_meta_tag}" page "${page}")
file(WRITE ${SITE}/index.html "${page}")

file(GLOB_RECURSE files RELATIVE ${SITE} ${SITE}/*)
list(REMOVE_ITEM files sw.js)
list(SORT files)
set(digests "")
foreach(file ${files})
  file(SHA256 ${SITE}/${file} digest)
  string(APPEND digests "${file} ${digest}\n")
endforeach()
string(SHA256 SITE_BUILD "${digests}")
string(SUBSTRING ${SITE_BUILD} 0 16 SITE_BUILD)

build_meta(${SITE_BUILD})
string(REGEX REPLACE "${build_meta_pattern}" "${build_meta_tag}" page "${page}")
file(WRITE ${SITE}/index.html "${page}")

set(entries "")
foreach(file ${files})
  file(SHA256 ${SITE}/${file} digest)
  list(APPEND entries "\n  \"${file}\": \"${digest}\"")
endforeach()
list(JOIN entries "," SITE_FILES)
set(SITE_FILES "{${SITE_FILES}\n}")
file(READ ${WORKER} worker)
string(CONFIGURE "${worker}" worker @ONLY)
file(WRITE ${SITE}/sw.js "${worker}")
