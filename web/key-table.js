// Builds the page's key list from the README's key table, so that the two cannot drift: the table
// that starts with the header "| key | what it does |" becomes an HTML table in place of the
// marker "<!-- key table -->" in the page.
// Usage: node key-table.js README.md index.html OUTPUT.html
'use strict';
const fs = require('fs');

const MARKER = '<!-- key table -->';

function escapeHtml(text) {
  return text.replace(/&/g, '&amp;').replace(/</g, '&lt;').replace(/>/g, '&gt;').replace(/"/g, '&quot;');
}

// The cells of a Markdown table row; "\|" is a bar inside a cell.
function cellsOf(line) {
  const inner = line.trim().replace(/^\|/, '').replace(/\|$/, '');
  return inner.split(/(?<!\\)\|/).map((cell) => cell.trim().replace(/\\\|/g, '|'));
}

// A cell's Markdown as HTML: the text escaped, `code` spans kept as code.
function inlineHtml(cell) {
  return cell
    .split(/(`[^`]*`)/)
    .map((part) => (/^`[^`]*`$/.test(part) ? '<code>' + escapeHtml(part.slice(1, -1)) + '</code>' : escapeHtml(part)))
    .join('');
}

// The rows [key, meaning] of the key table in `markdown`; throws when there is none.
function keyRows(markdown) {
  const lines = markdown.split(/\r?\n/);
  const start = lines.findIndex((line) => /^\|\s*key\s*\|\s*what it does\s*\|\s*$/i.test(line.trim()));
  if (start < 0 || !/^\|[\s|:-]+\|$/.test((lines[start + 1] || '').trim())) {
    throw new Error('the README has no table headed "| key | what it does |"');
  }
  const rows = [];
  for (let i = start + 2; i < lines.length && lines[i].trim().startsWith('|'); i += 1) {
    const cells = cellsOf(lines[i]);
    if (cells.length >= 2) rows.push([cells[0], cells[1]]);
  }
  if (rows.length === 0) throw new Error('the README\'s key table has no rows');
  return rows;
}

function keyTableHtml(rows) {
  const body = rows
    .map(([key, meaning]) => `<tr><th scope="row">${inlineHtml(key)}</th><td>${inlineHtml(meaning)}</td></tr>`)
    .join('\n');
  return `<table class="key-table">\n<thead><tr><th scope="col">Key</th><th scope="col">What it does</th></tr></thead>\n<tbody>\n${body}\n</tbody>\n</table>`;
}

function pageWithKeyTable(page, markdown) {
  if (!page.includes(MARKER)) throw new Error(`the page has no ${MARKER}`);
  return page.replace(MARKER, keyTableHtml(keyRows(markdown)));
}

module.exports = { keyRows, keyTableHtml, pageWithKeyTable };

if (require.main === module) {
  const [readme, page, output] = process.argv.slice(2);
  if (!readme || !page || !output) {
    console.error('usage: node key-table.js README.md index.html OUTPUT.html');
    process.exit(2);
  }
  try {
    fs.writeFileSync(output + '.tmp', pageWithKeyTable(fs.readFileSync(page, 'utf8'), fs.readFileSync(readme, 'utf8')));
    fs.renameSync(output + '.tmp', output);
  } catch (error) {
    console.error(`key-table.js: ${error.message}`);
    process.exit(1);
  }
}
