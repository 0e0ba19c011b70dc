# The hooks' clocks and exports, with their JS library, for the test and the figures' modules of
# the page: included by the folder of either that comes first.
set(quorvel_hooks ${PROJECT_SOURCE_DIR}/tests/web)
add_library(quorvel_page_hooks STATIC ${quorvel_hooks}/page_hooks.cpp)
target_link_libraries(quorvel_page_hooks quorvel_web_board quorvel_warnings)
em_link_js_library(quorvel_page_hooks ${quorvel_hooks}/page_hooks.js)
