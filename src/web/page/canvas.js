// The board's canvas at the fitted scale (fit.js): one pixel per device pixel, a painter for it,
// and the whole board painted again where a new viewport or pixel ratio changes its size.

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

// The canvas holds one pixel per device pixel at the board's fitted scale. A canvas given a new
// size makes its drawing buffer anew on its next paint, which takes three times as long as the
// paint itself at a phone's ratio: so a second canvas keeps the other size, and a phone turned
// back and forth shows the one that has the size already. Whichever shows is #board.
const canvases = [canvas];
function sizeCanvas() {
  const ratio = boardScale * (window.devicePixelRatio || 1);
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
    next.id = 'board';
    next.hidden = false;
    canvas = next;
  }
  if (canvas.width !== width) canvas.width = width;
  if (canvas.height !== height) canvas.height = height;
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
// root's width leaves out a scroll bar where the page has one.
function refit() {
  const before = [canvas.width, canvas.height];
  fitBoard(Math.max(0, window.innerWidth - document.documentElement.clientWidth));
  const ratio = boardScale * (window.devicePixelRatio || 1);
  if (Math.round(FACTS.width * ratio) === before[0] && Math.round(FACTS.height * ratio) === before[1]) return;
  sizeCanvas();
  if (module) module.board.repaintAll();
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
