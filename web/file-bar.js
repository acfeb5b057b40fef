// The file bar: the folder's files with their sizes, each to download or delete; files to upload,
// chosen or dropped on the page. What each file is, it judges by its content.
(function (root) {
  'use strict';

  const RECORD_SIZE = 512;
  const HEADER_SIZE = 3;
  const PALETTE_SIZE = 1536;

  function int16(bytes, at) {
    const value = bytes[at] | (bytes[at + 1] << 8);
    return value >= 0x8000 ? value - 0x10000 : value;
  }

  function isPalette(bytes) {
    if (bytes.length !== PALETTE_SIZE) return false;
    for (let at = 0; at < bytes.length; at += 2) if (bytes[at + 1] !== 0 || bytes[at] > 63) return false;
    return true;
  }

  // A 256-colour PCX: its header, and the palette's marker 769 bytes from the end.
  function isPcx(bytes) {
    return bytes.length >= 128 + 769 && bytes[0] === 0x0a && bytes[1] === 5 && bytes[2] === 1 &&
      bytes[bytes.length - 769] === 0x0c;
  }

  function isPng(bytes) {
    return bytes.length >= 8 && [0x89, 0x50, 0x4e, 0x47, 0x0d, 0x0a, 0x1a, 0x0a].every((byte, i) => bytes[i] === byte);
  }

  function isTileSet(bytes) {
    return bytes.length >= HEADER_SIZE + RECORD_SIZE && (bytes.length - HEADER_SIZE) % RECORD_SIZE === 0 &&
      int16(bytes, 0) >= 0;
  }

  function isText(bytes) {
    if (bytes.length === 0) return false;
    for (const byte of bytes) if (byte < 9 || (byte > 13 && byte < 32) || byte === 127) return false;
    return true;
  }

  // What a file is by its content: {kind, extension, what} (extension '' where no kind fits).
  function kindOf(bytes) {
    if (isPalette(bytes)) return { kind: 'palette', extension: '.pal', what: 'a palette' };
    if (isPcx(bytes)) return { kind: 'pcx', extension: '.pcx', what: 'a PCX image' };
    if (isPng(bytes)) return { kind: 'png', extension: '.png', what: 'a PNG image' };
    if (isTileSet(bytes)) {
      const count = int16(bytes, 0);
      return { kind: 'set', extension: '.tsf', what: `a tile set of ${count} tile${count === 1 ? '' : 's'}` };
    }
    if (isText(bytes)) return { kind: 'text', extension: '', what: 'a text file' };
    if (bytes.length === 0) return { kind: 'empty', extension: '', what: 'an empty file' };
    return { kind: 'other', extension: '', what: 'a file of a kind Tessoly does not read' };
  }

  // The name a download gets: a name without an extension gets its kind's, judged by its content.
  function downloadName(name, bytes) {
    return /\.[^.]+$/.test(name) ? name : name + kindOf(bytes).extension;
  }

  // What the page says about an upload it took into the folder.
  function uploadNote(name, bytes) {
    const { kind, what } = kindOf(bytes);
    const note = `${name}: ${what}`;
    if (kind === 'text') return `${note}. Tessoly reads no text but its font (fontdata.dat); kept as it is.`;
    if (kind === 'other' || kind === 'empty' || kind === 'png') return `${note}; kept as it is.`;
    return `${note}.`;
  }

  function formatSize(bytes) {
    return bytes < 10240 ? bytes + ' B' : Math.round(bytes / 1024) + ' KB';
  }

  // list: the <ul>; focusScreen(): gives the keys back to the screen after a button.
  function createFileBar({ list, focusScreen }) {
    function save(name, bytes) {
      const url = URL.createObjectURL(new Blob([bytes], { type: 'application/octet-stream' }));
      const link = document.createElement('a');
      link.href = url;
      link.download = downloadName(name, bytes);
      document.body.append(link);
      link.click();
      link.remove();
      setTimeout(() => URL.revokeObjectURL(url), 60000);
    }

    function button(className, text, title, action) {
      const element = document.createElement('button');
      element.type = 'button';
      element.className = className;
      element.textContent = text;
      element.title = title;
      element.addEventListener('click', action);
      return element;
    }

    // The downloads a file also offers in another format, by its kind: each button downloads the
    // one file of the conversion whose name ends so (a browser lets a click download one file).
    const CONVERSIONS = {
      set: [
        { text: 'PNG sheet', ending: '.png', title: 'Download as a PNG tile sheet: ' },
        { text: 'Tiled tileset', ending: '.tsx', title: 'Download the Tiled tileset (.tsx) of its PNG sheet: ' },
      ],
      pcx: [{ text: 'As PNG', ending: '.png', title: 'Download as a PNG image: ' }],
    };

    // files: [{name, size, loaded, kind}]; content(name): the bytes to hand out (or a promise of
    // them); remove(name): deletes a file, or null where the list is read-only; convert(kind, name,
    // bytes): a promise of {ok, report, files: [{name, bytes}]}, the file in another format, or
    // null where the page cannot convert; note(text): tells the user why a download or conversion
    // failed ('' clears it); unread(name): what to say when content gave nothing.
    function show(files, { content, remove, convert = null, note = () => {}, unread = (name) => name + ' could not be read.' }) {
      // The bytes of a file, or null once the user is told why there are none.
      const read = async (name) => {
        const bytes = await Promise.resolve().then(() => content(name)).catch(() => null);
        if (!bytes) note(unread(name));
        return bytes;
      };
      list.replaceChildren(
        ...files.map((file) => {
          const item = document.createElement('li');
          item.dataset.name = file.name;
          const name = document.createElement('span');
          name.className = 'name';
          name.textContent = file.name;
          const size = document.createElement('span');
          size.className = 'size';
          size.textContent = formatSize(file.size) + (file.loaded ? ', loaded' : '');
          const download = button('download', 'Download', 'Download ' + file.name, async () => {
            const bytes = await read(file.name);
            if (bytes) {
              save(file.name, bytes);
              note('');
            }
            focusScreen();
          });
          item.append(name, size, download);
          for (const conversion of (convert && CONVERSIONS[file.kind]) || []) {
            item.append(button('convert', conversion.text, conversion.title + file.name, async () => {
              const bytes = await read(file.name);
              const made = bytes ? await convert(file.kind, file.name, bytes) : null;
              if (made) {
                const output = made.files.find((made) => made.name.endsWith(conversion.ending));
                if (output) save(output.name, output.bytes);
                note(made.ok ? '' : made.report);
              }
              focusScreen();
            }));
          }
          if (remove) {
            item.append(button('delete', 'Delete', 'Delete ' + file.name, () => {
              if (window.confirm('Delete ' + file.name + ' from this browser?')) remove(file.name);
              focusScreen();
            }));
          }
          return item;
        })
      );
    }

    return { show };
  }

  const api = { kindOf, downloadName, uploadNote, formatSize, createFileBar };
  if (typeof module !== 'undefined' && module.exports) module.exports = api;
  else root.TessolyFileBar = api;
})(typeof self !== 'undefined' ? self : this);
