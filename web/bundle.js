// Joins the page's scripts into one file, in the order given, so that the page loads one script
// of its own instead of one a concern. Each script keeps to itself (a function of its own) and
// names what it offers the others on `self`.
// Usage: node bundle.js OUTPUT.js SCRIPT.js...
'use strict';
const fs = require('fs');
const path = require('path');

function bundle(scripts) {
  return scripts.map((script) => `// ---- ${path.basename(script)}\n${fs.readFileSync(script, 'utf8')}`).join('\n');
}

module.exports = { bundle };

if (require.main === module) {
  const [output, ...scripts] = process.argv.slice(2);
  if (!output || scripts.length === 0) {
    console.error('usage: node bundle.js OUTPUT.js SCRIPT.js...');
    process.exit(2);
  }
  try {
    fs.writeFileSync(output + '.tmp', bundle(scripts));
    fs.renameSync(output + '.tmp', output);
  } catch (error) {
    console.error(`bundle.js: ${error.message}`);
    process.exit(1);
  }
}
