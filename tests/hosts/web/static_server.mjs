// A static file server for the browser test: serves one folder on the
// loopback interface at a free port, with the content types a page and its
// WebAssembly module need. Nothing else is reachable through it.
import { createServer } from "node:http";
import { readFile } from "node:fs/promises";
import { extname, join, normalize, sep } from "node:path";

const CONTENT_TYPES = {
  ".html": "text/html; charset=utf-8",
  ".js": "text/javascript; charset=utf-8",
  ".mjs": "text/javascript; charset=utf-8",
  ".css": "text/css; charset=utf-8",
  ".wasm": "application/wasm",
  ".webmanifest": "application/manifest+json",
  ".png": "image/png",
  ".svg": "image/svg+xml",
};

// Starts serving `folder`; resolves to { url, requests, setReachable(on),
// close() }, where requests lists the paths asked for. While not reachable,
// every connection is cut at once, as when the network is gone.
export function serveFolder(folder) {
  const root = normalize(folder) + sep;
  const requests = [];
  let reachable = true;
  const server = createServer(async (request, response) => {
    if (!reachable) {
      request.socket.destroy();
      return;
    }
    const path = decodeURIComponent(new URL(request.url, "http://localhost").pathname);
    requests.push(path);
    const file = normalize(join(root, path.endsWith("/") ? path + "index.html" : path));
    if (!file.startsWith(root)) {
      response.writeHead(403).end();
      return;
    }
    try {
      const body = await readFile(file);
      response.writeHead(200, {
        "Content-Type": CONTENT_TYPES[extname(file)] ?? "application/octet-stream",
        "Cache-Control": "no-store",
      });
      response.end(body);
    } catch {
      response.writeHead(404).end();
    }
  });
  return new Promise((resolve, reject) => {
    server.once("error", reject);
    server.listen(0, "127.0.0.1", () => {
      const { port } = server.address();
      resolve({
        url: `http://127.0.0.1:${port}/`,
        requests,
        setReachable: (on) => {
          reachable = on;
          server.closeIdleConnections?.();
        },
        close: () => new Promise((done) => server.close(done)),
      });
    });
  });
}

// Run directly, it serves a folder until stopped: node static_server.mjs DIR
if (import.meta.url === `file://${process.argv[1]}`) {
  const served = await serveFolder(process.argv[2] ?? ".");
  console.log(`Serving ${process.argv[2] ?? "."} at ${served.url}`);
}
