// Loading the board's module, and saying in plain words why it did not load.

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

// The module, instantiated by its loader (Emscripten's small runtime) from the compilation of the
// answer the page's head asked for, starting the moment it is in; `host` is what the module calls
// on the page (host.js). The loader leaves a failed instantiation (its memory refused, say)
// unhandled and would never settle: the page takes that rejection as the module's.
function loadModule(host) {
  // The assembled page carries the module's loader inline; loose, it comes as a file of its own.
  const loader = typeof createQuorvel === 'function' ? Promise.resolve() : loadScript('quorvel.js');
  const asked = window.quorvelWasmResponse || fetch('quorvel.wasm', { credentials: 'same-origin' });
  return Promise.all([loader, compileModule(asked)]).then(([, compiled]) => new Promise((resolve, reject) => {
    const unhandled = (event) => reject(event.reason);
    window.addEventListener('unhandledrejection', unhandled);
    createQuorvel({ quorvelPage: host, wasm: compiled }).then((instance) => {
      window.removeEventListener('unhandledrejection', unhandled);
      resolve(instance);
    });
  }));
}
