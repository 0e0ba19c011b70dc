// The page around the board: loads the module and the fonts, lays the canvas and the buttons
// into #quorvel, and hands the mouse, the access keys and the countdown's timer to the module.
'use strict';

(function () {
  const root = document.getElementById('quorvel');
  const canvas = document.getElementById('board');
  const announcer = document.getElementById('announcer');
  const grid = document.getElementById('cells');
  const status = document.getElementById('status');
  // What the page knows of the board before its module is in, written into it by the build.
  const FACTS = QUORVEL_FACTS;
  const LOGICAL_WIDTH = FACTS.width, LOGICAL_HEIGHT = FACTS.height;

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
  let speechTimer = null;  // the live region's text, put up a moment after it was emptied
  const buttons = [];
  const parts = [];  // by part number, the element a screen reader reads for it

  // The canvas holds one pixel per device pixel; its place stays the board's size in CSS pixels.
  function sizeCanvas() {
    const ratio = window.devicePixelRatio || 1;
    canvas.width = Math.round(LOGICAL_WIDTH * ratio);
    canvas.height = Math.round(LOGICAL_HEIGHT * ratio);
    painter = createCanvasPainter(canvas, ratio, FACTS.fonts);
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
    focusButton(which) {
      if (buttons[which]) buttons[which].focus({ preventScroll: true });
    },
    focusBoard(part) {
      page.focusCell(part);
      grid.focus({ preventScroll: true });
    },
    focusCell(part) {
      if (parts[part]) grid.setAttribute('aria-activedescendant', parts[part].id);
    },
    partShown(part, shown) {
      if (parts[part]) parts[part].hidden = !shown;
    },
    partRenamed(part, name) {
      const element = parts[part];
      if (!element) return;
      if (element.getAttribute('role') === 'gridcell') element.setAttribute('aria-label', name);
      else element.textContent = name;
    },
    partSelected(part, selected) {
      if (parts[part]) parts[part].setAttribute('aria-selected', selected ? 'true' : 'false');
    },
    armCountdown(delayMs) {
      clearTimeout(countdownTimer);
      countdownTimer = setTimeout(() => { countdownTimer = null; module._quorvel_countdown_fired(); }, delayMs);
    },
    disarmCountdown() {
      clearTimeout(countdownTimer);
      countdownTimer = null;
    },
    speak(text) {
      // What is said now replaces what was about to be said: an emptying stays empty.
      clearTimeout(speechTimer);
      speechTimer = null;
      announcer.textContent = '';
      // A fresh text node after the emptying makes screen readers read a repeated message again.
      if (text !== '') speechTimer = setTimeout(() => { speechTimer = null; announcer.textContent = text; }, 50);
    },
  };

  // The key code of a caption's access letter: "&Start" is pressed by Alt+S, code KeyS.
  function accessCode(caption) {
    const amp = caption.indexOf('&');
    return amp < 0 ? null : 'Key' + caption[amp + 1].toUpperCase();
  }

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
    root.style.setProperty('--button-face', FACTS.buttonFace);  // the bevel of every button
    FACTS.buttons.forEach((fact, which) => {
      const button = document.createElement('button');
      button.type = 'button';
      fillCaption(button, fact.caption);
      button.id = fact.id;
      place(button, fact.rect);
      button.style.backgroundColor = fact.face;
      button.hidden = true;  // until the board says which show
      button.addEventListener('click', () => press(which));
      root.insertBefore(button, anchor);
      buttons.push(button);
    });
  }

  function place(element, [x, y, width, height]) {
    element.style.left = x + 'px';
    element.style.top = y + 'px';
    element.style.width = width + 'px';
    element.style.height = height + 'px';
  }

  // The board for screen readers: a grid of the cells, a row for each lane, whose active cell is
  // the keyboard cursor's, and the status labels as text; each named as the board names it now,
  // and in the tree only while it shows.
  function createParts() {
    const rows = [];
    for (let lane = 0; lane < FACTS.lanes; ++lane) {
      const row = document.createElement('div');
      row.setAttribute('role', 'row');
      rows.push(row);
      grid.append(row);
    }
    for (const fact of FACTS.parts) {
      const element = document.createElement('div');
      element.id = fact.id;
      place(element, fact.rect);
      if (fact.row >= 0) {
        element.setAttribute('role', 'gridcell');
        element.setAttribute('aria-selected', 'false');
        rows[fact.row].append(element);
      } else {
        status.append(element);
      }
      parts[fact.part] = element;
      page.partRenamed(fact.part, module.UTF8ToString(module._quorvel_part_name(fact.part)));
      page.partShown(fact.part, module._quorvel_part_shown(fact.part) !== 0);
    }
    page.focusCell(module._quorvel_cursor_part());
    grid.setAttribute('aria-description', FACTS.boardKeys);
  }

  function press(which) {
    module._quorvel_press(which);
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
      module._quorvel_pointer_up(x, y);
    });
    // The board's own keys while it has the keyboard; Tab and the access keys stay the page's.
    grid.addEventListener('keydown', (event) => {
      if (event.ctrlKey || event.altKey || event.metaKey) return;
      if (module.ccall('quorvel_key', 'number', ['string'], [event.key]) === 0) return;
      event.preventDefault();
    });
    // Alt with a button's access letter presses it, as on the desktop; the page handles the
    // keys itself, as browsers differ in what accesskey needs and does.
    const accessKeys = new Map(FACTS.buttons.map((fact, which) => [accessCode(fact.caption), which]));
    window.addEventListener('keydown', (event) => {
      if (!event.altKey || event.ctrlKey || event.metaKey || event.shiftKey) return;
      const which = accessKeys.get(event.code);
      if (which === undefined) return;
      event.preventDefault();
      press(which);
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
  const fontsLoaded = Promise.all(FACTS.fonts.map((_, role) => document.fonts.load(quorvelFontCss(FACTS.fonts, role, 1))));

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
    module._quorvel_start();
    performance.mark('quorvel-first-paint');
    // The parts for screen readers and the input follow at once, after the first frame.
    createParts();
    listen();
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
