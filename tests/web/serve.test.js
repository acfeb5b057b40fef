// web/serve.js: the page's files compressed when the browser takes it, "not modified" for a copy the
// browser has, and nothing outside the page's own kinds of file or folder.
'use strict';
const test = require('node:test');
const assert = require('node:assert');
const fs = require('fs');
const http = require('http');
const os = require('os');
const path = require('path');
const zlib = require('zlib');
const { serve } = require(path.join(__dirname, '..', '..', 'web', 'serve.js'));

function get(port, urlPath, headers = {}) {
  return new Promise((resolve, reject) => {
    http.get({ host: '127.0.0.1', port, path: urlPath, headers }, (response) => {
      const chunks = [];
      response.on('data', (chunk) => chunks.push(chunk));
      response.on('end', () => resolve({ status: response.statusCode, headers: response.headers, body: Buffer.concat(chunks) }));
    }).on('error', reject);
  });
}

test('serving the page', async (t) => {
  const folder = fs.mkdtempSync(path.join(os.tmpdir(), 'tessoly-serve-'));
  const script = 'const x = 1;\n'.repeat(200);
  fs.writeFileSync(path.join(folder, 'page.js'), script);
  fs.writeFileSync(path.join(folder, 'index.html'), '<!doctype html>');
  fs.writeFileSync(path.join(folder, 'CMakeCache.txt'), 'build files');
  const server = await new Promise((resolve) => {
    const s = serve(folder, 0, () => resolve(s));
  });
  const port = server.address().port;
  t.after(() => {
    server.close();
    fs.rmSync(folder, { recursive: true, force: true });
  });

  await t.test('compressed for a browser that takes gzip, plain for one that does not', async () => {
    const zipped = await get(port, '/page.js', { 'accept-encoding': 'gzip, deflate' });
    assert.strictEqual(zipped.headers['content-encoding'], 'gzip');
    assert.ok(zipped.body.length < script.length / 4);
    assert.strictEqual(zlib.gunzipSync(zipped.body).toString(), script);
    const plain = await get(port, '/page.js');
    assert.strictEqual(plain.headers['content-encoding'], undefined);
    assert.strictEqual(plain.body.toString(), script);
    assert.strictEqual(plain.headers.vary, 'Accept-Encoding');
  });

  await t.test('kept by the browser, asked again, and "not modified" until the file changes', async () => {
    const first = await get(port, '/page.js');
    assert.strictEqual(first.headers['cache-control'], 'no-cache');
    const again = await get(port, '/page.js', { 'if-none-match': first.headers.etag });
    assert.strictEqual(again.status, 304);
    assert.strictEqual(again.body.length, 0);
    fs.writeFileSync(path.join(folder, 'page.js'), script + '// rebuilt\n');
    const rebuilt = await get(port, '/page.js', { 'if-none-match': first.headers.etag });
    assert.strictEqual(rebuilt.status, 200);
    assert.notStrictEqual(rebuilt.headers.etag, first.headers.etag);
  });

  await t.test('what is not the page is not served', async () => {
    const cases = [
      ['/', 200],
      ['/CMakeCache.txt', 404],
      ['/missing.js', 404],
      ['/..%2f..%2fetc%2fpasswd', 404], // stays inside the folder
      ['/%E0%A4%A', 400],
    ];
    for (const [urlPath, status] of cases) assert.strictEqual((await get(port, urlPath)).status, status, urlPath);
  });
});
