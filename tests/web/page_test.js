// The test site's part of the page's script, in its scope after its own files: the live region
// says, as data-pending, that a text is on its way to it (live_region_quirk.js puts it up a
// moment after it was emptied), so that the tests wait on that rather than on a time; what the
// board said is kept in order; the screen wake lock's requests and releases are recorded; and F9
// moves the countdown's clock on to the next milestone.
{
  const speak = host.speak;
  const said = window.quorvelSaid = [];  // every text the board said, in order
  host.speak = (text) => {
    speak(text);
    if (text !== '') said.push(text);
    if (text === '') delete announcer.dataset.pending;
    else announcer.dataset.pending = '';
  };
  new MutationObserver(() => {
    if (announcer.textContent !== '') delete announcer.dataset.pending;
  }).observe(announcer, { childList: true });
}

// The screen wake lock as the page asks for it and lets it go, for the tests to read in order:
// window.quorvelWakeLocks holds 'asked', 'held' and 'released' as they come.
if ('wakeLock' in navigator) {
  const seen = window.quorvelWakeLocks = [];
  const request = navigator.wakeLock.request.bind(navigator.wakeLock);
  navigator.wakeLock.request = (type) => {
    seen.push('asked');
    return request(type).then((lock) => {
      seen.push('held');
      lock.addEventListener('release', () => seen.push('released'));
      return lock;
    });
  };
}

// F9, the test builds' own key, moves the countdown's clock on to the next of the clock's
// milestones (60, 30 and 10 seconds left) of a level played, and its timer fires: a check over
// AT-SPI, which presses keys only, hears a milestone at once (tests/atspi/spoken_flow.py).
window.addEventListener('keydown', (event) => {
  if (event.key !== 'F9' || !module) return;
  event.preventDefault();
  const test = window.quorvelModule.test;
  const timeleft = test.timeleft();
  const milestone = [60, 30, 10].find((seconds) => seconds < timeleft);
  if (milestone !== undefined) test.moveClock(1000 * (timeleft - milestone));
});
