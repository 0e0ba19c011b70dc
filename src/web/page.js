// The page around the board: loads the module and the fonts, lays the canvas and the buttons
// into #quorvel, and hands the mouse, the access keys and the countdown's timer to the module.
'use strict';

(function () {
  const root = document.getElementById('quorvel');
  let canvas = document.getElementById('board');  // the one shown (see sizeCanvas)
  const announcer = document.getElementById('announcer');
  const grid = document.getElementById('cells');
  const status = document.getElementById('status');
  const stage = document.getElementById('stage');
  const turnLine = document.getElementById('turn');
  const howto = document.getElementById('howto');
  // What the page knows of the board before its module is in, written into it by the build.
  const FACTS = QUORVEL_FACTS;
  const LOGICAL_WIDTH = FACTS.width, LOGICAL_HEIGHT = FACTS.height;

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

  // The board's fit, by the window's own rule: its module of a few hundred bytes is compiled at
  // once, so the board is fitted before the game's module has come.
  const fit = (() => {
    const hex = QUORVEL_FIT_MODULE;
    const bytes = new Uint8Array(hex.length / 2);
    for (let i = 0; i < bytes.length; ++i) bytes[i] = parseInt(hex.substr(2 * i, 2), 16);
    return new WebAssembly.Instance(new WebAssembly.Module(bytes), {}).exports;
  })();

  let module = null;
  let painter = null;
  let countdownTimer = null;
  let speechTimer = null;  // the live region's text, put up a moment after it was emptied
  const buttons = [];
  const parts = [];  // by part number, the element a screen reader reads for it

  // The canvas holds one pixel per device pixel at the board's fitted scale. A canvas given a new
  // size makes its drawing buffer anew on its next paint, which takes three times as long as the
  // paint itself at a phone's ratio: so a second canvas keeps the other size, and a phone turned
  // back and forth shows the one that has the size already. Whichever shows is #board.
  const canvases = [canvas];
  function sizeCanvas() {
    const ratio = boardScale * (window.devicePixelRatio || 1);
    const width = Math.round(LOGICAL_WIDTH * ratio), height = Math.round(LOGICAL_HEIGHT * ratio);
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
    if (module) module.quorvelPainter = painter;
  }

  function watchRatio(ratio) {
    const query = window.matchMedia(`(resolution: ${ratio}dppx)`);
    query.addEventListener('change', () => {
      refit();
      watchRatio(window.devicePixelRatio || 1);
    }, { once: true });
  }

  // The board's room on the page: what the lines above and below it leave, less a margin; the
  // board is fitted into it as the window fits it into its client area.
  const FIT_MARGIN = 8;
  let boardScale = 1;

  function roomBelow(line, width, height) {
    return [FIT_MARGIN, line + FIT_MARGIN, width - 2 * FIT_MARGIN, height - line - 2 * FIT_MARGIN];
  }

  // Lays the board out for the viewport: its scale, the turn-sideways line where a portrait
  // screen leaves it small, and its place in the middle of the room, on whole device pixels.
  // #quorvel keeps the board's logical size as its layout; only its transform changes. All of it
  // comes from the viewport's size and the fixed heights of the lines around the board, never
  // from the page's layout, so fitting forces no layout before the frame that shows it.
  const HOWTO_LINE = 28, TURN_LINE = 32;  // the heights index.html gives them
  function fitBoard() {
    const pixelRatio = window.devicePixelRatio || 1;
    const width = window.innerWidth;
    const room = Math.max(0, window.innerHeight - HOWTO_LINE);
    const portrait = room > width && fit.quorvel_fit_scale(...roomBelow(0, width, room), pixelRatio) < 0.5;
    if (turnLine.hidden === portrait) turnLine.hidden = !portrait;
    const line = portrait ? TURN_LINE : 0;
    const place = roomBelow(line, width, room);
    boardScale = fit.quorvel_fit_scale(...place, pixelRatio);
    const left = fit.quorvel_fit_left(...place, pixelRatio);
    const top = fit.quorvel_fit_top(...place, pixelRatio);
    stage.style.height = room + 'px';
    if (portrait) turnLine.style.top = Math.max(0, top - line) + 'px';
    root.style.transform = `translate(${left}px, ${top}px) scale(${boardScale})`;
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
  // painted anew at once, so the next frame shows it whole; the game itself is not touched.
  function refit() {
    const before = [canvas.width, canvas.height];
    fitBoard();
    const ratio = boardScale * (window.devicePixelRatio || 1);
    if (Math.round(LOGICAL_WIDTH * ratio) === before[0] && Math.round(LOGICAL_HEIGHT * ratio) === before[1]) return;
    sizeCanvas();
    if (module) module._quorvel_repaint_all();
  }

  // Until the first frame is up, the focus the board asks for waits: moving it brings the page's
  // style and layout up to date, which the first frame need not wait for. The last one asked for
  // is given once the frame is shown.
  let focusLater = null;
  const focus = (element) => {
    leftFocus = focusedObject();
    if (focusLater) focusLater.element = element;
    else element.focus({ preventScroll: true });
  };
  // What a screen reader has as the focus: the focused button, or the board's active cell.
  let leftFocus = null;  // what had it before the focus last moved
  function focusedObject() {
    const active = document.activeElement;
    if (active === grid) return document.getElementById(grid.getAttribute('aria-activedescendant'));
    return active === document.body ? null : active;
  }

  const page = {
    showButton(which, visible) {
      const button = visible ? buttonAt(which) : buttons[which];
      if (button) setShown(button, visible);
    },
    // The board is a Tab stop from when it is given the keyboard for a level until a button is.
    focusButton(which) {
      grid.tabIndex = -1;
      const button = buttonAt(which);
      if (button) focus(button);
    },
    focusBoard() {
      grid.tabIndex = 0;
      focus(grid);
    },
    focusCell(part, name) {
      page.partRenamed(part, name);
      activate(part);
    },
    partShown(part, shown) {
      if (parts[part]) setShown(parts[part], shown);
    },
    partRenamed(part, name) {
      const element = parts[part];
      if (!element) return;
      if (element.getAttribute('role') === 'button') element.setAttribute('aria-label', name);
      else element.textContent = name;
    },
    // A cell's name says it is selected; the page keeps no state of its own for it.
    partSelected() {},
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
      delete announcer.dataset.pending;
      if (text === '') return;
      // A fresh text node after the emptying makes screen readers read a repeated message again.
      // Until it is up, the region says that a text is on its way (the tests wait on that).
      announcer.dataset.pending = '';
      speechTimer = setTimeout(() => {
        speechTimer = null;
        delete announcer.dataset.pending;
        announcer.textContent = text;
      }, 50);
    },
  };

  // What has the focus, or had it until the focus last moved, leaves the screen at once and the
  // accessibility tree a while later, once a screen reader has taken the focus that came instead:
  // Chromium sends a frame's removals before its focus change, so Orca, seeing its focus go, picks
  // a focus of its own and then does not read the real one; and Orca 43 stops on a focus change
  // that finds its last focus gone, which in Firefox it reaches some 300 ms after the key. Until
  // then the leaving object shows nothing, takes no pointer and is no Tab stop. All else goes at
  // once.
  const LEAVING_MS = 1000;
  function setShown(element, shown) {
    clearTimeout(element.leaving);
    element.classList.remove('leaving');
    if (element.tagName === 'BUTTON') element.removeAttribute('tabindex');
    const hasHadFocus = element === leftFocus || element === focusedObject();
    if (shown || !hasHadFocus || element.hidden) {
      element.hidden = !shown;
      return;
    }
    element.classList.add('leaving');
    if (element.tagName === 'BUTTON') element.tabIndex = -1;
    element.leaving = setTimeout(() => {
      element.classList.remove('leaving');
      element.removeAttribute('tabindex');
      element.hidden = true;
    }, LEAVING_MS);
  }

  // The grid's active cell, which a screen reader reads while the grid has the focus.
  function activate(part) {
    if (parts[part]) grid.setAttribute('aria-activedescendant', parts[part].id);
  }

  // Where a caption's access letter stands: the one after its "&", -1 for none.
  function accessLetterAt(caption) {
    const amp = caption.indexOf('&');
    return amp < 0 || amp + 1 >= caption.length ? -1 : amp + 1;
  }

  // The key code of a caption's access letter: "&Start" is pressed by Alt+S, code KeyS.
  function accessCode(caption) {
    const at = accessLetterAt(caption);
    return at < 0 ? null : 'Key' + caption[at].toUpperCase();
  }

  // "&Start" shows as Start with the S underlined.
  function fillCaption(button, caption) {
    const at = accessLetterAt(caption);
    if (at < 0) { button.textContent = caption; return; }
    button.append(caption.slice(0, at - 1));
    const letter = document.createElement('u');
    letter.textContent = caption[at];
    button.append(letter, caption.slice(at + 1));
  }

  // A button is made when the board first shows it, the rest once the first frame is shown: that
  // frame needs only the buttons it shows. They come first in the tab order, the board after them,
  // each in the order of the board's buttons whenever it is made.
  function buttonAt(which) {
    if (which < 0 || which >= FACTS.buttons.length) return null;
    if (buttons[which]) return buttons[which];
    const fact = FACTS.buttons[which];
    const button = document.createElement('button');
    button.type = 'button';
    fillCaption(button, fact.caption);
    button.id = fact.id;
    if (fact.keys) button.setAttribute('aria-keyshortcuts', fact.keys);
    place(button, fact.rect);
    button.style.backgroundColor = fact.face;
    button.hidden = true;  // until the board says it shows
    button.addEventListener('click', () => press(which));
    root.insertBefore(button, buttons.find((made, index) => made && index > which) || grid);
    buttons[which] = button;
    return button;
  }

  function createButtons() {
    FACTS.buttons.forEach((_, which) => buttonAt(which));
  }

  function place(element, [x, y, width, height]) {
    element.style.left = x + 'px';
    element.style.top = y + 'px';
    element.style.width = width + 'px';
    element.style.height = height + 'px';
  }

  // The board for screen readers: a tool bar of the playable cells, whose active cell is the
  // keyboard cursor's, each described by the sign toward column 0, and as text the solution, the
  // signs and the status labels; each named as the board names it now, and in the tree only while
  // it shows. A tool bar's buttons are widgets a screen reader enters its focus mode for, however
  // the focus came there (a key, Tab, a click), so the board's letters and arrows reach the board
  // and not the reader's own commands; the buttons of an application it reads in browse mode.
  // No grid: its row and column words would contradict the cells' own.
  function createParts() {
    for (const fact of FACTS.parts) {
      const element = document.createElement('div');
      element.id = fact.id;
      place(element, fact.rect);
      if (fact.cell) {
        element.setAttribute('role', 'button');
        if (fact.sign) element.setAttribute('aria-describedby', fact.sign);
        grid.append(element);
      } else {
        status.append(element);
      }
      parts[fact.part] = element;
      page.partRenamed(fact.part, module.UTF8ToString(module._quorvel_part_name(fact.part)));
      page.partShown(fact.part, module._quorvel_part_shown(fact.part) !== 0);
    }
    activate(module._quorvel_cursor_part());
    grid.setAttribute('aria-description', FACTS.boardKeys);
  }

  function press(which) {
    module._quorvel_press(which);
  }

  function boardPoint(event) {
    const box = canvas.getBoundingClientRect();
    return [(event.clientX - box.left) / boardScale, (event.clientY - box.top) / boardScale];
  }

  // Every pointer (mouse, finger, pen) comes as Pointer Events, with its time: whether a press is
  // half of a double press is the board's to say. A finger's press is cancelled by default, so no
  // mouse events are made up after it; a mouse's is left alone, and its mousedown is cancelled
  // instead, so that no text selection starts and the focus stays where it was.
  let pressedPointer = null;

  function listenToPointers() {
    // On the board's element, whichever of its canvases shows.
    root.addEventListener('pointerdown', (event) => {
      if (event.target !== canvas) return;
      if (!event.isPrimary || event.button !== 0) return;
      pressedPointer = event.pointerId;
      const [x, y] = boardPoint(event);
      module._quorvel_pointer_down(x, y, event.pointerType === 'mouse' ? 0 : 1, event.timeStamp);
      if (event.pointerType !== 'mouse') event.preventDefault();
    });
    root.addEventListener('mousedown', (event) => { if (event.target === canvas) event.preventDefault(); });
    // The release counts wherever it happens: away from the pressed cell it clicks nothing.
    window.addEventListener('pointerup', (event) => {
      if (event.pointerId !== pressedPointer || event.button !== 0) return;
      pressedPointer = null;
      const [x, y] = boardPoint(event);
      module._quorvel_pointer_up(x, y);
    });
    // A pinch or a scroll took the finger.
    window.addEventListener('pointercancel', (event) => {
      if (event.pointerId !== pressedPointer) return;
      pressedPointer = null;
      module._quorvel_pointer_cancel();
    });
    window.addEventListener('resize', refit);
  }

  function listen() {
    // Where the keyboard is decides where the cursor's frame shows.
    grid.addEventListener('focus', () => module._quorvel_board_keyboard(1));
    grid.addEventListener('blur', () => module._quorvel_board_keyboard(0));
    // The board's own keys while it has the keyboard; Tab and the access keys stay the page's.
    grid.addEventListener('keydown', (event) => {
      if (event.ctrlKey || event.altKey || event.metaKey) return;
      const length = module.writeText(event.key);
      if (length < 0 || module._quorvel_key(length) === 0) return;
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

  // The module compiled while its bytes come where the server sends it as application/wasm, as
  // browsers require for that, and from the whole answer otherwise.
  function compileModule(asked) {
    return asked.then((response) => {
      if (!response.ok) throw new Error(`quorvel.wasm: ${response.status}`);
      const type = (response.headers.get('Content-Type') || '').split(';')[0].trim();
      if (type === 'application/wasm' && typeof WebAssembly.compileStreaming === 'function') {
        return WebAssembly.compileStreaming(response);
      }
      return response.arrayBuffer().then((bytes) => WebAssembly.compile(bytes));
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

  fitBoard();
  sizeCanvas();
  fontsLoaded.then(() => painter.prepareFonts(), () => {});
  // The assembled page carries the module's script inline; loose, it comes as a file of its own.
  const script = typeof createQuorvel === 'function' ? Promise.resolve() : loadScript('quorvel.js');
  // The module is compiled from the answer the page's head asked for, starting the moment it is
  // in, and the loader instantiates it. The loader leaves a failed instantiation (its memory
  // refused, say) unhandled and would never settle: the page takes that rejection as the
  // module's, and says why.
  const asked = window.quorvelModuleResponse || fetch('quorvel.wasm', { credentials: 'same-origin' });
  const compiled = compileModule(asked);
  const moduleLoaded = Promise.all([script, compiled]).then(([, compiledModule]) => new Promise((resolve, reject) => {
    const unhandled = (event) => reject(event.reason);
    window.addEventListener('unhandledrejection', unhandled);
    createQuorvel({
      quorvelPage: page,
      quorvelPainter: painter,
      onAbort: () => fail('The game stopped because of an error. Reloading the page starts it again.'),
      wasm: compiledModule,
    }).then((instance) => {
      window.removeEventListener('unhandledrejection', unhandled);
      resolve(instance);
    });
  }));

  // Runs `then` once the frame being made now has been shown: from a task posted in its animation
  // callbacks, which comes after the frame's style, layout and paint. A page in a background tab
  // makes no frames, so a timer stands in for the frame there.
  function afterThisFrame(then) {
    let done = false;
    const once = () => {
      if (done) return;
      done = true;
      then();
    };
    requestAnimationFrame(() => {
      const channel = new MessageChannel();
      channel.port1.onmessage = once;
      channel.port2.postMessage(null);
    });
    setTimeout(once, 250);
  }

  const started = Promise.all([moduleLoaded, fontsLoaded]).then(([instance]) => {
    module = instance;
    module.quorvelPainter = painter;
    const frozen = new URLSearchParams(location.search).has('frozen-churn');
    focusLater = { element: null };
    module._quorvel_create(frozen ? 1 : 0);
    root.style.setProperty('--button-face', FACTS.buttonFace);  // the bevel of every button
    module._quorvel_start();
    performance.mark('quorvel-first-paint');
    // The buttons it does not show, the parts for screen readers, the input and the focus come
    // once the first frame is shown: none of them changes a pixel of it.
    return new Promise((resolve, reject) => afterThisFrame(() => {
      try {
        createButtons();
        createParts();
        listen();
        listenToPointers();
        watchRatio(window.devicePixelRatio || 1);
        const { element } = focusLater;
        focusLater = null;
        if (element) focus(element);
        refit();  // the viewport may have changed while the module came
        document.documentElement.dataset.state = 'ready';
        window.quorvelModule = module;
        resolve();
      } catch (error) {
        reject(error);
      }
    }));
  }).catch(() => whyModuleFailed().then(fail));

  // The service worker comes once the page has started: its install asks for every file of the
  // site again, and its script and those requests would otherwise compete with the first frame.
  started.then(() => {
    if ('serviceWorker' in navigator && location.protocol !== 'file:') {
      navigator.serviceWorker.register('sw.js').catch(() => {});
    }
  });
})();
