// The board for screen readers: a tool bar of the playable cells, whose active cell is the
// keyboard cursor's, each described by the sign toward column 0, and as text the solution, the
// signs and the status labels; each named as the board names it now, and in the tree only while
// it shows. A tool bar's buttons are widgets a screen reader enters its focus mode for, however
// the focus came there (a key, Tab, a click), so the board's letters and arrows reach the board
// and not the reader's own commands; the buttons of an application it reads in browse mode.
// No grid: its row and column words would contradict the cells' own.

const parts = [];  // by part number, the element a screen reader reads for it

function createParts() {
  for (const fact of FACTS.parts) {
    const element = document.createElement('div');
    element.id = fact.id;
    place(element, fact.rect);
    if (fact.cell) {
      element.setAttribute('role', 'button');
      if (fact.sign) element.setAttribute('aria-describedby', fact.sign);
      toolbar.append(element);
    } else {
      status.append(element);
    }
    parts[fact.part] = element;
    renamePart(fact.part, module.board.partName(fact.part));
    showPart(fact.part, module.board.partShown(fact.part));
  }
  activate(module.board.cursorPart());
  toolbar.setAttribute('aria-description', FACTS.boardKeys);
}

function showPart(part, shown) {
  if (parts[part]) setShown(parts[part], shown);
}

function renamePart(part, name) {
  const element = parts[part];
  if (!element) return;
  if (element.getAttribute('role') === 'button') element.setAttribute('aria-label', name);
  else element.textContent = name;
}

// The tool bar's active cell, which a screen reader reads while the tool bar has the focus.
function activate(part) {
  if (parts[part]) toolbar.setAttribute('aria-activedescendant', parts[part].id);
}

// An element laid out at a place of the board's, in its logical pixels.
function place(element, [x, y, width, height]) {
  element.style.left = x + 'px';
  element.style.top = y + 'px';
  element.style.width = width + 'px';
  element.style.height = height + 'px';
}
