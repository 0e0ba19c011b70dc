// Loading the board's module, and saying in plain words why it did not load: each step of the
// load (the answer, its type, its bytes, the instance) names its own fault where it fails, and a
// module slow to come is said to be on its way.

function fail(text) {
  const message = document.getElementById('message');
  message.textContent = text;
  message.hidden = false;
  root.hidden = true;
  stage.hidden = true;
  howto.hidden = true;
  document.documentElement.dataset.state = 'failed';
}

const hasWebAssembly = () => typeof WebAssembly === 'object' && typeof WebAssembly.instantiate === 'function';
const NO_WEBASSEMBLY = 'Quorvel needs WebAssembly, which this browser does not have or has turned off. ' +
                       'A current version of Firefox, Chrome, Edge or Safari plays it.';
const MODULE_STOPPED = 'The game stopped because of an error. Reloading the page starts it again.';

// What each fault says: what failed, and what helps. The server's faults say that reloading is
// not the cure where it is not.
const NOT_STARTED = 'Quorvel could not start: ';
const THE_MODULE = "the game's WebAssembly module";
const FAULT_TEXTS = {
  unreachable: () => NOT_STARTED + 'its WebAssembly module, quorvel.wasm, could not be fetched. ' +
                     'Check the connection and reload the page.',
  loaderUnreachable: () => NOT_STARTED + "its module's loader, quorvel.js, could not be fetched. " +
                           'Check the connection and reload the page.',
  missing: (status) => NOT_STARTED + `the server has no quorvel.wasm, ${THE_MODULE} ` +
                       `(it answered ${status}). The site needs every file of its folder.`,
  refused: (status) => NOT_STARTED + `the server would not send quorvel.wasm, ${THE_MODULE} ` +
                       `(it answered ${status}). The site must let every file of its folder be read.`,
  serverError: (status) => NOT_STARTED + `the server failed to send quorvel.wasm, ${THE_MODULE} ` +
                           `(it answered ${status}). Reloading the page in a while may help.`,
  webPage: () => NOT_STARTED + `the server sent a web page in place of quorvel.wasm, ${THE_MODULE}, as hosts ` +
                 'do for a file they do not have. The site needs every file of its folder.',
  damaged: () => NOT_STARTED + `the server sent a damaged quorvel.wasm, not ${THE_MODULE} whole. ` +
                 'Reloading does not mend it: the site needs the file again, as the build made it.',
  mixedBuilds: () => NOT_STARTED + 'the page and its quorvel.wasm come from two different builds of the game. ' +
                     'Reloading the page may help; if not, the site needs every file of one build.',
  noMemory: () => NOT_STARTED + 'this device has too little memory free for it. ' +
                  'Closing other tabs or apps and reloading the page may help.',
};

// The module asked for as the page's head asks for it.
const askForModule = () => fetch('quorvel.wasm', { credentials: 'same-origin' });

// A failed step of the load, by the kind of its fault (FAULT_TEXTS); `status` is the server's.
class LoadFault extends Error {
  constructor(kind, status) {
    super(kind);
    this.kind = kind;
    this.status = status;
  }
}

function faultText(error) {
  return error instanceof LoadFault ? FAULT_TEXTS[error.kind](error.status) : MODULE_STOPPED;
}

function faultOfStatus(status) {
  if (status >= 500) return new LoadFault('serverError', status);
  if (status === 401 || status === 403) return new LoadFault('refused', status);
  return new LoadFault('missing', status);
}

// The bytes would not compile: a host's page sent as the file, or the file itself not whole; a
// type error is the download breaking off. Firefox's streaming compile rejects a module cut short
// with "out of memory" (an InternalError), as it would a real lack of it: there the bytes are
// compiled once more, whole, to tell which.
function faultOfBytes(error, type, lookAgain = true) {
  if (error instanceof TypeError) return new LoadFault('unreachable');
  if (error instanceof RangeError) return new LoadFault('noMemory');
  if (error instanceof WebAssembly.CompileError) return notTheModule(type);
  if (!lookAgain) return new LoadFault('noMemory');
  return askForModule()
    .then((response) => response.arrayBuffer())
    .then((bytes) => WebAssembly.compile(bytes))
    .then(() => new LoadFault('noMemory'), (again) => faultOfBytes(again, type, false));
}

