// The floor with the paint: the game's page fitted as the game fits it, its first frame replayed
// through the game's own painter once its module has compiled and its fonts are in. No game code
// runs; what the game costs beyond this page is work a page with the same pixels need not do.
// Served without the module (the bench takes the head's request for it out too), the same page
// paints as soon as the fonts are in: the least a page painting the game's frame can do.
'use strict';

(function () {
  const FACTS = QUORVEL_FACTS;
  // The painter's calls of the game's first frame and the buttons it shows, recorded from the
  // game by the bench and written in here before the page is served.
  const FRAME = /*@FIRST_FRAME@*/null;
  const WAITS_FOR_MODULE = /*@WAITS_FOR_MODULE@*/true;
  const root = document.getElementById('quorvel');
  const canvas = document.getElementById('board');
  const stage = document.getElementById('stage');
  const turnLine = document.getElementById('turn');
  const howto = document.getElementById('howto');

  // The game's own fit (fit.js), in the drawing's script the page keeps; served without the
  // module, the page takes the fit's outcome the bench read off the game at this viewport instead,
  // so that no WebAssembly runs at all.
  const FITTED = /*@FITTED@*/null;
  const fitted = FITTED && FITTED[`${innerWidth}x${innerHeight}@${window.devicePixelRatio || 1}`];
  const scale = fitted ? fitTo(fitted) : quorvelFitBoard({ stage, turnLine, board: root, howto }, FACTS.lines);
  function fitTo({ transform, stageHeight, scale: fittedScale }) {
    stage.style.height = stageHeight;
    root.style.transform = transform;
    return fittedScale;
  }
  const pixelRatio = window.devicePixelRatio || 1;

  const ratio = scale * pixelRatio;
  canvas.width = Math.round(FACTS.width * ratio);
  canvas.height = Math.round(FACTS.height * ratio);
  canvas.style.width = canvas.width / ratio + 'px';
  canvas.style.height = canvas.height / ratio + 'px';
  const painter = createCanvasPainter(canvas, ratio, FACTS.fonts);

  const fontsLoaded = Promise.all(FACTS.fonts.map((_, role) => document.fonts.load(quorvelFontCss(FACTS.fonts, role, 1))));
  fontsLoaded.then(() => painter.prepareFonts(), () => {});
  const compiled = !WAITS_FOR_MODULE ? null : quorvelWasmResponse.then((response) =>
    (response.headers.get('Content-Type') || '').startsWith('application/wasm') && WebAssembly.compileStreaming
      ? WebAssembly.compileStreaming(response) : response.arrayBuffer().then((bytes) => WebAssembly.compile(bytes)));

  Promise.all([compiled, fontsLoaded]).then(() => {
    root.style.setProperty('--button-face', FACTS.buttonFace);
    FACTS.buttons.forEach((fact) => {
      if (!FRAME.buttons.includes(fact.id)) return;
      const button = document.createElement('button');
      button.type = 'button';
      const { label, letterAt } = fact;
      if (letterAt < 0) {
        button.textContent = label;
      } else {
        const letter = document.createElement('u');
        letter.textContent = label[letterAt];
        button.append(label.slice(0, letterAt), letter, label.slice(letterAt + 1));
      }
      button.id = fact.id;
      const [x, y, w, h] = fact.rect;
      Object.assign(button.style, { left: x + 'px', top: y + 'px', width: w + 'px', height: h + 'px', backgroundColor: fact.face });
      // Where the game puts its buttons: beside the board's cells, in the region that holds them.
      const cells = document.getElementById('cells');
      cells.parentNode.insertBefore(button, cells);
    });
    for (const [name, ...args] of FRAME.calls) painter[name](...args);
    performance.mark('quorvel-first-paint');
    document.documentElement.dataset.state = 'ready';
  });
})();
