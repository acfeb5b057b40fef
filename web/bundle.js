// Puts the page's style sheet and its scripts into the page itself, the scripts joined in the order
// given, so that the page loads no file of its own but the program's. Each script keeps to itself
// (a function of its own) and names what it offers the others on `self`. The start's scripts go
// at the top of the page, where they run before the rest is parsed; the others at its end.
// Given a minifier (Emscripten's tools/acorn-optimizer.js, which the glue is minified with), the
// joined scripts lose their comments and spaces: half their size, a third of the page's bytes.
// Usage: node bundle.js PAGE.html OUTPUT.html STYLE.css START_SCRIPT.js... --end SCRIPT.js...
//        [--minify-with ACORN_OPTIMIZER.js]
'use strict';
const fs = require('fs');
const os = require('os');
const path = require('path');
const { execFileSync } = require('child_process');

const STYLE_LINK = '<link rel="stylesheet" href="style.css">';
const START_TAG = '<script src="tessoly-start.js"></script>';
const SCRIPT_TAG = '<script src="tessoly-page.js"></script>';

function joinedScripts(scripts) {
  return scripts.map((script) => `// ---- ${path.basename(script)}\n${fs.readFileSync(script, 'utf8')}`).join('\n');
}

// The script without its comments and spaces, printed again by the minifier from its syntax tree
// (names are kept: the page's scripts name what they offer each other on `self`).
function minified(script, minifier) {
  const folder = fs.mkdtempSync(path.join(os.tmpdir(), 'tessoly-bundle-'));
  try {
    const file = path.join(folder, 'script.js');
    fs.writeFileSync(file, script);
    return execFileSync(process.execPath, [minifier, file, 'minifyWhitespace'],
      { encoding: 'utf8', maxBuffer: 64 * 1024 * 1024, stdio: ['ignore', 'pipe', 'inherit'] });
  } finally {
    fs.rmSync(folder, { recursive: true, force: true });
  }
}

// The page with the style sheet and the joined scripts in place of the tags that name them.
function inlinePage(page, style, startScript, script) {
  for (const [text, closing] of [[style, '</style'], [startScript, '</script'], [script, '</script']]) {
    if (text.toLowerCase().includes(closing)) throw new Error(`a text to put in the page holds "${closing}"`);
  }
  for (const tag of [STYLE_LINK, START_TAG, SCRIPT_TAG]) if (!page.includes(tag)) throw new Error(`the page has no ${tag}`);
  return page
    .replace(STYLE_LINK, () => `<style>\n${style}</style>`)
    .replace(START_TAG, () => `<script>\n${startScript}</script>`)
    .replace(SCRIPT_TAG, () => `<script>\n${script}</script>`);
}

module.exports = { joinedScripts, minified, inlinePage };

if (require.main === module) {
  const [page, output, style, ...rest] = process.argv.slice(2);
  const minifierAt = rest.indexOf('--minify-with');
  const minifier = minifierAt >= 0 ? rest[minifierAt + 1] : null;
  const scripts = minifierAt >= 0 ? rest.slice(0, minifierAt) : rest;
  const end = scripts.indexOf('--end');
  if (!page || !output || !style || end < 1 || end === scripts.length - 1 || (minifierAt >= 0 && !minifier)) {
    console.error('usage: node bundle.js PAGE.html OUTPUT.html STYLE.css START_SCRIPT.js... --end SCRIPT.js... ' +
      '[--minify-with ACORN_OPTIMIZER.js]');
    process.exit(2);
  }
  try {
    const shrink = (script) => (minifier ? minified(script, minifier) : script);
    const html = inlinePage(fs.readFileSync(page, 'utf8'), fs.readFileSync(style, 'utf8'),
      shrink(joinedScripts(scripts.slice(0, end))), shrink(joinedScripts(scripts.slice(end + 1))));
    fs.writeFileSync(output + '.tmp', html);
    fs.renameSync(output + '.tmp', output);
  } catch (error) {
    console.error(`bundle.js: ${error.message}`);
    process.exit(1);
  }
}
