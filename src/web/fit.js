// The board's fit on the page, by the window's own rule: its module of a few hundred bytes
// (fit_module.cpp), whose bytes the build writes into the page, is compiled at once, so the board
// is fitted before the game's module has come. The game's page and the figures' floor page both
// fit with it.

let quorvelFit = null;

// A viewport shorter than this (CSS pixels) is a phone's held sideways, or a window as small.
const QUORVEL_SHORT_ROOM = 500;

// Lays the board out for the viewport: its scale, the turn-sideways line where a portrait screen
// leaves it small, and its place in the middle of the room that the lines above and below it
// leave, less a margin, on whole device pixels. The board's element keeps its logical size as its
// layout; only its transform changes. All of it comes from the viewport's size and the fixed
// heights of the lines (`lines`, the facts'), never from the page's layout, so fitting forces no
// layout before the frame that shows it. `scrollBar` is the width a scroll bar takes from the
// viewport, where the page has one. Returns the board's scale.
//
// Browser zoom multiplies the pixel ratio and divides the viewport by the same factor, so
// whatever the page keeps in CSS pixels grows on screen and takes that room from the board. So
// at ratios above 1 the margin is counted in device pixels, and where the "How to play" line
// below the board would take room from it and leave the board below its own size, the line
// folds into a button in the page's corner (`howto` gets the class "folded"): zoomed in, the
// board is never smaller on screen than at 100 %, while the page's own text grows. A HiDPI
// screen at 100 % shows the board above its own size with the line, and keeps it.
//
// A short room (a phone held sideways) gives the board its whole height: the line folds wherever
// it would take room, at any ratio, and no margin is kept above and below, so the screen's height
// alone sets the scale. `insets` are the safe area's (top, right, bottom, left) where a notch or
// a status bar covers the viewport's edges: the board stays inside them.
function quorvelFitBoard({ stage, turnLine, board, howto }, lines, scrollBar = 0, insets = [0, 0, 0, 0]) {
  if (quorvelFit === null) {
    const hex = QUORVEL_FIT_MODULE;
    const bytes = new Uint8Array(hex.length / 2);
    for (let i = 0; i < bytes.length; ++i) bytes[i] = parseInt(hex.substr(2 * i, 2), 16);
    quorvelFit = new WebAssembly.Instance(new WebAssembly.Module(bytes), {}).exports;
  }
  const pixelRatio = window.devicePixelRatio || 1;
  const [viewWidth, viewHeight] = quorvelViewport(pixelRatio);
  const [insetTop, insetRight, insetBottom, insetLeft] = insets;
  const width = viewWidth - scrollBar - insetLeft - insetRight;
  const short = viewHeight < QUORVEL_SHORT_ROOM;
  const margin = lines.margin / Math.max(1, pixelRatio);
  const marginY = short ? 0 : margin;
  const roomBelow = (line, height) =>
    [insetLeft + margin, insetTop + line + marginY, width - 2 * margin, height - line - 2 * marginY];
  const scaleIn = (height) => quorvelFit.quorvel_fit_scale(...roomBelow(0, Math.max(0, height)), pixelRatio);
  const safeHeight = viewHeight - insetTop - insetBottom;
  const folded = quorvelFoldsHowto(scaleIn, safeHeight, lines.howto, short, pixelRatio);
  if (howto && howto.classList.contains('folded') !== folded) howto.classList.toggle('folded', folded);
  const room = folded ? safeHeight : Math.max(0, safeHeight - lines.howto);
  const portrait = room > width && scaleIn(room) < 0.5;
  if (turnLine.hidden === portrait) turnLine.hidden = !portrait;
  const line = portrait ? lines.turn : 0;
  const place = roomBelow(line, room);
  const scale = quorvelFit.quorvel_fit_scale(...place, pixelRatio);
  const left = quorvelFit.quorvel_fit_left(...place, pixelRatio);
  const top = quorvelFit.quorvel_fit_top(...place, pixelRatio);
  stage.style.height = insetTop + room + 'px';
  if (portrait) turnLine.style.top = Math.max(0, top - line) + 'px';
  board.style.transform = `translate(${left}px, ${top}px) scale(${scale})`;
  return scale;
}

// Whether the "How to play" line folds, as quorvelFitBoard says: where it takes room from the
// board, in a short room, and at ratios above 1 where it leaves the board below its own size.
// `scaleIn` is the board's scale in a room this high.
function quorvelFoldsHowto(scaleIn, height, line, short, pixelRatio) {
  const withLine = scaleIn(height - line);
  return withLine < scaleIn(height) && (short || (pixelRatio > 1 && withLine < 1));
}

// The viewport's size in CSS pixels. innerWidth and innerHeight are whole CSS pixels cut from a
// viewport of whole device pixels, so zoomed to 150 % or 300 % they fall short of it by up to a
// CSS pixel, which would come off the board on screen. Of the whole numbers of device pixels
// within a CSS pixel of them, the viewport is the largest that a media query finds it holds;
// media queries read the viewport's size without a layout.
function quorvelViewport(pixelRatio) {
  const exact = (css, feature) => {
    if (pixelRatio === 1) return css;
    for (let device = Math.ceil((css + 1) * pixelRatio) - 1; device > (css - 1) * pixelRatio; --device) {
      if (window.matchMedia(`(min-${feature}: ${(device - 0.5) / pixelRatio}px)`).matches) return device / pixelRatio;
    }
    return css;
  };
  return [exact(window.innerWidth, 'width'), exact(window.innerHeight, 'height')];
}
