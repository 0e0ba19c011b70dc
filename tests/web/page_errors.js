// The test site's record of what went wrong on its page, for a driver with no console of its own
// to read (WebDriver classic, as WebKit's is): uncaught exceptions, rejections no one handled,
// files that did not load, and what was written to console.error.
'use strict';

(function () {
  const seen = [];
  window.quorvelPageErrors = seen;
  // In the capture phase, so that a script or font that failed to load is caught too.
  window.addEventListener('error', (event) => {
    if (event.target && event.target !== window) seen.push(`could not load ${event.target.src || event.target.href}`);
    else seen.push(String(event.message || event.error));
  }, true);
  window.addEventListener('unhandledrejection', (event) => {
    const reason = event.reason;
    seen.push(`unhandled rejection: ${reason && reason.message ? reason.message : String(reason)}`);
  });
  const error = console.error;
  console.error = function (...args) {
    seen.push(args.map(String).join(' '));
    return error.apply(console, args);
  };
})();
