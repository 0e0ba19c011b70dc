# Assembles a site folder: cmake -DSITE=... -DSOURCE=... -DMODULE_JS=... -DFONTS=... -DFACTS=... -DFIT_MODULE=...
# -DICONS=... [-DHEAD_SCRIPT=...] -P
file(REMOVE_RECURSE ${SITE})
file(MAKE_DIRECTORY ${SITE}/fonts ${SITE}/icons)

file(COPY ${SOURCE}/manifest.webmanifest DESTINATION ${SITE})
get_filename_component(module_dir ${MODULE_JS} DIRECTORY)
get_filename_component(module_name ${MODULE_JS} NAME_WE)
file(COPY_FILE ${module_dir}/${module_name}.wasm ${SITE}/quorvel.wasm)
# The module looks for its WebAssembly file under its own name.
file(READ ${MODULE_JS} module_text)
string(REPLACE "${module_name}.wasm" "quorvel.wasm" module_text "${module_text}")

# The page carries its scripts inline: one request brings everything but the WebAssembly and
# the fonts, which it asks for at once, in parallel.
file(READ ${SOURCE}/index.html page)
file(READ ${SOURCE}/painter.js painter_text)
file(READ ${SOURCE}/page.js page_text)
file(READ ${FACTS} facts_text)
# The board's fit goes with the facts, as the bytes of its module.
file(READ ${FIT_MODULE} fit_bytes HEX)
string(APPEND facts_text "const QUORVEL_FIT_MODULE = '${fit_bytes}';\n")
foreach(script module painter page facts)
  string(FIND "${${script}_text}" "</script" closing)
  if(NOT closing EQUAL -1)
    message(FATAL_ERROR "${script}'s script contains </script and cannot go inline")
  endif()
endforeach()
string(REPLACE "<script src=\"quorvel.js\"></script>" "<script>\n${module_text}</script>" page "${page}")
string(REPLACE "<script src=\"facts.js\"></script>" "<script>\n${facts_text}</script>" page "${page}")
string(REPLACE "<script src=\"painter.js\"></script>" "<script>\n${painter_text}</script>" page "${page}")
string(REPLACE "<script src=\"page.js\"></script>" "<script>\n${page_text}</script>" page "${page}")
# A script of the test site's own comes before everything else the page runs.
if(HEAD_SCRIPT)
  file(READ ${HEAD_SCRIPT} head_text)
  string(FIND "${head_text}" "</script" closing)
  if(NOT closing EQUAL -1)
    message(FATAL_ERROR "${HEAD_SCRIPT} contains </script and cannot go inline")
  endif()
  string(REPLACE "<meta charset=\"utf-8\">" "<meta charset=\"utf-8\">\n<script>\n${head_text}</script>" page "${page}")
endif()
file(WRITE ${SITE}/index.html "${page}")

foreach(font LiberationSans-Regular LiberationSans-Bold Roboto-BlackItalic)
  file(COPY ${FONTS}/${font}.woff2 DESTINATION ${SITE}/fonts)
endforeach()
file(COPY_FILE /usr/share/doc/fonts-liberation2/copyright ${SITE}/fonts/LiberationSans-LICENSE.txt)
# Debian's record of Roboto's copyright refers to the Apache licence, which goes with it in full.
file(READ /usr/share/doc/fonts-roboto-unhinted/copyright roboto_copyright)
file(READ /usr/share/common-licenses/Apache-2.0 apache_licence)
file(WRITE ${SITE}/fonts/Roboto-LICENSE.txt "${roboto_copyright}\n${apache_licence}")
foreach(icon quorvel-16.png quorvel-32.png quorvel-64.png quorvel-128.png quorvel-256.png quorvel-192.png
             quorvel-512.png quorvel-maskable-512.png quorvel-180.png io.github.quorvel.Quorvel.svg)
  file(COPY ${ICONS}/${icon} DESTINATION ${SITE}/icons)
endforeach()

# The service worker caches every file of the site, under a version that changes with any of them.
file(GLOB_RECURSE files RELATIVE ${SITE} ${SITE}/*)
list(SORT files)
set(digests "")
set(listed "'./'")
foreach(file ${files})
  file(SHA256 ${SITE}/${file} digest)
  string(APPEND digests "${file} ${digest}\n")
  string(APPEND listed ", '${file}'")
endforeach()
file(READ ${SOURCE}/sw.js worker)
string(SHA256 version "${digests}")
string(SUBSTRING ${version} 0 16 version)
string(REPLACE "@SITE_VERSION@" "${version}" worker "${worker}")
string(REPLACE "@SITE_FILES@" "${listed}" worker "${worker}")
file(WRITE ${SITE}/sw.js "${worker}")
