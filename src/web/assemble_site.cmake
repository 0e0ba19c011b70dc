# Assembles a site folder:
#   cmake -DSITE=... -DSOURCE=... -DMODULE_JS=... -DFONTS=... -DFACTS=... -DFIT_MODULE=... -DICONS=... -DNODE=...
#         -DPAGE_SCRIPTS=a.js,b.js,... [-DHEAD_SCRIPTS=a.js,...] [-DPAGE_TEST_SCRIPT=...] -P assemble_site.cmake
# index.html is the page's template: the facts' sizes and the inline scripts go into its named
# placeholders (@BOARD_WIDTH@, @PAGE_SCRIPT@, ...), as configure_file fills a file.
file(REMOVE_RECURSE ${SITE})
file(MAKE_DIRECTORY ${SITE}/fonts ${SITE}/icons)

file(COPY ${SOURCE}/manifest.webmanifest DESTINATION ${SITE})
get_filename_component(module_dir ${MODULE_JS} DIRECTORY)
get_filename_component(module_name ${MODULE_JS} NAME_WE)
file(COPY_FILE ${module_dir}/${module_name}.wasm ${SITE}/quorvel.wasm)

# A script's text, to go inline: it must not close the script element it stands in.
function(read_inline_script path out)
  file(READ ${path} text)
  string(FIND "${text}" "</script" closing)
  if(NOT closing EQUAL -1)
    message(FATAL_ERROR "${path} contains </script and cannot go inline")
  endif()
  set(${out} "${text}" PARENT_SCOPE)
endfunction()

# The facts of the board (page_facts.cpp), and the board's fit with them, as the bytes of its module.
file(READ ${FACTS} facts_json)
string(STRIP "${facts_json}" facts_json)
file(READ ${FIT_MODULE} fit_bytes HEX)
# The board's first frame, recorded by running this very module under node, so that the frame the
# page paints before its module is in is the module's own; a module whose first frame could differ
# from one start to the next stops the build.
execute_process(
  COMMAND ${NODE} ${SOURCE}/record_first_frame.mjs ${MODULE_JS} ${module_dir}/${module_name}.wasm ${FACTS}
  OUTPUT_VARIABLE first_frame OUTPUT_STRIP_TRAILING_WHITESPACE COMMAND_ERROR_IS_FATAL ANY)
set(FACTS_SCRIPT "const QUORVEL_FACTS = ${facts_json};\nconst QUORVEL_FIT_MODULE = '${fit_bytes}';\n")
string(APPEND FACTS_SCRIPT "const QUORVEL_FIRST_FRAME = ${first_frame};\n")
string(JSON BOARD_WIDTH GET "${facts_json}" width)
string(JSON BOARD_HEIGHT GET "${facts_json}" height)
string(JSON HOWTO_LINE GET "${facts_json}" lines howto)
string(JSON TURN_LINE GET "${facts_json}" lines turn)

# The module's loader, which looks for its WebAssembly file under its own name.
read_inline_script(${MODULE_JS} MODULE_SCRIPT)
string(REPLACE "${module_name}.wasm" "quorvel.wasm" MODULE_SCRIPT "${MODULE_SCRIPT}")

# The drawing: the painter, the decoder of a repaint's drawing and the board's fit, whose functions
# the page and the figures' floor page call.
set(DRAWING_SCRIPT "")
foreach(script painter.js drawing.js fit.js)
  read_inline_script(${SOURCE}/${script} text)
  string(APPEND DRAWING_SCRIPT "${text}\n")
endforeach()

# The page's own script: its files, one concern each, in order in one scope, and after them a
# test site's own, which reaches into that scope.
string(REPLACE "," ";" page_scripts "${PAGE_SCRIPTS}")
set(PAGE_SCRIPT "// The page around the board: its parts, from src/web/page/, in one scope.\n'use strict';\n\n(function () {\n")
foreach(script ${page_scripts})
  read_inline_script(${SOURCE}/page/${script} text)
  string(APPEND PAGE_SCRIPT "${text}\n")
endforeach()
if(PAGE_TEST_SCRIPT)
  read_inline_script(${PAGE_TEST_SCRIPT} text)
  string(APPEND PAGE_SCRIPT "${text}\n")
endif()
string(APPEND PAGE_SCRIPT "})();\n")

# A test site's scripts of its own come before everything else the page runs.
string(REPLACE "," ";" head_scripts "${HEAD_SCRIPTS}")
set(HEAD_SCRIPT "")
foreach(script ${head_scripts})
  read_inline_script(${script} text)
  string(APPEND HEAD_SCRIPT "<script>\n${text}</script>\n")
endforeach()

# The page carries its scripts inline: one request brings everything but the WebAssembly and
# the fonts, which it asks for at once, in parallel.
file(READ ${SOURCE}/index.html template)
string(CONFIGURE "${template}" page @ONLY)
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

# Sealed as one build: its id in the page, and the service worker with every file and its digest.
set(WORKER ${SOURCE}/sw.js)
include(${SOURCE}/seal_site.cmake)
