// Measures the page's frame time on a level in headless Chromium: a finger draws the level's
// hint as in the browser test, and every frame of the round that follows is timed from the
// start to the end of the page's frame callback (ticks, drawing, presenting). Prints one JSON
// line. Usage: node frame-time.mjs [level] (default 5, the level check's slowest).
import { dirname, join, resolve } from "node:path";
import { fileURLToPath } from "node:url";

import { servePage } from "../serve.mjs";
import { drawWithFinger, hintStroke, keepToOrigin, launchChromium, sleep, tap, toPage } from "./page.mjs";

const here = dirname(fileURLToPath(import.meta.url));
const root = resolve(here, "../..");
const level = Number(process.argv[2] || 5);
const server = await servePage(process.env.INKGUARD_PAGE || join(root, "build/web/page"), 0);
const browser = await launchChromium(process.env.CHROMIUM || "/usr/bin/chromium");
try {
  const page = await browser.newPage();
  await page.setViewport({ width: 405, height: 720, deviceScaleFactor: 2, isMobile: true,
                           hasTouch: true });
  const origin = `http://127.0.0.1:${server.address().port}`;
  await keepToOrigin(page, origin, []);
  await page.goto(`${origin}/?seed=1&level=${level}`);
  await page.waitForFunction(() => typeof Module !== "undefined" && Module.calledRun === true,
                             { timeout: 60_000 });
  await sleep(1500);
  await tap(page, await toPage(page, [0, 2]));
  await sleep(800);
  await drawWithFinger(page, hintStroke(root, level));
  // Emscripten calls these around every frame of the main loop.
  await page.evaluate(() => {
    window.frameTimes = [];
    let start = 0;
    Module.preMainLoop = () => { start = performance.now(); };
    Module.postMainLoop = () => { window.frameTimes.push(performance.now() - start); };
  });
  await sleep(3000);
  if (process.env.INKGUARD_SHOTS) {
    await page.screenshot({ path: join(process.env.INKGUARD_SHOTS, `frame-time-${level}.png`) });
  }
  const times = await page.evaluate(() => window.frameTimes);
  times.sort((a, b) => a - b);
  const mean = times.reduce((sum, t) => sum + t, 0) / times.length;
  console.log(JSON.stringify({
    level,
    frames: times.length,
    meanMs: Number(mean.toFixed(3)),
    medianMs: Number(times[Math.floor(times.length / 2)].toFixed(3)),
    p95Ms: Number(times[Math.floor(times.length * 0.95)].toFixed(3)),
  }));
} finally {
  await browser.close();
  server.close();
}