function notTheModule(type) {
  return new LoadFault(type === 'text/html' || type === 'application/xhtml+xml' ? 'webPage' : 'damaged');
}

// The compiled module would not become an instance: its memory refused (Firefox may say so by an
// InternalError of its own), or its imports not the loader's (a page and a module of two builds).
function faultOfInstance(error) {
  const outOfMemory = error instanceof RangeError || (error?.name === 'InternalError' && /memory/i.test(error.message));
  if (outOfMemory) return new LoadFault('noMemory');
  if (error instanceof WebAssembly.LinkError) return new LoadFault('mixedBuilds');
  return error;
}

// The module compiled while its bytes come where the server sends it as application/wasm, as
// browsers require for that, and from the whole answer otherwise.
function compileModule(asked) {
  return asked.then((response) => {
    if (!response.ok) throw faultOfStatus(response.status);
    const type = (response.headers.get('Content-Type') || '').split(';')[0].trim().toLowerCase();
    const compiled = type === 'application/wasm' && typeof WebAssembly.compileStreaming === 'function'
      ? WebAssembly.compileStreaming(response)
      : response.arrayBuffer().then((bytes) => WebAssembly.compile(bytes));
    return compiled.catch(async (error) => { throw await faultOfBytes(error, type); });
  }, () => { throw new LoadFault('unreachable'); });
}

function loadScript(src) {
  return new Promise((resolve, reject) => {
    const script = document.createElement('script');
    script.src = src;
    script.onload = resolve;
    script.onerror = () => reject(new LoadFault('loaderUnreachable'));
    document.head.appendChild(script);
  });
}

// The module, instantiated by its loader (Emscripten's small runtime) from the compilation of the
// answer the page's head asked for, starting the moment it is in; `host` is what the module calls
// on the page (host.js). The loader leaves a failed instantiation (its memory refused, say)
// unhandled and would never settle: the page takes that rejection as the module's.
function loadModule(host) {
  // The assembled page carries the module's loader inline; loose, it comes as a file of its own.
  const loader = typeof createQuorvel === 'function' ? Promise.resolve() : loadScript('quorvel.js');
  const asked = window.quorvelWasmResponse || askForModule();
  return Promise.all([loader, compileModule(asked)]).then(([, compiled]) => new Promise((resolve, reject) => {
    const unhandled = (event) => reject(faultOfInstance(event.reason));
    window.addEventListener('unhandledrejection', unhandled);
    createQuorvel({ quorvelPage: host, wasm: compiled }).then((instance) => {
      window.removeEventListener('unhandledrejection', unhandled);
      resolve(instance);
    });
  }));
}

// A module that has not come after this long is said to be on its way, over the black board,
// and the page keeps waiting: the note goes when the module is in, or its fault is said.
const PATIENCE_MS = 8000;
const STILL_COMING = 'Quorvel is still loading: its WebAssembly module, quorvel.wasm, is slow to come. ' +
                     'The game starts by itself as soon as it is in.';

function noteWhileSlow(loading) {
  let note = null;
  const timer = setTimeout(() => {
    note = document.createElement('p');
    note.id = 'still-coming';
    note.className = 'alone';
    note.setAttribute('role', 'status');
    note.style.cssText = 'position: absolute; left: 0; top: 0';
    stage.append(note);
    note.textContent = STILL_COMING;  // after it is in place, so that a screen reader says it
  }, PATIENCE_MS);
  const done = () => {
    clearTimeout(timer);
    if (note) note.remove();
  };
  loading.then(done, done);
}
