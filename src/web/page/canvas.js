// The board's canvas at the fitted scale (fit.js): one pixel per device pixel, a painter for it,
// and the whole board painted again where a new viewport, pixel ratio or pinch zoom changes its
// size.

let canvas = document.getElementById('board');  // the one shown (see sizeCanvas)
let painter = null;
let boardScale = 1;

// The board laid out for the viewport by the window's own rule, beside a scroll bar this wide,
// inside the safe area.
function fitBoard(scrollBar = 0) {
  boardScale = quorvelFitBoard({ stage, turnLine, board: root, howto }, FACTS.lines, scrollBar, safeInsets());
}

// The safe area's insets (top, right, bottom, left) in CSS pixels, which index.html's style
// resolves on the root as custom properties: a style's computed value, which needs no layout.
function safeInsets() {
  const style = getComputedStyle(document.documentElement);
  return ['top', 'right', 'bottom', 'left'].map((side) => parseFloat(style.getPropertyValue(`--safe-${side}`)) || 0);
}

// The canvas's pixels per logical pixel of the board: the device's at the fitted scale, times
// the pinch zoom, where the player zoomed in, so that the zoomed view still has a canvas pixel
// per device pixel. A zoomed backing store stops at the largest canvas the engine allows: WebKit
// keeps a canvas to 16 Mpx, and beyond 32 Mpx (128 MB) a phone runs short of memory first.
const LARGEST_CANVAS_PIXELS = typeof GestureEvent === 'undefined' ? 2 ** 25 : 2 ** 24;
const LARGEST_CANVAS_SIDE = 16384;
function backingRatio() {
  const ratio = boardScale * (window.devicePixelRatio || 1);
  const zoom = window.visualViewport ? window.visualViewport.scale : 1;
  if (!(zoom > 1)) return ratio;
  const largest = Math.min(LARGEST_CANVAS_SIDE / FACTS.width,
                           Math.sqrt(LARGEST_CANVAS_PIXELS / (FACTS.width * FACTS.height)));
  return Math.max(ratio, Math.min(ratio * zoom, largest));
}

// The canvas holds one pixel per device pixel at the board's fitted scale. A canvas given a new
// size makes its drawing buffer anew on its next paint, which takes three times as long as the
// paint itself at a phone's ratio: so a second canvas keeps the other size, and a phone turned
// back and forth shows the one that has the size already. Whichever shows is #board. A canvas
// sized for a pinch zoom gives its memory back (0 x 0) once another one shows.
const canvases = [canvas];
let zoomedCanvas = null;
function sizeCanvas() {
  const ratio = backingRatio();
  const width = Math.round(FACTS.width * ratio), height = Math.round(FACTS.height * ratio);
  let next = canvases.find((c) => c.width === width && c.height === height);
  if (next === undefined && canvases.length === 1 && module) {
    const other = canvas.cloneNode(false);
    other.removeAttribute('id');
    other.hidden = true;
    canvas.after(other);
    canvases.push(other);
  }
  if (next === undefined) next = canvases.find((c) => c !== canvas) || canvas;
  if (next !== canvas) {
    canvas.removeAttribute('id');
    canvas.hidden = true;
    if (canvas === zoomedCanvas) canvas.width = canvas.height = 0;
    next.id = 'board';
    next.hidden = false;
    canvas = next;
  }
  if (canvas.width !== width) canvas.width = width;
  if (canvas.height !== height) canvas.height = height;
  zoomedCanvas = ratio > boardScale * (window.devicePixelRatio || 1) ? canvas : null;
  matchCanvasToDevicePixels(ratio);
  painter = painterAt(ratio);
}

// A painter keeps what it worked out for its ratio (the fonts' faces, the slanted lines' runs);
// a phone turned back and forth goes between two ratios, and finds each one's painter again.
const painters = new Map();
function painterAt(ratio) {
  const key = `${ratio} ${canvases.indexOf(canvas)}`;
  let kept = painters.get(key);
  if (kept === undefined) {
    if (painters.size >= 4) painters.clear();
    kept = createCanvasPainter(canvas, ratio, FACTS.fonts);
    painters.set(key, kept);
  }
  return kept;
}

