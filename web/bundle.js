// Puts the page's style sheet and its scripts into the page itself, the scripts joined in the order
// given, so that the page loads no file of its own but the program's. Each script keeps to itself
// (a function of its own) and names what it offers the others on `self`. The start's scripts go
// at the top of the page, where they run before the rest is parsed; the others at its end.
// Usage: node bundle.js PAGE.html OUTPUT.html STYLE.css START_SCRIPT.js... --end SCRIPT.js...
'use strict';
const fs = require('fs');
const path = require('path');

const STYLE_LINK = '<link rel="stylesheet" href="style.css">';
const START_TAG = '<script src="tessoly-start.js"></script>';
const SCRIPT_TAG = '<script src="tessoly-page.js"></script>';

function joinedScripts(scripts) {
  return scripts.map((script) => `// ---- ${path.basename(script)}\n${fs.readFileSync(script, 'utf8')}`).join('\n');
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

module.exports = { joinedScripts, inlinePage };

if (require.main === module) {
  const [page, output, style, ...scripts] = process.argv.slice(2);
  const end = scripts.indexOf('--end');
  if (!page || !output || !style || end < 1 || end === scripts.length - 1) {
    console.error('usage: node bundle.js PAGE.html OUTPUT.html STYLE.css START_SCRIPT.js... --end SCRIPT.js...');
    process.exit(2);
  }
  try {
    const html = inlinePage(fs.readFileSync(page, 'utf8'), fs.readFileSync(style, 'utf8'),
      joinedScripts(scripts.slice(0, end)), joinedScripts(scripts.slice(end + 1)));
    fs.writeFileSync(output + '.tmp', html);
    fs.renameSync(output + '.tmp', output);
  } catch (error) {
    console.error(`bundle.js: ${error.message}`);
    process.exit(1);
  }
}
