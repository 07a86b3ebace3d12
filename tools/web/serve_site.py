#!/usr/bin/env python3
"""Serves the browser version's site on 127.0.0.1, as a web server should:

    serve_site.py FOLDER [PORT]

The .wasm, .data, .js, .html, .css and .run files go gzip-compressed to a
browser that accepts it (the game's 8 MB come to under 3 MB); each is
compressed once and kept. PORT 0 picks a free port; the first line written
names the address.
"""
import functools
import gzip
import http.server
import os
import sys

COMPRESSED = {'.wasm', '.data', '.js', '.html', '.css', '.run'}


class SiteHandler(http.server.SimpleHTTPRequestHandler):
    extensions_map = {**http.server.SimpleHTTPRequestHandler.extensions_map,
                      '.wasm': 'application/wasm', '.data': 'application/octet-stream', '.run': 'text/plain'}
    packed = {}  # path -> (mtime, gzip bytes)

    def accepts_gzip(self):
        for coding in self.headers.get('Accept-Encoding', '').split(','):
            name, _, weight = coding.partition(';')
            if name.strip() == 'gzip' and weight.replace(' ', '') not in ('q=0', 'q=0.0'):
                return True
        return False

    def send_head(self):
        path = self.translate_path(self.path)
        if os.path.isdir(path):
            if not self.path.split('?')[0].endswith('/'):
                return super().send_head()  # the redirect to the folder's address
            path = os.path.join(path, 'index.html')
        if os.path.splitext(path)[1] not in COMPRESSED or not os.path.isfile(path) or not self.accepts_gzip():
            return super().send_head()
        mtime = os.path.getmtime(path)
        kept = self.packed.get(path)
        if not kept or kept[0] != mtime:
            with open(path, 'rb') as f:
                kept = self.packed[path] = (mtime, gzip.compress(f.read(), 6, mtime=0))
        body = kept[1]
        self.send_response(200)
        self.send_header('Content-Type', self.guess_type(path))
        self.send_header('Content-Encoding', 'gzip')
        self.send_header('Content-Length', str(len(body)))
        self.send_header('Vary', 'Accept-Encoding')
        self.end_headers()
        return _Body(body)


class _Body:
    """The compressed bytes, read once by copyfile."""
    def __init__(self, data):
        self.data = data

    def read(self, size=-1):
        data, self.data = self.data, b''
        return data

    def close(self):
        pass


def main():
    folder = sys.argv[1]
    port = int(sys.argv[2]) if len(sys.argv) > 2 else 8000
    handler = functools.partial(SiteHandler, directory=folder)
    with http.server.ThreadingHTTPServer(('127.0.0.1', port), handler) as server:
        print(f'Veilhop is served on http://127.0.0.1:{server.server_address[1]}/ (Ctrl+C stops it)', flush=True)
        try:
            server.serve_forever()
        except KeyboardInterrupt:
            pass


if __name__ == '__main__':
    main()
