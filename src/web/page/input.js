// The pointer and the board's keys, handed to the board; and a new viewport, which fits it again.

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
    toBoard('pointerDown', x, y, event.pointerType !== 'mouse', event.timeStamp);
    if (event.pointerType !== 'mouse') event.preventDefault();
  });
  root.addEventListener('mousedown', (event) => { if (event.target === canvas) event.preventDefault(); });
  // The release counts wherever it happens: away from the pressed cell it clicks nothing.
  window.addEventListener('pointerup', (event) => {
    if (event.pointerId !== pressedPointer || event.button !== 0) return;
    pressedPointer = null;
    const [x, y] = boardPoint(event);
    toBoard('pointerUp', x, y);
  });
  // A pinch or a scroll took the finger.
  window.addEventListener('pointercancel', (event) => {
    if (event.pointerId !== pressedPointer) return;
    pressedPointer = null;
    toBoard('pointerCancel');
  });
  window.addEventListener('resize', refit);
  followPinchZoom();
}

function listenToBoardKeys() {
  // Where the keyboard is decides where the cursor's frame shows.
  toolbar.addEventListener('focus', () => module.board.boardKeyboard(true));
  toolbar.addEventListener('blur', () => module.board.boardKeyboard(false));
  // The board's own keys while it has the keyboard; Tab and the access keys stay the page's.
  toolbar.addEventListener('keydown', (event) => {
    if (event.ctrlKey || event.altKey || event.metaKey) return;
    if (module.board.key(event.key)) event.preventDefault();
  });
}