// The canvas's CSS size is that of its backing store at the final ratio, a fraction of a pixel
// off the board's logical size at most, so that each of its pixels lands on one device pixel.
function matchCanvasToDevicePixels(ratio) {
  canvas.style.width = canvas.width / ratio + 'px';
  canvas.style.height = canvas.height / ratio + 'px';
}

// A new viewport or pixel ratio: the board fitted again and, where its canvas changes size,
// painted anew at once, so the next frame shows it whole; the game itself is not touched. The
// root's width leaves out a scroll bar where the page has one. A viewport made much smaller
// may show one only until the stage takes its new height, and one may come as the text below
// the board grows: so where the fit's new heights take the scroll bar away or bring it, the
// board is fitted again to the width that is left.
function refit() {
  const scrollBar = () => Math.max(0, window.innerWidth - document.documentElement.clientWidth);
  const before = scrollBar();
  fitBoard(before);
  const after = scrollBar();
  if (after !== before) fitBoard(after);
  resizeCanvasIfNeeded();
}

function resizeCanvasIfNeeded() {
  const ratio = backingRatio();
  if (Math.round(FACTS.width * ratio) === canvas.width && Math.round(FACTS.height * ratio) === canvas.height) return;
  sizeCanvas();
  repaintBoard();
}

// A pinch zoom leaves the layout as it is: the board is painted again at the zoomed view's device
// pixels once the fingers rest, not at every step of the gesture, whose frames the compositor
// scales from the canvas there is; a pan changes no scale and paints nothing. The repaint's own
// time is measured ("quorvel-zoom").
const ZOOM_SETTLE_MS = 120;
let zoomSettling = 0;
function followPinchZoom() {
  if (!window.visualViewport) return;
  let scale = window.visualViewport.scale;
  window.visualViewport.addEventListener('resize', () => {
    if (window.visualViewport.scale === scale) return;
    scale = window.visualViewport.scale;
    clearTimeout(zoomSettling);
    zoomSettling = setTimeout(() => {
      const start = performance.now();
      resizeCanvasIfNeeded();
      performance.measure('quorvel-zoom', { start });
    }, ZOOM_SETTLE_MS);
  });
}

// "How to play" opened makes the page longer than the viewport: its text is brought into view
// (below the board, it would open out of sight), and the board is fitted to the room the scroll
// bar leaves. Closed, the page is the board again, from its top.
function showHowtoOrBoard() {
  if (howtoSheet()) return;
  refit();
  if (howto.open) howto.scrollIntoView({ block: 'nearest' });
  else window.scrollTo(0, 0);
}
howto.addEventListener('toggle', showHowtoOrBoard);

// On a touch screen the folded "How to play" opens as a sheet over the page (index.html's style),
// which scrolls in itself: the page and the board stay as they are. Escape or its close button
// closes it, and the keyboard goes back to its "?".
const coarsePointer = window.matchMedia('(pointer: coarse)');
const howtoSheet = () => coarsePointer.matches && howto.classList.contains('folded');
function closeHowto() {
  howto.open = false;
  howto.querySelector('summary').focus();
}
howto.querySelector('.close').addEventListener('click', closeHowto);
document.addEventListener('keydown', (event) => {
  if (event.key === 'Escape' && howto.open) closeHowto();
});

function watchRatio(ratio) {
  const query = window.matchMedia(`(resolution: ${ratio}dppx)`);
  query.addEventListener('change', () => {
    refit();
    watchRatio(window.devicePixelRatio || 1);
  }, { once: true });
}

// A pointer event's place on the board, in its logical pixels.
function boardPoint(event) {
  const box = canvas.getBoundingClientRect();
  return [(event.clientX - box.left) / boardScale, (event.clientY - box.top) / boardScale];
}
