// ./veilhop.sh web serve (tools/web/serve_site.py): the game's files go
// gzip-compressed to a browser that accepts it, as they are to one that
// does not.
'use strict';
const assert = require('node:assert');
const {spawn} = require('node:child_process');
const fs = require('node:fs');
const http = require('node:http');
const path = require('node:path');
const zlib = require('node:zlib');
const {after, before, test} = require('node:test');

const root = path.resolve(__dirname, '../..');
const siteDir = path.resolve(process.env.VEILHOP_WEB_SITE || path.join(root, 'build-web/site'));
let server;
let port;

before(async () => {
  server = spawn('python3', [path.join(root, 'tools/web/serve_site.py'), siteDir, '0'], {stdio: ['ignore', 'pipe', 'inherit']});
  port = await new Promise((resolve, reject) => {
    server.on('exit', (code) => reject(new Error(`the server ended (${code})`)));
    server.stdout.on('data', (line) => {
      const found = /127\.0\.0\.1:(\d+)/.exec(String(line));
      if (found) resolve(Number(found[1]));
    });
  });
});

after(() => server.kill());

function get(name, acceptEncoding) {
  return new Promise((resolve, reject) => {
    const headers = acceptEncoding === null ? {} : {'Accept-Encoding': acceptEncoding};
    http.get({host: '127.0.0.1', port, path: '/' + name, headers}, (response) => {
      const chunks = [];
      response.on('data', (chunk) => chunks.push(chunk));
      response.on('end', () => resolve({headers: response.headers, body: Buffer.concat(chunks)}));
    }).on('error', reject);
  });
}

test('the site goes compressed where the browser accepts gzip, and whole otherwise', async () => {
  const cases = [
    {file: 'veilhop.wasm', accept: 'gzip, deflate, br', gzip: true, type: 'application/wasm'},
    {file: 'veilhop.data', accept: 'br;q=1.0, gzip;q=0.8', gzip: true, type: 'application/octet-stream'},
    {file: 'index.html', accept: 'gzip', gzip: true, type: 'text/html'},
    {file: 'veilhop.wasm', accept: null, gzip: false, type: 'application/wasm'},
    {file: 'veilhop.data', accept: 'gzip;q=0', gzip: false, type: 'application/octet-stream'},
    // Pictures are compressed already.
    {file: 'icon.png', accept: 'gzip', gzip: false, type: 'image/png'},
  ];
  for (const c of cases) {
    const label = `${c.file} with ${c.accept}`;
    const {headers, body} = await get(c.file, c.accept);
    const whole = fs.readFileSync(path.join(siteDir, c.file));
    assert.strictEqual(headers['content-encoding'], c.gzip ? 'gzip' : undefined, label);
    assert.ok(headers['content-type'].startsWith(c.type), `${label}: ${headers['content-type']}`);
    assert.strictEqual(Number(headers['content-length']), body.length, label);
    assert.ok((c.gzip ? zlib.gunzipSync(body) : body).equals(whole), `${label}: the file's bytes`);
    if (c.gzip && c.file !== 'index.html') assert.ok(body.length < whole.length / 2, `${label}: ${body.length} bytes`);
  }
});
