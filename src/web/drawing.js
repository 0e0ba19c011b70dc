// The decoder of a repaint's drawing, which the module hands the page in one call.

// A repaint's drawing, as page_drawing.hpp lays it out, through a painter's primitives:
// `regions` holds x, y, width and height of each damaged region, `records` the records one after
// the other, each a code and its numbers, `texts` the captions' texts in turn, each ended by a
// NUL. The codes, the records' lengths and the alignments' codes are the facts' (`layout`).
function quorvelPaintDrawing(painter, layout, regions, records, texts) {
  const { fillRect, drawText, drawLine } = layout;
  const aligned = [];
  for (const [name, code] of Object.entries(layout.align)) aligned[code] = name;
  const captions = texts.split('\0');
  let caption = 0;
  painter.begin(Array.from(regions));
  for (let i = 0; i < records.length;) {
    const r = records;
    if (r[i] === fillRect.code) {
      painter.fillRect(r[i + 1], r[i + 2], r[i + 3], r[i + 4], r[i + 5]);
      i += fillRect.stride;
    } else if (r[i] === drawText.code) {
      // x, y, width, height, colour, font and alignment
      painter.drawText(r[i + 1], r[i + 2], r[i + 3], r[i + 4], captions[caption++], r[i + 6], r[i + 5], aligned[r[i + 7]]);
      i += drawText.stride;
    } else {
      painter.drawLine(r[i + 1], r[i + 2], r[i + 3], r[i + 4], r[i + 5]);
      i += drawLine.stride;
    }
  }
  painter.end();
}
