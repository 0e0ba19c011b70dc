// What waits for the page's first frame. Its frame needs the board painted and the buttons it
// shows, nothing else: moving the focus brings the page's style and layout up to date, and the
// parts for screen readers and the buttons it does not show are hundreds of elements to lay out,
// none of which changes a pixel of it. So until that frame is shown, the focus the board asks for
// waits, and the last one asked for is given once it is.

let focusHeld = null;  // until the first frame is shown: { element } of the focus asked for

// Moves the keyboard's focus, once the first frame is shown.
function focus(element) {
  noteFocusLeaving();
  if (focusHeld) focusHeld.element = element;
  else element.focus({ preventScroll: true });
}

function holdFocusUntilFirstFrame() {
  focusHeld = { element: null };
}

function releaseHeldFocus() {
  const { element } = focusHeld;
  focusHeld = null;
  if (element) focus(element);
}

// Runs `then` once the frame being made now has been shown: from a task posted in its animation
// callbacks, which comes after the frame's style, layout and paint. A page in a background tab
// makes no frames, so a timer stands in for the frame there.
function afterThisFrame(then) {
  let done = false;
  const once = () => {
    if (done) return;
    done = true;
    then();
  };
  requestAnimationFrame(() => {
    const channel = new MessageChannel();
    channel.port1.onmessage = once;
    channel.port2.postMessage(null);
  });
  setTimeout(once, 250);
}
