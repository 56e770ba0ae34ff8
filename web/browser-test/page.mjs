// What the browser test and the frame-time measurement share: Chromium as a phone's browser,
// a level's hint from its stage file, and a finger on the page's canvas.
import { readFileSync } from "node:fs";
import { join } from "node:path";

import puppeteer from "puppeteer-core";

export const sleep = (ms) => new Promise((done) => setTimeout(done, ms));

// Headless, drawing WebGL on the processor (SwiftShader), silent.
export function launchChromium(executablePath) {
  return puppeteer.launch({
    executablePath,
    headless: true,
    args: ["--no-sandbox", "--use-angle=swiftshader", "--enable-unsafe-swiftshader",
           "--mute-audio", "--autoplay-policy=no-user-gesture-required"],
  });
}

// Lets the page reach only the server that serves it: anything else (the start-up filter asks a
// geolocation service on the internet, as the desktop game does) is refused, as an offline
// phone would refuse it, and listed in `refused`.
export async function keepToOrigin(page, origin, refused) {
  await page.setRequestInterception(true);
  page.on("request", (request) => {
    if (request.url().startsWith(origin + "/")) {
      request.continue();
    } else {
      refused.push(request.url());
      request.abort("internetdisconnected");
    }
  });
}

// A level's hint (assets/Stages/StageN.json, the "Hint" object's segment), in world units.
export function hintStroke(root, level) {
  const file = join(root, `assets/Stages/Stage${level}.json`);
  const stage = JSON.parse(readFileSync(file, "utf8"));
  const find = (node) =>
    node.name === "Hint" ? node : (node.children || []).map(find).find(Boolean);
  const renderer = find(stage).components.find((c) => c.type === "SegmentRenderer");
  return renderer.positions.map(([x, y]) => [x, y]);
}

// World units to the canvas's CSS pixels: the camera looks at the origin and shows 20 units of
// the canvas's height.
export async function toPage(page, [x, y]) {
  const box = await (await page.$("#canvas")).boundingBox();
  const perUnit = box.height / 20;
  return [box.x + box.width / 2 + x * perUnit, box.y + box.height / 2 - y * perUnit];
}

export async function tap(page, [x, y]) {
  await page.touchscreen.touchStart(x, y);
  await sleep(80);
  await page.touchscreen.touchEnd();
}

// Presses at the first point, moves through the others about two frames apart, lifts.
export async function drawWithFinger(page, points) {
  const [startX, startY] = await toPage(page, points[0]);
  await page.touchscreen.touchStart(startX, startY);
  for (const point of points.slice(1)) {
    await sleep(34);
    const [x, y] = await toPage(page, point);
    await page.touchscreen.touchMove(x, y);
  }
  await sleep(50);
  await page.touchscreen.touchEnd();
}
