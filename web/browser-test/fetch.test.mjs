// The page's HTTP client is the browser's fetch: the start-up filter asks a geolocation service
// (here this machine's own server, given in the query) and acts on the answer, or on the
// failure, as the desktop game does.
import assert from "node:assert/strict";
import { dirname, join, resolve } from "node:path";
import { after, before, test } from "node:test";
import { fileURLToPath } from "node:url";

import { servePage } from "../serve.mjs";
import { keepToOrigin, launchChromium, sleep } from "./page.mjs";

const here = dirname(fileURLToPath(import.meta.url));
const root = resolve(here, "../..");
const pageFolder = process.env.INKGUARD_PAGE || join(root, "build/web/page");

let server;
let browser;
let origin;

before(async () => {
  server = await servePage(pageFolder, 0, {
    "/geo/cn.json": { ip: "192.0.2.1", country_code: "CN" },
    "/geo/us.json": { ip: "192.0.2.2", country_code: "US" },
  });
  origin = `http://127.0.0.1:${server.address().port}`;
  browser = await launchChromium(process.env.CHROMIUM || "/usr/bin/chromium");
});

after(async () => {
  await browser?.close();
  server?.close();
});

// The filter's lines in the console of a page opened with the service at `path`.
async function filterLines(path) {
  const page = await browser.newPage();
  const lines = [];
  page.on("console", (message) => lines.push(message.text()));
  const refused = [];
  await keepToOrigin(page, origin, refused);
  const service = encodeURIComponent(`${origin}${path}`);
  await page.goto(`${origin}/?geolocation-url=${service}&reachability=lan`);
  await page.waitForFunction(() => typeof Module !== "undefined" && Module.calledRun === true,
                             { timeout: 60_000 });
  await sleep(2500);
  await page.close();
  assert.deepEqual(refused, [], "the page asked only this machine");
  return lines.filter((line) => line.includes("Player filter"));
}

const cases = [
  { name: "a restricted country keeps the player on the start scene", path: "/geo/cn.json",
    line: /restricted by address/ },
  { name: "an unrestricted country lets the player through without a word", path: "/geo/us.json",
    line: null },
  { name: "an error page is a failed check that lets the player through", path: "/geo/none.json",
    line: /address check failed \(status 404\)/ },
];

for (const { name, path, line } of cases) {
  test(name, async () => {
    const lines = await filterLines(path);
    if (line) {
      assert.equal(lines.length, 1, lines.join("\n"));
      assert.match(lines[0], line);
    } else {
      assert.deepEqual(lines, []);
    }
  });
}
