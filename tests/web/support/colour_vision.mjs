// How a picture of the board looks to eyes that do not tell every colour apart: greyscale and
// the three dichromacies, simulated with the Machado, Oliveira and Fernandes (2009) matrices at
// severity 1.0, and what each cell of the solution overlay shows in such a view, measured in
// CIELAB colour differences (ΔE 1976). Pictures are decoded and encoded by the browser's own
// PNG codec; the arithmetic is done here.
import { readFile, writeFile } from 'node:fs/promises';

// Each view as a 3 x 3 matrix over red, green and blue. The matrices are applied to the
// gamma-encoded values, as CSS filters and most simulators apply them; that darkens pure red
// further than applying them to linear light would, so the check is the harder of the two.
// Greyscale keeps the luma of CSS's grayscale(100%).
const LUMA = [0.2126, 0.7152, 0.0722];
export const VIEWS = {
  greyscale: [LUMA, LUMA, LUMA],
  protanopia: [[0.152286, 1.052583, -0.204868], [0.114503, 0.786281, 0.099216], [-0.003882, -0.048116, 1.051998]],
  deuteranopia: [[0.367322, 0.860646, -0.227968], [0.280085, 0.672501, 0.047413], [-0.011820, 0.042940, 0.968881]],
  tritanopia: [[1.255528, -0.076749, -0.178779], [-0.078411, 0.930809, 0.147602], [0.004733, 0.691367, 0.303900]],
};

const clamp = (v) => Math.min(255, Math.max(0, Math.round(v)));

// A colour as another eye sees it.
export function simulate(matrix, [r, g, b]) {
  return matrix.map(([kr, kg, kb]) => clamp(kr * r + kg * g + kb * b));
}

// sRGB to CIELAB under D65.
function lab([r, g, b]) {
  const linear = (v) => {
    const c = v / 255;
    return c <= 0.04045 ? c / 12.92 : ((c + 0.055) / 1.055) ** 2.4;
  };
  const [lr, lg, lb] = [linear(r), linear(g), linear(b)];
  const x = (0.4124 * lr + 0.3576 * lg + 0.1805 * lb) / 0.95047;
  const y = 0.2126 * lr + 0.7152 * lg + 0.0722 * lb;
  const z = (0.0193 * lr + 0.1192 * lg + 0.9505 * lb) / 1.08883;
  const f = (t) => (t > 216 / 24389 ? Math.cbrt(t) : (24389 / 27 * t + 16) / 116);
  return [116 * f(y) - 16, 500 * (f(x) - f(y)), 200 * (f(y) - f(z))];
}

// The CIELAB distance of two colours: about 2.3 is the least an eye notices side by side.
export function deltaE(a, b) {
  const [p, q] = [lab(a), lab(b)];
  return Math.hypot(p[0] - q[0], p[1] - q[1], p[2] - q[2]);
}

// A PNG file's pixels as { width, height, data } (RGBA bytes), decoded in the page.
export async function decodePng(page, path) {
  const png = (await readFile(path)).toString('base64');
  const { width, height, rgba } = await page.evaluate(async (png) => {
    const bitmap = await createImageBitmap(await (await fetch(`data:image/png;base64,${png}`)).blob());
    const canvas = new OffscreenCanvas(bitmap.width, bitmap.height);
    const ctx = canvas.getContext('2d');
    ctx.drawImage(bitmap, 0, 0);
    const bytes = ctx.getImageData(0, 0, bitmap.width, bitmap.height).data;
    let binary = '';
    for (let i = 0; i < bytes.length; i += 0x8000) binary += String.fromCharCode(...bytes.subarray(i, i + 0x8000));
    return { width: bitmap.width, height: bitmap.height, rgba: btoa(binary) };
  }, png);
  return { width, height, data: new Uint8Array(Buffer.from(rgba, 'base64')) };
}

// Writes pixels as a PNG file, encoded in the page.
export async function writePng(page, path, { width, height, data }) {
  const png = await page.evaluate(async ([width, height, rgba]) => {
    const bytes = Uint8ClampedArray.from(atob(rgba), (c) => c.charCodeAt(0));
    const canvas = new OffscreenCanvas(width, height);
    canvas.getContext('2d').putImageData(new ImageData(bytes, width, height), 0, 0);
    const encoded = new Uint8Array(await (await canvas.convertToBlob({ type: 'image/png' })).arrayBuffer());
    let binary = '';
    for (let i = 0; i < encoded.length; i += 0x8000) binary += String.fromCharCode(...encoded.subarray(i, i + 0x8000));
    return btoa(binary);
  }, [width, height, Buffer.from(data).toString('base64')]);
  await writeFile(path, Buffer.from(png, 'base64'));
}

// The picture as a view shows it.
export function viewOf(picture, matrix) {
  const data = new Uint8Array(picture.data);
  for (let i = 0; i < data.length; i += 4) data.set(simulate(matrix, [data[i], data[i + 1], data[i + 2]]), i);
  return { ...picture, data };
}

// Where a cell's features lie, in logical pixels from its top left corner, [left, top, right,
// bottom): its face above the digit; the digit; and the rows below the digit's baseline, where
// digits draw nothing and a mark of the cell would stand.
const FACE = [1, 0, 16, 2];
const DIGIT = [2, 2, 16, 12];
const BELOW = [2, 13, 16, 17];

function pixelsIn(picture, cell, ratio, [left, top, right, bottom]) {
  const pixels = [];
  for (let y = Math.round((cell.y + top) * ratio); y < Math.round((cell.y + bottom) * ratio); ++y) {
    for (let x = Math.round((cell.x + left) * ratio); x < Math.round((cell.x + right) * ratio); ++x) {
      const i = 4 * (y * picture.width + x);
      pixels.push([picture.data[i], picture.data[i + 1], picture.data[i + 2]]);
    }
  }
  return pixels;
}

const mean = (pixels) => [0, 1, 2].map((c) => pixels.reduce((sum, p) => sum + p[c], 0) / pixels.length);
const farthest = (pixels, from) => pixels.reduce((best, p) => (deltaE(p, from) > deltaE(best, from) ? p : best));

// What a cell shows in a view: its face, its digit's ink (the pixel of the digit farthest from
// the face in the picture as it was shot, so the same pixel in every view), and its mark: how
// far the most distinct pixel below the digit stands from the face (0 where nothing is drawn).
export function cellLook(shot, view, cell, ratio) {
  const face = mean(pixelsIn(view, cell, ratio, FACE));
  const shotDigit = pixelsIn(shot, cell, ratio, DIGIT);
  const inkAt = shotDigit.indexOf(farthest(shotDigit, mean(pixelsIn(shot, cell, ratio, FACE))));
  const ink = pixelsIn(view, cell, ratio, DIGIT)[inkAt];
  const below = pixelsIn(view, cell, ratio, BELOW);
  return { face, ink, mark: deltaE(farthest(below, face), face) };
}

// How far apart two cells' looks stand by what covers enough of a cell to see at a glance: the
// face, and the mark. A digit's ink is thin strokes, and is left out.
export function lookDistance(a, b) {
  return Math.max(deltaE(a.face, b.face), Math.abs(a.mark - b.mark));
}
