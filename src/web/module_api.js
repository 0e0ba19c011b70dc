// The module's side of the page, inside its loader. Emscripten's small runtime keeps the module's
// exports in its own scope and throws on an abort without a word; the page calls the exports as
// module._name, hears of an abort through onAbort, and hands the module a text through its room.

var textRoom = null;  // the module's text room, in its memory, which never grows
var textEncoder = new TextEncoder();

// Runs once the module is instantiated; this definition, coming after the runtime's own, is the
// one the runtime calls.
function ready() {
  for (var name in asm) Module['_' + name] = asm[name];
  var room = asm['quorvel_text_room']();
  textRoom = HEAPU8.subarray(room, room + asm['quorvel_text_room_size']());
  readyPromiseResolve(Module);
}

abort = function (what) {
  if (Module['onAbort']) Module['onAbort'](what);
  throw what;
};

// Writes `text` into the module's text room for the call that reads it there: its length in
// bytes, or -1 where it does not fit.
Module['writeText'] = function (text) {
  var result = textEncoder.encodeInto(text, textRoom);
  return result.read < text.length ? -1 : result.written;
};
