// The service worker (sw.js), which keeps the whole site for a visit with no server. It comes
// once the page has started: its install asks for every file of the site again, and its script
// and those requests would otherwise compete with the first frame.
function registerWorker() {
  if ('serviceWorker' in navigator && location.protocol !== 'file:') {
    navigator.serviceWorker.register('sw.js').catch(() => {});
  }
}
