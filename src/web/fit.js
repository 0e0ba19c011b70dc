// The board's fit on the page, by the window's own rule: its module of a few hundred bytes
// (fit_module.cpp), whose bytes the build writes into the page, is compiled at once, so the board
// is fitted before the game's module has come. The game's page and the figures' floor page both
// fit with it.

let quorvelFit = null;

// Lays the board out for the viewport: its scale, the turn-sideways line where a portrait screen
// leaves it small, and its place in the middle of the room that the lines above and below it
// leave, less a margin, on whole device pixels. The board's element keeps its logical size as its
// layout; only its transform changes. All of it comes from the viewport's size and the fixed
// heights of the lines (`lines`, the facts'), never from the page's layout, so fitting forces no
// layout before the frame that shows it. Returns the board's scale.
function quorvelFitBoard({ stage, turnLine, board }, lines) {
  if (quorvelFit === null) {
    const hex = QUORVEL_FIT_MODULE;
    const bytes = new Uint8Array(hex.length / 2);
    for (let i = 0; i < bytes.length; ++i) bytes[i] = parseInt(hex.substr(2 * i, 2), 16);
    quorvelFit = new WebAssembly.Instance(new WebAssembly.Module(bytes), {}).exports;
  }
  const roomBelow = (line, width, height) =>
    [lines.margin, line + lines.margin, width - 2 * lines.margin, height - line - 2 * lines.margin];
  const pixelRatio = window.devicePixelRatio || 1;
  const width = window.innerWidth;
  const room = Math.max(0, window.innerHeight - lines.howto);
  const portrait = room > width && quorvelFit.quorvel_fit_scale(...roomBelow(0, width, room), pixelRatio) < 0.5;
  if (turnLine.hidden === portrait) turnLine.hidden = !portrait;
  const line = portrait ? lines.turn : 0;
  const place = roomBelow(line, width, room);
  const scale = quorvelFit.quorvel_fit_scale(...place, pixelRatio);
  const left = quorvelFit.quorvel_fit_left(...place, pixelRatio);
  const top = quorvelFit.quorvel_fit_top(...place, pixelRatio);
  stage.style.height = room + 'px';
  if (portrait) turnLine.style.top = Math.max(0, top - line) + 'px';
  board.style.transform = `translate(${left}px, ${top}px) scale(${scale})`;
  return scale;
}
