// The test site's record of which module its page runs: the SHA-256 of the very answer the page
// compiles (its head's request for quorvel.wasm), as window.quorvelModuleDigest, a promise of its
// hex, so that a test tells a page of one build with a module of another.
'use strict';

(function () {
  const fetchFirst = window.fetch;
  if (typeof fetchFirst !== 'function') return;
  const hex = (digest) => Array.from(new Uint8Array(digest), (byte) => byte.toString(16).padStart(2, '0')).join('');
  window.fetch = function (resource) {
    const answer = fetchFirst.apply(this, arguments);
    if (!window.quorvelModuleDigest && /(^|\/)quorvel\.wasm$/.test(String(resource))) {
      // Taken before the page's own handler reads the body, which comes after this one.
      window.quorvelModuleDigest = answer.then((response) => response.clone().arrayBuffer())
        .then((bytes) => crypto.subtle.digest('SHA-256', bytes)).then(hex);
      window.quorvelModuleDigest.catch(() => {});
    }
    return answer;
  };
})();
