// Start-up: the board fitted and its canvas sized at once, the module loaded and its fonts in,
// the first frame painted (from the build's recording where the fonts come before the module,
// early_frame.js), and after the module's own everything that frame need not wait for.

// The page paints with its own fonts, so captions take the room they were laid out for. A font
// that fails, or has not come after this long, is not the game's fault: the board starts in the
// browser's own face, whose captions the painter narrows where they come out too wide.
const FONT_PATIENCE_MS = 3000;

// Settles once every font is in or has failed, or the patience is out; `lateFonts` comes once
// fonts still on their way when it ran out are in (or have failed).
function loadFonts(lateFonts) {
  const loads = FACTS.fonts.map((_, role) => document.fonts.load(quorvelFontCss(FACTS.fonts, role, 1)).catch(() => []));
  let patienceOut = false;
  const settled = Promise.all(loads).then(() => { if (patienceOut) lateFonts(); });
  const patience = new Promise((resolve) => setTimeout(() => { patienceOut = true; resolve(); }, FONT_PATIENCE_MS));
  return Promise.race([settled, patience]);
}

// The painters measured the browser's own face: new ones measure the fonts that came, and paint
// the board again where it is there already.
function repaintInLateFonts() {
  painters.clear();
  sizeCanvas();
  painter.prepareFonts();
  repaintBoard();
}

function startPage() {
  if (!hasWebAssembly()) {
    fail(NO_WEBASSEMBLY);
    return;
  }
  const fontsLoaded = loadFonts(repaintInLateFonts);
  fitBoard();
  sizeCanvas();
  const loading = loadModule(host);
  let moduleIn = false;
  loading.then(() => { moduleIn = true; }, () => {});
  fontsLoaded.then(() => {
    painter.prepareFonts();
    if (!moduleIn) showRecordedFrame();
  });
  noteWhileSlow(loading);
  // The board tells the page nothing until it starts: it is made as soon as its module is in,
  // where the fonts are still coming, rather than after them.
  const created = loading.then((instance) => {
    instance.board.create();
    return instance;
  });
  const started = Promise.all([created, fontsLoaded]).then(([instance]) => {
    const shownAlready = recordedShown;
    module = instance;
    if (!focusHeld) holdFocusUntilFirstFrame();
    followScheme();  // the board's colours, and the bevel of every button
    module.board.start();
    // Where a frame has shown the recording and the module painted nothing over it, there is no
    // frame left for the rest to wait for.
    const frameShown = startTakingInput();
    if (!shownAlready) performance.mark('quorvel-first-paint');
    const afterTheFrame = frameShown ? (then) => then() : afterThisFrame;
    return new Promise((resolve, reject) => afterTheFrame(() => {
      try {
        createButtons();
        createParts();
        listenToBoardKeys();
        listenToEarlyInput();
        listenToPauseKeys();
        listenForAway();
        listenForWakeLockLoss();
        listenToBackGesture();
        watchRatio(window.devicePixelRatio || 1);
        releaseHeldFocus();
        refit();  // the viewport may have changed while the module came
        document.documentElement.dataset.state = 'ready';
        resolve();
      } catch (error) {
        reject(error);
      }
    }));
  }).catch((error) => fail(faultText(error)));
  started.then(registerWorker);
}
startPage();
