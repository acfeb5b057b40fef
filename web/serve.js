// Serves a built page folder on 127.0.0.1 only: node serve.js FOLDER [PORT|auto]
// Port 0 takes a free port. The first line printed is the page's address.
'use strict';
const http = require('http');
const fs = require('fs');
const path = require('path');

// Only the page's own kinds of file are served; the build's other files in the folder are not.
const TYPES = {
  '.html': 'text/html; charset=utf-8',
  '.js': 'text/javascript; charset=utf-8',
  '.css': 'text/css; charset=utf-8',
  '.wasm': 'application/wasm',
};

function serve(folder, port, onListening) {
  const root = path.resolve(folder);
  const server = http.createServer((request, response) => {
    let name;
    try {
      name = decodeURIComponent(new URL(request.url, 'http://127.0.0.1').pathname);
    } catch (error) {
      response.writeHead(400).end();
      return;
    }
    if (name.endsWith('/')) name += 'index.html';
    const file = path.join(root, path.normalize(name));
    const type = TYPES[path.extname(file)];
    if (!file.startsWith(root + path.sep)) {
      response.writeHead(403).end();
      return;
    }
    fs.readFile(file, (error, bytes) => {
      if (error || !type) {
        response.writeHead(404, { 'Content-Type': 'text/plain' }).end('Not found\n');
        return;
      }
      response.writeHead(200, {
        'Content-Type': type,
        'Cache-Control': 'no-cache', // a rebuilt page is picked up by a reload
      });
      response.end(request.method === 'HEAD' ? undefined : bytes);
    });
  });
  server.listen(port, '127.0.0.1', () => onListening(server.address().port));
  return server;
}

module.exports = { serve };

if (require.main === module) {
  // PORT "auto" takes 8320, or a free port when 8320 is taken.
  const folder = process.argv[2];
  const wanted = process.argv[3] || 'auto';
  const port = wanted === 'auto' ? 8320 : Number(wanted);
  if (!folder || !Number.isInteger(port) || port < 0 || port > 65535) {
    console.error('usage: node serve.js FOLDER [PORT|auto]');
    process.exit(2);
  }
  const announce = (actual) => console.log(`Tessoly is served at http://127.0.0.1:${actual}/  (Ctrl+C stops it)`);
  const server = serve(folder, port, announce);
  server.on('error', (error) => {
    if (error.code === 'EADDRINUSE' && wanted === 'auto') {
      serve(folder, 0, announce);
      return;
    }
    console.error(`serve.js: ${error.message}`);
    process.exit(1);
  });
}
