// The page around the board: loads the module and the fonts, lays the canvas and the buttons
// into #quorvel, and hands the mouse, the access keys and the countdown's timer to the module.
'use strict';

(function () {
  const root = document.getElementById('quorvel');
  const canvas = document.getElementById('board');
  const announcer = document.getElementById('announcer');
  const grid = document.getElementById('cells');
  const LANES = 3, COLUMNS = 45;
  const BUTTONS = 4;
  const ACCESS_KEYS = { KeyS: 0, KeyC: 1, KeyQ: 2, KeyN: 3 };  // in the board's button order
  const LOGICAL_WIDTH = 1006, LOGICAL_HEIGHT = 603;

  function fail(text) {
    const message = document.getElementById('message');
    message.textContent = text;
    message.hidden = false;
    root.hidden = true;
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

  // The canvas holds one pixel per device pixel; its place stays 1006 x 603 CSS pixels.
  function sizeCanvas() {
    const ratio = window.devicePixelRatio || 1;
    canvas.width = Math.round(LOGICAL_WIDTH * ratio);
    canvas.height = Math.round(LOGICAL_HEIGHT * ratio);
    painter = createCanvasPainter(canvas, ratio);
    if (module) module.quorvelPainter = painter;
    return ratio;
  }

  function watchRatio(ratio) {
    const query = window.matchMedia(`(resolution: ${ratio}dppx)`);
    query.addEventListener('change', () => {
      const next = sizeCanvas();
      module._quorvel_repaint_all();
      watchRatio(next);
    }, { once: true });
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
    return [event.clientX - box.left, event.clientY - box.top];
  }

  function listen() {
    canvas.addEventListener('mousedown', (event) => {
      if (event.button !== 0) return;
      const [x, y] = boardPoint(event);
      module._quorvel_pointer_down(x, y, event.detail, 0);
      event.preventDefault();  // no text selection starts, and the focus stays where it was
    });
    // The release counts wherever it happens: away from the pressed cell it clicks nothing.
    window.addEventListener('mouseup', (event) => {
      if (event.button !== 0) return;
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

  const ratio = sizeCanvas();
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
    followCursor();
    watchRatio(ratio);
    document.documentElement.dataset.state = 'ready';
    window.quorvelModule = module;
  }).catch(() => {
    fail('Quorvel could not start: its WebAssembly module did not load. ' +
         'Check the connection and reload the page; the server must send .wasm files as application/wasm.');
  });

  // The service worker comes once the page has started: its install asks for every file of the
  // site again, and its script and those requests would otherwise compete with the first frame.
  started.then(() => {
    if ('serviceWorker' in navigator && location.protocol !== 'file:') {
      navigator.serviceWorker.register('sw.js').catch(() => {});
    }
  });
})();
