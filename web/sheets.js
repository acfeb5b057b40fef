// Tile sheets in and out of the page: a set as a PNG sheet and its Tiled tileset, a PNG sheet as a
// set by its colours, and a PCX picture as PNG. tessoly-convert's own commands do the work, built
// as a module of their own (src/host/web/page_converter.cpp) that is loaded when first needed, on
// a folder that holds only the files a command reads; the browser decodes the PNG images that the
// converter then reads.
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

  // The converter's module, loaded once (its script is beside the page).
  let converter = null;
  function loadConverter() {
    if (!converter) {
      converter = new Promise((resolve, reject) => {
        const script = document.createElement('script');
        script.src = 'tessoly-convert-web.js';
        script.onload = () => root.TessolyConverter().then(resolve, reject);
        script.onerror = () => reject(new Error('the converter could not be loaded'));
        document.head.append(script);
      });
      converter.catch(() => {
        converter = null; // tried again at the next use
      });
    }
    return converter;
  }

  // palette(): the folder's alt.pal, or null, or a promise of either.
  function createSheets({ palette }) {
    // Runs `command` on the converter's folder holding `inputs` ({name: bytes}); resolves to
    // {ok, report, outputs: {name: bytes}}, the folder emptied again.
    async function run(command, inputs) {
      let module;
      try {
        module = await loadConverter();
      } catch (error) {
        return { ok: false, report: 'The converter could not be loaded: ' + error.message + '.', outputs: {} };
      }
      const { FS, ccall, UTF8ToString } = module;
      try {
        FS.mkdir(CONVERT_FOLDER);
      } catch (error) {
        // it is there from an earlier command
      }
      for (const name of FS.readdir(CONVERT_FOLDER)) if (name !== '.' && name !== '..') FS.unlink(CONVERT_FOLDER + '/' + name);
      for (const [name, bytes] of Object.entries(inputs)) FS.writeFile(CONVERT_FOLDER + '/' + name, bytes);
      const status = command(module, ccall);
      const report = UTF8ToString(ccall('tessoly_convert_report', 'number', [], []));
      const outputs = {};
      for (const name of FS.readdir(CONVERT_FOLDER)) {
        if (name === '.' || name === '..') continue;
        if (!(name in inputs)) outputs[name] = FS.readFile(CONVERT_FOLDER + '/' + name);
        FS.unlink(CONVERT_FOLDER + '/' + name);
      }
      return { ok: status === 0, report: report.trim(), outputs };
    }

    function converter(...args) {
      return (module, ccall) => ccall('tessoly_convert', 'number', ['string'], [args.join('\n')]);
    }

    async function withPalette(inputs) {
      const bytes = await palette();
      return bytes ? { ...inputs, [PALETTE]: bytes } : inputs;
    }

    // The set `name` as `to-png SET SHEET --tsx TILESET` makes it: {ok, report, files: [{name, bytes}]}.
    async function setAsSheet(name, bytes) {
      const stem = stemOf(name);
      const [set, sheet, tileset] = [stem + '.tsf', stem + '.png', stem + '.tsx'];
      const result = await run(converter('to-png', set, sheet, '--tsx', tileset), await withPalette({ [set]: bytes }));
      const files = [sheet, tileset].filter((file) => result.outputs[file]).map((file) => ({ name: file, bytes: result.outputs[file] }));
      return { ok: result.ok, report: result.report, files };
    }

    // The PNG sheet `name` as `from-png SHEET SET` takes it: {ok, report, set: {name, bytes}}.
    async function sheetAsSet(name, bytes) {
      let decoded = null; // without it, the converter says why it cannot read the image
      try {
        decoded = { size: bytes.length, ...(await decodePng(bytes)) };
      } catch (error) {
        decoded = null;
      }
      const stem = stemOf(name);
      const [sheet, set] = [stem + '.png', stem + '.tsf'];
      const fromPng = converter('from-png', sheet, set);
      const result = await run((module, ccall) => {
        module.decodedPng = decoded;
        try {
          return fromPng(module, ccall);
        } finally {
          module.decodedPng = null;
        }
      }, await withPalette({ [sheet]: bytes }));
      return { ok: result.ok, report: result.report, set: result.ok ? { name: set, bytes: result.outputs[set] } : null };
    }

    // The PCX picture `name` (the editor's export) as a PNG image: {ok, report, files}.
    async function pcxAsPng(name, bytes) {
      const [pcx, png] = [stemOf(name) + '.pcx', stemOf(name) + '.png'];
      const result = await run((module, ccall) => ccall('tessoly_pcx_as_png', 'number', ['string', 'string'], [pcx, png]),
        { [pcx]: bytes });
      return { ok: result.ok, report: result.report, files: result.ok ? [{ name: png, bytes: result.outputs[png] }] : [] };
    }

    return { setAsSheet, sheetAsSet, pcxAsPng };
  }

  const api = { stemOf, createSheets, loadConverter };
  if (typeof module !== 'undefined' && module.exports) module.exports = api;
  else root.TessolySheets = api;
})(typeof self !== 'undefined' ? self : this);
