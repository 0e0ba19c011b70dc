// P and the Pause key pause a level and go on again from anywhere in the page, as in the window: a
// player reaching for the key in a hurry need not first find the board. With Ctrl, Alt or Meta
// they are the browser's and the access keys'. Only when the board took the key (a level is
// played) is its default stopped; in the other phases it goes on to the browser as before.
// A key held down pauses once: its repeats would pause and go on over and over.

function isPauseKey(event) {
  return event.key === 'p' || event.key === 'P' || event.key === 'Pause';
}

function listenToPauseKeys() {
  window.addEventListener('keydown', (event) => {
    if (event.ctrlKey || event.altKey || event.metaKey || !isPauseKey(event) || event.repeat) return;
    if (module.board.pauseKey()) event.preventDefault();
  });
}
