// Tile sheets in and out of the page: a set as a PNG sheet and its Tiled tileset, a PNG sheet as a
// set by its colours, and a PCX picture as PNG. tessoly-convert's own commands do the work inside
// the program (src/host/web/page_converter.cpp), on a folder of their own that holds only the
// files a command reads; the browser decodes the PNG images that the program then reads.
(function (root) {
  'use strict';

  const CONVERT_FOLDER = '/convert';
  const PALETTE = 'alt.pal'; // the palette the converter looks for beside a set, as the editor does

  // A name's part before its last extension: "castle" of "castle.tsf" and of "castle".
  function stemOf(name) {
    const stem = name.replace(/\.[^.]*$/, '');
    return stem === '' ? name : stem;
  }

  // The pixels of a PNG image as the browser decodes them: {width, height, rgba}, colours as
  // stored (no colour management) and alpha apart from them.
  async function decodePng(bytes) {
    const bitmap = await createImageBitmap(new Blob([bytes], { type: 'image/png' }),
      { premultiplyAlpha: 'none', colorSpaceConversion: 'none' });
    const canvas = new OffscreenCanvas(bitmap.width, bitmap.height);
    const context = canvas.getContext('2d', { willReadFrequently: true });
    context.drawImage(bitmap, 0, 0);
    const { data } = context.getImageData(0, 0, bitmap.width, bitmap.height);
    bitmap.close();
    return { width: canvas.width, height: canvas.height, rgba: new Uint8Array(data.buffer) };
  }

  // module(): the program's module; palette(): the folder's alt.pal, or null.
  function createSheets({ module, palette }) {
    // Runs `command` on the converter's folder holding `inputs` ({name: bytes}); resolves to
    // {ok, report, output(name)}, the folder emptied again.
    function run(command, inputs) {
      const { FS, tessolyPage } = module();
      try {
        FS.mkdir(CONVERT_FOLDER);
      } catch (error) {
        // it is there from an earlier command
      }
      for (const name of FS.readdir(CONVERT_FOLDER)) if (name !== '.' && name !== '..') FS.unlink(CONVERT_FOLDER + '/' + name);
      for (const [name, bytes] of Object.entries(inputs)) FS.writeFile(CONVERT_FOLDER + '/' + name, bytes);
      const { status, report } = command(tessolyPage);
      const outputs = {};
      for (const name of FS.readdir(CONVERT_FOLDER)) {
        if (name === '.' || name === '..') continue;
        if (!(name in inputs)) outputs[name] = FS.readFile(CONVERT_FOLDER + '/' + name);
        FS.unlink(CONVERT_FOLDER + '/' + name);
      }
      return { ok: status === 0, report: report.trim(), outputs };
    }

    function converter(...args) {
      return (page) => page.convert(args);
    }

    function withPalette(inputs) {
      const bytes = palette();
      return bytes ? { ...inputs, [PALETTE]: bytes } : inputs;
    }

    // The set `name` as `to-png SET SHEET --tsx TILESET` makes it: {ok, report, files: [{name, bytes}]}.
    function setAsSheet(name, bytes) {
      const stem = stemOf(name);
      const [set, sheet, tileset] = [stem + '.tsf', stem + '.png', stem + '.tsx'];
      const result = run(converter('to-png', set, sheet, '--tsx', tileset), withPalette({ [set]: bytes }));
      const files = [sheet, tileset].filter((file) => result.outputs[file]).map((file) => ({ name: file, bytes: result.outputs[file] }));
      return { ok: result.ok, report: result.report, files };
    }

    // The PNG sheet `name` as `from-png SHEET SET` takes it: {ok, report, set: {name, bytes}}.
    async function sheetAsSet(name, bytes) {
      const page = module().tessolyPage;
      try {
        page.decodedPng = { size: bytes.length, ...(await decodePng(bytes)) };
      } catch (error) {
        page.decodedPng = null; // the converter says why it cannot read the image
      }
      const stem = stemOf(name);
      const [sheet, set] = [stem + '.png', stem + '.tsf'];
      try {
        const result = run(converter('from-png', sheet, set), withPalette({ [sheet]: bytes }));
        return { ok: result.ok, report: result.report, set: result.ok ? { name: set, bytes: result.outputs[set] } : null };
      } finally {
        page.decodedPng = null;
      }
    }

    // The PCX picture `name` (the editor's export) as a PNG image: {ok, report, files}.
    function pcxAsPng(name, bytes) {
      const [pcx, png] = [stemOf(name) + '.pcx', stemOf(name) + '.png'];
      const result = run((page) => page.pcxAsPng(pcx, png), { [pcx]: bytes });
      return { ok: result.ok, report: result.report, files: result.ok ? [{ name: png, bytes: result.outputs[png] }] : [] };
    }

    return { setAsSheet, sheetAsSet, pcxAsPng };
  }

  const api = { stemOf, createSheets };
  if (typeof module !== 'undefined' && module.exports) module.exports = api;
  else root.TessolySheets = api;
})(typeof self !== 'undefined' ? self : this);
