// The bridge between the board's module and the page, both ways, merged into the module's loader
// as a JS library (--js-library). The module calls into the page through the functions below,
// one for each that web_board.cpp declares, each a call of the host the page gives the module as
// `quorvelPage` (src/web/page/host.js). The page calls into the module through `board`, the one
// list of the module's exports it uses (web_main.cpp).
//
// Emscripten's small runtime keeps the module's exports in its own scope, as the functions named
// with a leading underscore that the library's code reaches, and puts none on the module object
// it resolves with: so `board` is made here, as the library's own part of that scope. Its abort
// throws, as does a trap of the module: every call from the page is made through `guarded`, which
// tells the page the module has stopped before the error goes on.
mergeInto(LibraryManager.library, {
  // Made as the loader starts, before the module is instantiated; every call of the module's
  // into the page below brings it in.
  $quorvelBoard__postset: "Module['board'] = quorvelBoard();",
  $quorvelBoard__deps: ['$quorvelWriteText'],
  $quorvelBoard: function () {
    function guarded(call) {
      return function () {
        try {
          return call.apply(null, arguments);
        } catch (error) {
          Module['quorvelPage'].moduleStopped(error);
          throw error;
        }
      };
    }
    // The exports are only there once the module is instantiated: each is looked up at the call.
    return {
      // The window's creation and load event; the board then tells the page how it stands, and
      // paints its first frame, on start().
      create: guarded(function () { _quorvel_create(); }),
      start: guarded(function () { _quorvel_start(); }),
      // The whole board painted again, as after a change of the canvas's size.
      repaintAll: guarded(function () { _quorvel_repaint_all(); }),
      // The browser's system colours, each 0xRRGGBB (page/scheme.js): the board is repainted in
      // them where they changed.
      systemColours: guarded(function (c) {
        _quorvel_system_colours(c.face, c.text, c.forced ? 1 : 0, c.canvas, c.canvasText, c.highlight,
                                c.highlightText);
      }),
      // A pointer at a point of the board in logical pixels: pressed (by a finger or pen when
      // `touch`, at the event's timeStamp), released, or taken by a pinch or a scroll.
      pointerDown: guarded(function (x, y, touch, timeMs) { _quorvel_pointer_down(x, y, touch ? 1 : 0, timeMs); }),
      pointerUp: guarded(function (x, y) { _quorvel_pointer_up(x, y); }),
      pointerCancel: guarded(function () { _quorvel_pointer_cancel(); }),
      // A button pressed, by its number in the facts' buttons.
      press: guarded(function (which) { _quorvel_press(which); }),
      // A key on the board by its KeyboardEvent.key name: whether it was the board's.
      key: guarded(function (name) {
        var length = quorvelWriteText(name);
        return length >= 0 && _quorvel_key(length) !== 0;
      }),
      // P or the Pause key, anywhere on the page: whether it was the board's (a level played or
      // paused); and the page went out of the player's sight, which pauses a level played.
      pauseKey: guarded(function () { return _quorvel_pause_key() !== 0; }),
      playerAway: guarded(function () { _quorvel_player_away(); }),
      // The board's tool bar took the keyboard, or lost it.
      boardKeyboard: guarded(function (has) { _quorvel_board_keyboard(has ? 1 : 0); }),
      // The countdown's timer, armed by the host's armCountdown, fired.
      countdownFired: guarded(function () { _quorvel_countdown_fired(); }),
      // What a screen reader reads of a part now, whether it is in view, and the part of the cell
      // under the keyboard's cursor.
      partName: guarded(function (part) { return UTF8ToString(_quorvel_part_name(part)); }),
      partShown: guarded(function (part) { return _quorvel_part_shown(part) !== 0; }),
      cursorPart: guarded(function () { return _quorvel_cursor_part(); }),
    };
  },

  // Writes `text` into the module's text room for the call that reads it there: its length in
  // bytes, or -1 where it does not fit. The room lies in the module's memory, which never grows.
  $quorvelWriteText: function (text) {
    if (!quorvelWriteText.room) {
      var room = _quorvel_text_room();
      quorvelWriteText.room = HEAPU8.subarray(room, room + _quorvel_text_room_size());
      quorvelWriteText.encoder = new TextEncoder();
    }
    var written = quorvelWriteText.encoder.encodeInto(text, quorvelWriteText.room);
    return written.read < text.length ? -1 : written.written;
  },

  quorvel_page_show_button__deps: ['$quorvelBoard'],
  quorvel_page_show_button: function (which, visible) { Module['quorvelPage'].showButton(which, visible !== 0); },
  quorvel_page_focus_button: function (which) { Module['quorvelPage'].focusButton(which); },
  quorvel_page_focus_board: function () { Module['quorvelPage'].focusBoard(); },
  quorvel_page_arm_countdown: function (delayMs) { Module['quorvelPage'].armCountdown(delayMs); },
  quorvel_page_disarm_countdown: function () { Module['quorvelPage'].disarmCountdown(); },
  quorvel_page_clock_running: function (running) { Module['quorvelPage'].clockRunning(running !== 0); },
  quorvel_page_focus_cell: function (part, name, length) {
    Module['quorvelPage'].focusCell(part, UTF8ToString(name, length));
  },
  quorvel_page_speak: function (text, length) { Module['quorvelPage'].speak(UTF8ToString(text, length)); },
  quorvel_page_part_shown: function (part, shown) { Module['quorvelPage'].partShown(part, shown !== 0); },
  quorvel_page_part_renamed: function (part, name, length) {
    Module['quorvelPage'].partRenamed(part, UTF8ToString(name, length));
  },
  // A repaint's drawing, as page_drawing.hpp lays it out: the damaged regions, the records and
  // the captions' texts, for the painter's decoder (quorvelPaintDrawing, drawing.js). The texts
  // hold NULs, which UTF8ToString stops at.
  $quorvelUtf8: 'new TextDecoder()',
  quorvel_paint__deps: ['$quorvelUtf8'],
  quorvel_paint: function (rects, rectCount, drawing, drawingLength, texts, textBytes) {
    Module['quorvelPage'].paint(HEAPF64.subarray(rects >> 3, (rects >> 3) + 4 * rectCount),
                                HEAPF64.subarray(drawing >> 3, (drawing >> 3) + drawingLength),
                                quorvelUtf8.decode(HEAPU8.subarray(texts, texts + textBytes)));
  },
});
