// Start-up: the board fitted and its canvas sized at once, the module loaded and its fonts in,
// the first frame painted, and after it everything that frame need not wait for.

function startPage() {
  if (!hasWebAssembly()) {
    fail(NO_WEBASSEMBLY);
    return;
  }
  // The page paints only with its own fonts, so captions take the room they were laid out for.
  const fontsLoaded = Promise.all(FACTS.fonts.map((_, role) => document.fonts.load(quorvelFontCss(FACTS.fonts, role, 1))));
  fitBoard();
  sizeCanvas();
  fontsLoaded.then(() => painter.prepareFonts(), () => {});
  const started = Promise.all([loadModule(host), fontsLoaded]).then(([instance]) => {
    module = instance;
    holdFocusUntilFirstFrame();
    module.board.create();
    followScheme();  // the board's colours, and the bevel of every button
    module.board.start();
    performance.mark('quorvel-first-paint');
    return new Promise((resolve, reject) => afterThisFrame(() => {
      try {
        createButtons();
        createParts();
        listenToBoardKeys();
        listenToAccessKeys();
        listenToPointers();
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
  }).catch(() => whyModuleFailed().then(fail));
  started.then(registerWorker);
}
startPage();
