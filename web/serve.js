// Serves a built page folder on 127.0.0.1 only: node serve.js FOLDER [PORT|auto]
// Port 0 takes a free port. The first line printed is the page's address.
// Files go out compressed when the browser takes it (gzip), with a validator, so that a browser
// that has them asks only whether they changed and gets "not modified".
'use strict';
const http = require('http');
const fs = require('fs');
const path = require('path');
const zlib = require('zlib');
const crypto = require('crypto');

// Only the page's own kinds of file are served; the build's other files in the folder are not.
const TYPES = {
  '.html': 'text/html; charset=utf-8',
  '.js': 'text/javascript; charset=utf-8',
  '.css': 'text/css; charset=utf-8',
  '.wasm': 'application/wasm',
  '.webmanifest': 'application/manifest+json',
  '.svg': 'image/svg+xml',
};

// Each file once read and compressed, until it changes on the disk.
const prepared = new Map();

function prepare(file, stat, bytes) {
  const key = `${stat.size}-${stat.mtimeMs}`;
  const known = prepared.get(file);
  if (known && known.key === key) return known;
  const entry = {
    key,
    bytes,
    gzip: zlib.gzipSync(bytes, { level: 9 }),
    etag: '"' + crypto.createHash('sha256').update(bytes).digest('base64url').slice(0, 22) + '"',
  };
  prepared.set(file, entry);
  return entry;
}

function acceptsGzip(request) {
  return /\bgzip\b/.test(String(request.headers['accept-encoding'] || ''));
}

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
    fs.stat(file, (statError, stat) => {
      fs.readFile(file, (error, bytes) => {
        if (statError || error || !type) {
          response.writeHead(404, { 'Content-Type': 'text/plain' }).end('Not found\n');
          return;
        }
        const entry = prepare(file, stat, bytes);
        const headers = {
          'Content-Type': type,
          'Cache-Control': 'no-cache', // kept, but asked again each time: a rebuilt page is picked up
          ETag: entry.etag,
          Vary: 'Accept-Encoding',
        };
        if (request.headers['if-none-match'] === entry.etag) {
          response.writeHead(304, headers).end();
          return;
        }
        const compressed = acceptsGzip(request) && entry.gzip.length < entry.bytes.length;
        const body = compressed ? entry.gzip : entry.bytes;
        if (compressed) headers['Content-Encoding'] = 'gzip';
        headers['Content-Length'] = body.length;
        response.writeHead(200, headers);
        response.end(request.method === 'HEAD' ? undefined : body);
      });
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
