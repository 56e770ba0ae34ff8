// Serves the page build on this machine only (127.0.0.1), with the types and headers the
// browser needs for it: WebAssembly's MIME type, cross-origin isolation (harmless for the
// single-threaded page, and what a threaded build would need), and no caching, so a rebuilt
// page is what a reload shows. Usage: node serve.mjs FOLDER [PORT] (PORT 0: any free one).
import { createReadStream, statSync } from "node:fs";
import { createServer } from "node:http";
import { extname, join, normalize, resolve, sep } from "node:path";
import { pathToFileURL } from "node:url";

const types = {
  ".html": "text/html; charset=utf-8",
  ".js": "text/javascript; charset=utf-8",
  ".mjs": "text/javascript; charset=utf-8",
  ".wasm": "application/wasm",
  ".data": "application/octet-stream",
  ".png": "image/png",
  ".json": "application/json",
};

// `answers` maps further paths to a JSON body each (a test's stand-in for a web service).
export function servePage(folder, port = 0, answers = {}) {
  const root = resolve(folder);
  const server = createServer((request, response) => {
    const path = decodeURIComponent(new URL(request.url, "http://localhost").pathname);
    if (Object.hasOwn(answers, path)) {
      response.writeHead(200, { "Content-Type": "application/json", "Cache-Control": "no-cache" });
      response.end(JSON.stringify(answers[path]));
      return;
    }
    const file = normalize(join(root, path === "/" ? "index.html" : path));
    let size = -1;
    try {
      if (file === root || file.startsWith(root + sep)) {
        const stat = statSync(file);
        size = stat.isFile() ? stat.size : -1;
      }
    } catch {
      size = -1;
    }
    if (size < 0) {
      response.writeHead(404, { "Content-Type": "text/plain" }).end("not found\n");
      return;
    }
    response.writeHead(200, {
      "Content-Type": types[extname(file)] || "application/octet-stream",
      "Content-Length": size,
      "Cache-Control": "no-cache",
      "Cross-Origin-Opener-Policy": "same-origin",
      "Cross-Origin-Embedder-Policy": "require-corp",
    });
    if (request.method === "HEAD") {
      response.end();
      return;
    }
    createReadStream(file).pipe(response);
  });
  return new Promise((ready) => {
    server.listen(port, "127.0.0.1", () => ready(server));
  });
}

if (import.meta.url === pathToFileURL(process.argv[1]).href) {
  const [folder, port] = process.argv.slice(2);
  if (!folder) {
    console.error("usage: node serve.mjs FOLDER [PORT]");
    process.exit(2);
  }
  const server = await servePage(folder, Number(port || 8080));
  console.log(`Inkguard: http://127.0.0.1:${server.address().port}/`);
}
