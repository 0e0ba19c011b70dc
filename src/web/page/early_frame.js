// The start-up board before the module is in. The board starts the same way every time, so the
// build ran its module and recorded the calls it makes of the page up to its first frame
// (QUORVEL_FIRST_FRAME): the buttons it shows, the focus and the drawing. The page makes them as
// soon as its fonts are in, while the module is still on its way. Presses and pointers meanwhile
// wait, in their order, and go to the board the moment it has started. The module's own first
// frame is then compared with the recording, paint for paint, and only what differs is painted.
// The recording is the light scheme's; in another scheme the page waits for the module.

const RECORDED_CALLS = QUORVEL_FIRST_FRAME;
const recordedPaints = RECORDED_CALLS.filter(([call]) => call === 'paint');
let recordedShown = false;      // the recording is on the canvas, until the module paints its own
let recordingOnScreen = false;  // a frame has shown the recording
let boardRepainted = false;     // the module painted something the recording had not
let nextRecordedPaint = 0;      // the recording's paint that the module's next one is compared with
let boardStarted = false;       // the board takes input from now on
const waitingInput = [];        // [call, arguments] of the board's, made before it started

const paintRecording = () => {
  for (const [, regions, records, texts] of recordedPaints) quorvelPaintDrawing(painter, FACTS.drawing, regions, records, texts);
};

// Where the page starts in the light scheme and the module is not in yet, nor has failed to
// come, the recorded frame.
function showRecordedFrame() {
  if (document.documentElement.dataset.state === 'failed' || schemeColours() !== LIGHT_COLOURS) return;
  holdFocusUntilFirstFrame();
  for (const [call, ...args] of RECORDED_CALLS) {
    if (call === 'showButton' || call === 'focusButton') host[call](...args);
  }
  paintRecording();
  recordedShown = true;
  performance.mark('quorvel-first-paint');
  listenToEarlyInput();
  afterThisFrame(() => {
    recordingOnScreen = true;
    if (!module) releaseHeldFocus();
  });
}

// The whole board painted again (a new canvas size, fonts come late): by the module once it is
// in, from the recording before.
function repaintBoard() {
  if (module) module.board.repaintAll();
  else if (recordedShown) paintRecording();
}

// Whether a repaint of the module's is the recording's next one, which the canvas shows already.
function paintsRecording(regions, records, texts) {
  if (!recordedShown) return false;
  const recorded = recordedPaints[nextRecordedPaint++];
  if (recorded && recorded[3] === texts && sameNumbers(recorded[1], regions) && sameNumbers(recorded[2], records)) return true;
  recordedShown = false;  // the module paints from here on
  return false;
}

// A plain loop: the drawing's thousands of numbers are compared in a fraction of the time
// Array.prototype.every takes.
function sameNumbers(list, numbers) {
  if (list.length !== numbers.length) return false;
  for (let i = 0; i < list.length; ++i) if (list[i] !== numbers[i]) return false;
  return true;
}

// The module's repaints that are not the recording's.
function noteRepaint() {
  boardRepainted = true;
}

// A call of the player's input into the board, made at once once it has started, kept until then.
function toBoard(call, ...args) {
  if (boardStarted) module.board[call](...args);
  else waitingInput.push([call, args]);
}

// The board has started: what the player did before it is handed in, in order. Whether the
// canvas shows just what a frame has shown already: the recording, and nothing since.
function startTakingInput() {
  boardStarted = true;
  recordedShown = false;
  for (const [call, args] of waitingInput.splice(0)) module.board[call](...args);
  performance.mark('quorvel-input-ready');
  return recordingOnScreen && !boardRepainted;
}

// The pointer and the buttons' access keys, from the first frame on, whoever painted it.
let earlyInputHeard = false;
function listenToEarlyInput() {
  if (earlyInputHeard) return;
  earlyInputHeard = true;
  listenToAccessKeys();
  listenToPointers();
}
