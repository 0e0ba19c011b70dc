// A work-round for Orca, the Linux screen reader, which loses its place when the element that has
// the focus, or had it until the focus last moved, leaves the accessibility tree too soon. Seen
// with Orca 43 in Chromium 156 and Firefox 153 ESR:
// - Chromium sends a frame's removals before its focus change, so Orca, seeing its focus go,
//   picks a focus of its own and then does not read the real one;
// - Orca stops on a focus change that finds its last focus gone, which in Firefox it reaches
//   some 300 ms after the key.
// So that element leaves the screen at once and the tree a second later, once Orca has taken the
// focus that came instead; until then it shows nothing, takes no pointer and is no Tab stop. All
// else goes at once. The page's style gives the leaving class its look. Once Orca reads a
// removed focus's successor in both, this file can go, and setShown set `hidden` alone.

const LEAVING_MS = 1000;
let leftFocus = null;  // what had the focus before it last moved

// What a screen reader has as the focus: the focused button, or the board's active cell.
function focusedObject() {
  const active = document.activeElement;
  if (active === toolbar) return document.getElementById(toolbar.getAttribute('aria-activedescendant'));
  return active === document.body ? null : active;
}

// The focus is about to move: what has it now is what lingers if it leaves.
function noteFocusLeaving() {
  leftFocus = focusedObject();
}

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

// A second work-round for Orca, for the page's first focus: Orca takes the first focus it reads
// in a web document it was not in for its place there and says nothing of it, and of two focus
// events queued it reads only the later one. Firefox 153 ESR gives the page the browser's focus
// while it loads (the page says it has it from the start, and its window's focus event comes a
// moment later), often just before the module is in; Orca, still busy with the load's events,
// then skips the page's own focus, takes Start silently, and never says it, since Start stays its
// focus (seen with Orca 43, at one load in three). So where the browser's focus came while the
// page loaded, the first focus waits until the page has had it for a while, time for Orca to have
// read the page's own focus; where it comes later, to a focus given already and untouched, that
// focus leaves for the page and comes back as late. Until it is given, a key or a press gives it
// at once, so no key goes astray. A page that had the browser's focus from the start and is told
// nothing more (Chromium 156) gives it at once, as before. Once Orca says a first focus that comes
// straight into a document, this part can go, and the focus be given at once.

const FOCUS_HEARD_AFTER_MS = 750;
const PLAYER_INPUTS = ['keydown', 'pointerdown'];  // seen before the page's own handlers
let pageFocusedAt = null;  // when the browser's focus first came to the page, once it has
window.addEventListener('focus', (event) => {
  if (event.target === window && pageFocusedAt === null) pageFocusedAt = performance.now();
});

// Runs `give` now, or once a screen reader can hear the focus it gives.
function whenFocusCanBeHeard(give) {
  if (pageFocusedAt === null) {
    give();
    giveAgainWhenPageFocused();
    return;
  }
  const waited = performance.now() - pageFocusedAt;
  if (waited >= FOCUS_HEARD_AFTER_MS) give();
  else giveBeforeAnyInput(give, FOCUS_HEARD_AFTER_MS - waited);
}

// The browser's focus may still come to a page whose focus was given already: the screen reader
// would take it silently, so, unless a key or a press came first, it leaves for the page and is
// given again.
function giveAgainWhenPageFocused() {
  const given = document.activeElement;
  const stop = () => {
    window.removeEventListener('focus', onFocus);
    for (const input of PLAYER_INPUTS) window.removeEventListener(input, stop, true);
  };
  const onFocus = (event) => {
    if (event.target !== window) return;
    stop();
    if (document.activeElement !== given || given === document.body) return;
    given.blur();
    giveBeforeAnyInput(() => given.focus({ preventScroll: true }), FOCUS_HEARD_AFTER_MS);
  };
  window.addEventListener('focus', onFocus);
  for (const input of PLAYER_INPUTS) window.addEventListener(input, stop, true);
}

// Runs `give` after `delay`, or at the first key or press before that.
function giveBeforeAnyInput(give, delay) {
  const giveOnce = () => {
    clearTimeout(timer);
    for (const input of PLAYER_INPUTS) window.removeEventListener(input, giveOnce, true);
    give();
  };
  const timer = setTimeout(giveOnce, delay);
  for (const input of PLAYER_INPUTS) window.addEventListener(input, giveOnce, true);
}
