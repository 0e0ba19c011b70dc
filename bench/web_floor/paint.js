// The floor with the paint: the game's page fitted as the game fits it, its first frame replayed
// through the game's own painter once its module has compiled and its fonts are in. No game code
// runs; what the game costs beyond this page is work a page with the same pixels need not do.
'use strict';

(function () {
  const FACTS = QUORVEL_FACTS;
  // The painter's calls of the game's first frame and the buttons it shows, recorded from the
  // game by the bench and written in here before the page is served.
  const FRAME = /*@FIRST_FRAME@*/null;
  const root = document.getElementById('quorvel');
  const canvas = document.getElementById('board');
  const stage = document.getElementById('stage');
  const turnLine = document.getElementById('turn');

  const fit = (() => {
    const hex = QUORVEL_FIT_MODULE;
    const bytes = new Uint8Array(hex.length / 2);
    for (let i = 0; i < bytes.length; ++i) bytes[i] = parseInt(hex.substr(2 * i, 2), 16);
    return new WebAssembly.Instance(new WebAssembly.Module(bytes), {}).exports;
  })();

  // The game's fit, step for step: the room the lines above and below leave, less a margin.
  const FIT_MARGIN = 8, HOWTO_LINE = 28, TURN_LINE = 32;
  const roomBelow = (line, width, height) => [FIT_MARGIN, line + FIT_MARGIN, width - 2 * FIT_MARGIN, height - line - 2 * FIT_MARGIN];
  const pixelRatio = window.devicePixelRatio || 1;
  const width = window.innerWidth;
  const room = Math.max(0, window.innerHeight - HOWTO_LINE);
  const portrait = room > width && fit.quorvel_fit_scale(...roomBelow(0, width, room), pixelRatio) < 0.5;
  if (turnLine.hidden === portrait) turnLine.hidden = !portrait;
  const line = portrait ? TURN_LINE : 0;
  const place = roomBelow(line, width, room);
  const scale = fit.quorvel_fit_scale(...place, pixelRatio);
  const left = fit.quorvel_fit_left(...place, pixelRatio);
  const top = fit.quorvel_fit_top(...place, pixelRatio);
  stage.style.height = room + 'px';
  if (portrait) turnLine.style.top = Math.max(0, top - line) + 'px';
  root.style.transform = `translate(${left}px, ${top}px) scale(${scale})`;

  const ratio = scale * pixelRatio;
  canvas.width = Math.round(FACTS.width * ratio);
  canvas.height = Math.round(FACTS.height * ratio);
  canvas.style.width = canvas.width / ratio + 'px';
  canvas.style.height = canvas.height / ratio + 'px';
  const painter = createCanvasPainter(canvas, ratio, FACTS.fonts);

  const fontsLoaded = Promise.all(FACTS.fonts.map((_, role) => document.fonts.load(quorvelFontCss(FACTS.fonts, role, 1))));
  fontsLoaded.then(() => painter.prepareFonts(), () => {});
  const compiled = quorvelModuleResponse.then((response) =>
    (response.headers.get('Content-Type') || '').startsWith('application/wasm') && WebAssembly.compileStreaming
      ? WebAssembly.compileStreaming(response) : response.arrayBuffer().then((bytes) => WebAssembly.compile(bytes)));

  Promise.all([compiled, fontsLoaded]).then(() => {
    root.style.setProperty('--button-face', FACTS.buttonFace);
    FACTS.buttons.forEach((fact) => {
      if (!FRAME.buttons.includes(fact.id)) return;
      const button = document.createElement('button');
      button.type = 'button';
      const at = fact.caption.indexOf('&');
      if (at < 0) {
        button.textContent = fact.caption;
      } else {
        const letter = document.createElement('u');
        letter.textContent = fact.caption[at + 1];
        button.append(fact.caption.slice(0, at), letter, fact.caption.slice(at + 2));
      }
      button.id = fact.id;
      const [x, y, w, h] = fact.rect;
      Object.assign(button.style, { left: x + 'px', top: y + 'px', width: w + 'px', height: h + 'px', backgroundColor: fact.face });
      root.insertBefore(button, document.getElementById('cells'));
    });
    for (const [name, ...args] of FRAME.calls) painter[name](...args);
    performance.mark('quorvel-first-paint');
    document.documentElement.dataset.state = 'ready';
  });
})();
