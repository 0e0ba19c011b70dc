// The page around the board: loads the module and the fonts, lays the canvas and the buttons
// into #quorvel, and hands the mouse, the access keys and the countdown's timer to the module.
'use strict';

(function () {
  const root = document.getElementById('quorvel');
  const canvas = document.getElementById('board');
  const announcer = document.getElementById('announcer');
  const grid = document.getElementById('cells');
  const stage = document.getElementById('stage');
  const turnLine = document.getElementById('turn');
  const howto = document.getElementById('howto');
  const LANES = 3, COLUMNS = 45;
  const BUTTONS = 4;
  const ACCESS_KEYS = { KeyS: 0, KeyC: 1, KeyQ: 2, KeyN: 3 };  // in the board's button order
  const LOGICAL_WIDTH = 1006, LOGICAL_HEIGHT = 603;

  function fail(text) {
    const message = document.getElementById('message');
    message.textContent = text;
    message.hidden = false;
    root.hidden = true;
    stage.hidden = true;
    howto.hidden = true;
    document.documentElement.dataset.state = 'failed';
  }

  if (typeof WebAssembly !== 'object' || typeof WebAssembly.instantiate !== 'function') {
    fail('Quorvel needs WebAssembly, which this browser does not have or has turned off. ' +
         'A current version of Firefox, Chrome, Edge or Safari plays it.');
    return;
  }

  let module = null;
  let painter = null;
  let countdownTimer = null;
  const buttons = [];

  // The canvas holds one pixel per device pixel at the board's fitted scale.
  function sizeCanvas() {
    const ratio = boardScale * (window.devicePixelRatio || 1);
    canvas.width = Math.round(LOGICAL_WIDTH * ratio);
    canvas.height = Math.round(LOGICAL_HEIGHT * ratio);
    matchCanvasToDevicePixels(ratio);
    painter = painterAt(ratio);
    if (module) module.quorvelPainter = painter;
    return ratio;
  }

  function watchRatio(ratio) {
    const query = window.matchMedia(`(resolution: ${ratio}dppx)`);
    query.addEventListener('change', () => {
      refit();
      watchRatio(window.devicePixelRatio || 1);
    }, { once: true });
  }

  // The board's scale on the page: the largest that fits the room left by the lines above and
  // below it, less a margin, rounded down so that the canvas spans whole device pixels across.
  const FIT_MARGIN = 8;
  let boardScale = 1;

  function fittedScale(width, height, pixelRatio) {
    const scale = Math.min((width - 2 * FIT_MARGIN) / LOGICAL_WIDTH, (height - 2 * FIT_MARGIN) / LOGICAL_HEIGHT);
    return Math.max(1, Math.floor(LOGICAL_WIDTH * scale * pixelRatio)) / (LOGICAL_WIDTH * pixelRatio);
  }

  // Lays the board out for the viewport: its scale, the turn-sideways line where a portrait
  // screen leaves it small, and its place in the middle of the room, on whole device pixels.
  // #quorvel keeps its 1006 x 603 layout; only its transform changes.
  function fitBoard() {
    const pixelRatio = window.devicePixelRatio || 1;
    const width = document.documentElement.clientWidth;
    const room = Math.max(0, window.innerHeight - howto.querySelector('summary').offsetHeight);
    const portrait = room > width && fittedScale(width, room, pixelRatio) < 0.5;
    if (turnLine.hidden === portrait) turnLine.hidden = !portrait;
    const line = portrait ? turnLine.offsetHeight : 0;
    boardScale = fittedScale(width, room - line, pixelRatio);
    // Whole CSS pixels, and of those the nearest whole device pixel where the ratio is fractional.
    const snap = (v) => Math.round(Math.round(v) * pixelRatio) / pixelRatio;
    const left = snap((width - LOGICAL_WIDTH * boardScale) / 2);
    const top = snap(line + (room - line - LOGICAL_HEIGHT * boardScale) / 2);
    stage.style.height = room + 'px';
    if (portrait) turnLine.style.top = Math.max(0, top - line) + 'px';
    root.style.transform = `translate(${left}px, ${top}px) scale(${boardScale})`;
  }

  // A painter keeps what it worked out for its ratio (the fonts' faces, the slanted lines' runs);
  // a phone turned back and forth goes between two ratios, and finds each one's painter again.
  const painters = new Map();
  function painterAt(ratio) {
    let kept = painters.get(ratio);
    if (kept === undefined) {
      if (painters.size >= 4) painters.clear();
      kept = createCanvasPainter(canvas, ratio);
      painters.set(ratio, kept);
    }
    return kept;
  }

  // The canvas's CSS size is that of its backing store at the final ratio, a fraction of a pixel
  // off 1006 x 603 at most, so that each of its pixels lands on one device pixel.
  function matchCanvasToDevicePixels(ratio) {
    canvas.style.width = canvas.width / ratio + 'px';
    canvas.style.height = canvas.height / ratio + 'px';
  }

  // A new viewport or pixel ratio: the board fitted again and, where its canvas changes size,
  // painted anew at once, so the next frame shows it whole; the game itself is not touched.
  function refit() {
    const before = [canvas.width, canvas.height];
    fitBoard();
    const ratio = boardScale * (window.devicePixelRatio || 1);
    if (Math.round(LOGICAL_WIDTH * ratio) === before[0] && Math.round(LOGICAL_HEIGHT * ratio) === before[1]) return;
    sizeCanvas();
    if (module) module._quorvel_repaint_all();
  }

  const page = {
    showButton(which, visible) {
      if (buttons[which]) buttons[which].hidden = !visible;
    },
    armCountdown(delayMs) {
      clearTimeout(countdownTimer);
      countdownTimer = setTimeout(() => { countdownTimer = null; module._quorvel_countdown_fired(); }, delayMs);
    },
    disarmCountdown() {
      clearTimeout(countdownTimer);
      countdownTimer = null;
    },
    announce(text) {
      announcer.textContent = '';
      // A fresh text node after the emptying makes screen readers read a repeated message again.
      setTimeout(() => { announcer.textContent = text; }, 50);
    },
  };

  // "&Start" shows as Start with the S underlined.
  function fillCaption(button, caption) {
    const amp = caption.indexOf('&');
    if (amp < 0 || amp + 1 >= caption.length) { button.textContent = caption; return; }
    button.append(caption.slice(0, amp));
    const letter = document.createElement('u');
    letter.textContent = caption[amp + 1];
    button.append(letter, caption.slice(amp + 2));
  }

  function createButtons() {
    const anchor = grid;  // the buttons come first in the tab order, the board after them
    for (let which = 0; which < BUTTONS; ++which) {
      const button = document.createElement('button');
      button.type = 'button';
      const caption = module.UTF8ToString(module._quorvel_button_caption(which));
      fillCaption(button, caption);
      button.id = ['Cmdstart', 'Cmdcont', 'Cmdquit', 'Cmdnew'][which];
      button.style.left = module._quorvel_button_geometry(which, 0) + 'px';
      button.style.top = module._quorvel_button_geometry(which, 1) + 'px';
      button.style.width = module._quorvel_button_geometry(which, 2) + 'px';
      button.style.height = module._quorvel_button_geometry(which, 3) + 'px';
      button.style.backgroundColor = '#' + module._quorvel_button_face(which).toString(16).padStart(6, '0');
      button.hidden = module._quorvel_button_visible(which) === 0;
      button.addEventListener('click', () => press(which));
      root.insertBefore(button, anchor);
      buttons.push(button);
    }
  }

  // The board for screen readers: a grid of the playable cells, lane by lane, whose active cell
  // is the keyboard cursor's, named as the shared layer names it.
  function createGrid() {
    for (let lane = 0; lane < LANES; ++lane) {
      const row = document.createElement('div');
      row.setAttribute('role', 'row');
      for (let column = 0; column < COLUMNS; ++column) {
        const cell = document.createElement('div');
        cell.setAttribute('role', 'gridcell');
        cell.id = `cell-${'abc'[lane]}-${column}`;
        cell.style.left = module._quorvel_cell_geometry(lane, column, 0) + 'px';
        cell.style.top = module._quorvel_cell_geometry(lane, column, 1) + 'px';
        cell.style.width = module._quorvel_cell_geometry(lane, column, 2) + 'px';
        cell.style.height = module._quorvel_cell_geometry(lane, column, 3) + 'px';
        row.append(cell);
      }
      grid.append(row);
    }
  }

  function followCursor() {
    const at = module._quorvel_cursor_cell();
    const lane = Math.floor(at / 64), column = at % 64;
    const cell = document.getElementById(`cell-${'abc'[lane]}-${column}`);
    cell.setAttribute('aria-label', module.UTF8ToString(module._quorvel_cell_name(lane, column)));
    grid.setAttribute('aria-activedescendant', cell.id);
  }

  function press(which) {
    const outcome = module._quorvel_press(which);
    followCursor();
    if (outcome & 2) grid.focus({ preventScroll: true });  // a level started: the keyboard goes to the board
  }

  function boardPoint(event) {
    const box = canvas.getBoundingClientRect();
    return [(event.clientX - box.left) / boardScale, (event.clientY - box.top) / boardScale];
  }

  // Fingers and pens come as Pointer Events, handled at once. The browser counts quick mouse
  // presses itself (mousedown's detail); for the others the page counts presses that follow
  // each other within the usual double-click time. Whether a second press is half of a double
  // click (on the same cell) is the board's to say.
  const DOUBLE_PRESS_MS = 500;
  let touchPresses = { count: 0, at: -Infinity };
  let touchDown = null;
  let lastTouchEnd = -Infinity;

  function listenToPointers() {
    canvas.addEventListener('pointerdown', (event) => {
      if (event.pointerType === 'mouse' || !event.isPrimary || event.button !== 0) return;
      const quick = event.timeStamp - touchPresses.at < DOUBLE_PRESS_MS;
      touchPresses = { count: quick ? touchPresses.count + 1 : 1, at: event.timeStamp };
      touchDown = event.pointerId;
      const [x, y] = boardPoint(event);
      module._quorvel_pointer_down(x, y, touchPresses.count, event.pointerType === 'touch' ? 1 : 0);
      event.preventDefault();  // no mouse events made up after it
    });
    const lift = (event, cancelled) => {
      if (event.pointerId !== touchDown) return;
      touchDown = null;
      lastTouchEnd = event.timeStamp;
      const [x, y] = cancelled ? [-LOGICAL_WIDTH, -LOGICAL_HEIGHT] : boardPoint(event);
      if (module._quorvel_pointer_up(x, y)) followCursor();
    };
    window.addEventListener('pointerup', (event) => lift(event, false));
    window.addEventListener('pointercancel', (event) => lift(event, true));  // a pinch or a scroll took it
    window.addEventListener('resize', refit);
  }

  // Mouse events a browser makes up after a touch carry no press of their own.
  function fromTouch(event) {
    return touchDown !== null || event.timeStamp - lastTouchEnd < 1000;
  }

  function listen() {
    canvas.addEventListener('mousedown', (event) => {
      if (event.button !== 0 || fromTouch(event)) return;
      const [x, y] = boardPoint(event);
      module._quorvel_pointer_down(x, y, event.detail, 0);
      event.preventDefault();  // no text selection starts, and the focus stays where it was
    });
    // The release counts wherever it happens: away from the pressed cell it clicks nothing.
    window.addEventListener('mouseup', (event) => {
      if (event.button !== 0 || fromTouch(event)) return;
      const [x, y] = boardPoint(event);
      if (module._quorvel_pointer_up(x, y)) followCursor();
    });
    // The board's own keys while it has the keyboard; Tab and the access keys stay the page's.
    grid.addEventListener('keydown', (event) => {
      if (event.ctrlKey || event.altKey || event.metaKey) return;
      const outcome = module.ccall('quorvel_key', 'number', ['string'], [event.key]);
      if (!(outcome & 1)) return;
      event.preventDefault();
      followCursor();
    });
    // Alt with a button's access letter presses it, as on the desktop; the page handles the
    // keys itself, as browsers differ in what accesskey needs and does.
    window.addEventListener('keydown', (event) => {
      if (!event.altKey || event.ctrlKey || event.metaKey || event.shiftKey) return;
      const which = ACCESS_KEYS[event.code];
      if (which === undefined) return;
      event.preventDefault();
      if (!buttons[which].hidden) press(which);
    });
  }

  // What went wrong with the module, asked of the server once more, in words that say what to
  // do: a file the site lacks, a page sent in its place, or no answer at all.
  async function whyModuleFailed() {
    const start = 'Quorvel could not start: ';
    let response;
    try {
      response = await fetch('quorvel.wasm', { cache: 'no-store' });
    } catch {
      return start + 'its WebAssembly module, quorvel.wasm, could not be fetched. Check the connection and reload the page.';
    }
    if (!response.ok) {
      return start + `the server has no quorvel.wasm, the game's WebAssembly module (it answered ${response.status}). ` +
             'The site needs every file of its folder.';
    }
    const head = new Uint8Array(await response.arrayBuffer()).subarray(0, 4);
    if (head.length < 4 || head[0] !== 0 || head[1] !== 0x61 || head[2] !== 0x73 || head[3] !== 0x6d) {
      const type = response.headers.get('Content-Type') || 'no type';
      return start + `the server sent something else as quorvel.wasm (${type}), not the game's WebAssembly module. ` +
             'It must send the file itself, as application/wasm.';
    }
    return start + 'its WebAssembly module did not load in this browser. Reloading the page may help.';
  }

  function loadScript(src) {
    return new Promise((resolve, reject) => {
      const script = document.createElement('script');
      script.src = src;
      script.onload = resolve;
      script.onerror = () => reject(new Error('could not load ' + src));
      document.head.appendChild(script);
    });
  }

  // The page paints only with its own fonts, so captions take the room they were laid out for.
  const fontsLoaded = Promise.all([
    document.fonts.load('bold 13px "Quorvel Sans"'),
    document.fonts.load('11px "Quorvel Sans"'),
    document.fonts.load('italic 900 19px "Quorvel Black"'),
  ]);

  fitBoard();
  sizeCanvas();
  fontsLoaded.then(() => painter.prepareFonts(), () => {});
  // The assembled page carries the module's script inline; loose, it comes as a file of its own.
  const script = typeof createQuorvel === 'function' ? Promise.resolve() : loadScript('quorvel.js');
  const moduleLoaded = script.then(() => createQuorvel({
    quorvelPage: page,
    quorvelPainter: painter,
    onAbort: () => fail('The game stopped because of an error. Reloading the page starts it again.'),
  }));

  const started = Promise.all([moduleLoaded, fontsLoaded]).then(([instance]) => {
    module = instance;
    module.quorvelPainter = painter;
    const frozen = new URLSearchParams(location.search).has('frozen-churn');
    module._quorvel_create(frozen ? 1 : 0);
    createButtons();
    module._quorvel_paint();
    performance.mark('quorvel-first-paint');
    // The grid for screen readers and the input follow at once, after the first frame.
    createGrid();
    listen();
    listenToPointers();
    followCursor();
    refit();  // the viewport may have changed while the module came
    watchRatio(window.devicePixelRatio || 1);
    document.documentElement.dataset.state = 'ready';
    window.quorvelModule = module;
  }).catch(() => whyModuleFailed().then(fail));

  // The service worker comes once the page has started: its install asks for every file of the
  // site again, and its script and those requests would otherwise compete with the first frame.
  started.then(() => {
    if ('serviceWorker' in navigator && location.protocol !== 'file:') {
      navigator.serviceWorker.register('sw.js').catch(() => {});
    }
  });
})();
