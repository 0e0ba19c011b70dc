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
