// The page's elements the script works with, and what it knows of the board before its module is
// in: the facts the build wrote into the page from the board's own tables (page_facts.cpp).
const FACTS = QUORVEL_FACTS;
const root = document.getElementById('quorvel');
const stage = document.getElementById('stage');
const turnLine = document.getElementById('turn');
const howto = document.getElementById('howto');
// The board for screen readers: a tool bar of the playable cells (reader.js), inside the tool bar
// of the board's buttons and the board (buttons.js).
const toolbar = document.getElementById('cells');
const controls = document.getElementById('controls');
const status = document.getElementById('status');
const announcer = document.getElementById('announcer');

let module = null;  // the board's module, once it is created
