// Compares two PNG pictures of the same size in the browser's own image decoder: the share of
// pixels whose colour differs by more than a threshold in any channel.
import { readFile } from 'node:fs/promises';

// Besides the share over the whole picture, the worst square block of `block` pixels: a wrong
// colour or a misplaced element fills whole blocks, where anti-aliased text only speckles them.
// Pixels inside a mask, [left, top, right, bottom) in the pictures' pixels, count as the same.
export async function comparePictures(page, pathA, pathB, threshold = 64, block = 16, masks = []) {
  const [a, b] = await Promise.all([readFile(pathA), readFile(pathB)]);
  return page.evaluate(async ([a, b, threshold, block, masks]) => {
    const decode = async (base64) => {
      const bitmap = await createImageBitmap(await (await fetch(`data:image/png;base64,${base64}`)).blob());
      const canvas = new OffscreenCanvas(bitmap.width, bitmap.height);
      const ctx = canvas.getContext('2d');
      ctx.drawImage(bitmap, 0, 0);
      return { width: bitmap.width, height: bitmap.height, data: ctx.getImageData(0, 0, bitmap.width, bitmap.height).data };
    };
    const [x, y] = [await decode(a), await decode(b)];
    if (x.width !== y.width || x.height !== y.height) {
      return { sameSize: false, sizes: [[x.width, x.height], [y.width, y.height]] };
    }
    let differing = 0;
    const rows = new Map();
    const columnsOfBlocks = Math.ceil(x.width / block);
    const blocks = new Map();
    const masked = (column, row) => masks.some(([left, top, right, bottom]) =>
      column >= left && column < right && row >= top && row < bottom);
    for (let i = 0; i < x.data.length; i += 4) {
      const d = Math.max(Math.abs(x.data[i] - y.data[i]), Math.abs(x.data[i + 1] - y.data[i + 1]),
                         Math.abs(x.data[i + 2] - y.data[i + 2]));
      if (d > threshold) {
        const row = Math.floor(i / 4 / x.width), column = (i / 4) % x.width;
        if (masked(column, row)) continue;
        ++differing;
        rows.set(row, (rows.get(row) || 0) + 1);
        const key = Math.floor(row / block) * columnsOfBlocks + Math.floor(column / block);
        blocks.set(key, (blocks.get(key) || 0) + 1);
      }
    }
    const worstRows = [...rows.entries()].sort((p, q) => q[1] - p[1]).slice(0, 5);
    let worstBlock = { share: 0, x: 0, y: 0 };
    for (const [key, count] of blocks) {
      if (count / (block * block) > worstBlock.share) {
        worstBlock = { share: count / (block * block), x: (key % columnsOfBlocks) * block,
                       y: Math.floor(key / columnsOfBlocks) * block };
      }
    }
    return { sameSize: true, differing, share: differing / (x.width * x.height), worstRows, worstBlock };
  }, [a.toString('base64'), b.toString('base64'), threshold, block, masks]);
}
