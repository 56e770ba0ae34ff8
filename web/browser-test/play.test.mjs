// The page in headless Chromium, played as a person plays it on a phone: a finger taps the
// field, draws level 1's hint and lifts; the hero survives; the result screen's NO THANKS is
// tapped; the page is reloaded and the profile the browser kept opens on level 2 with the coins
// the win paid. The profile is read back from the browser's own storage and decoded by the
// game's probe, so the check is the game's own reading of what the browser kept.
import assert from "node:assert/strict";
import { execFileSync } from "node:child_process";
import { mkdtempSync, readFileSync, rmSync, writeFileSync } from "node:fs";
import { tmpdir } from "node:os";
import { dirname, join, resolve } from "node:path";
import { after, before, test } from "node:test";
import { fileURLToPath } from "node:url";

import { servePage } from "../serve.mjs";
import { drawWithFinger, hintStroke, keepToOrigin, launchChromium, sleep, tap, toPage } from "./page.mjs";

const here = dirname(fileURLToPath(import.meta.url));
const root = resolve(here, "../..");
const pageFolder = process.env.INKGUARD_PAGE || join(root, "build/web/page");
const probe = process.env.INKGUARD_PROBE || join(root, "build/web/inkguard.js");
const chromium = process.env.CHROMIUM || "/usr/bin/chromium";
const shots = process.env.INKGUARD_SHOTS || "";

// A 9:16 phone held upright, at twice the CSS pixels, with a touch screen.
const viewport = { width: 405, height: 720, deviceScaleFactor: 2, isMobile: true, hasTouch: true };
const saveKey = "/libsdl/Tamsel/Inkguard/Kelvara.Save";

let server;
let browser;

before(async () => {
  server = await servePage(pageFolder, 0);
  browser = await launchChromium(chromium);
});

after(async () => {
  await browser?.close();
  server?.close();
});

async function shot(page, name) {
  if (shots) {
    await page.screenshot({ path: join(shots, name) });
  }
}

async function openGame(page, log) {
  // A fixed seed, so the result screen offers the same choices every run.
  await page.goto(`http://127.0.0.1:${server.address().port}/?seed=1`);
  // Running: the first frames have been drawn once the runtime is up and main has returned.
  await page.waitForFunction(() => typeof Module !== "undefined" && Module.calledRun === true,
                             { timeout: 60_000 });
  await sleep(1500);
  return log;
}

async function savedProfileBytes(page) {
  return page.evaluate((key) => new Promise((answer, fail) => {
    const open = indexedDB.open("/libsdl");
    open.onerror = () => fail(open.error);
    open.onsuccess = () => {
      const db = open.result;
      if (!db.objectStoreNames.contains("FILE_DATA")) {
        answer(null);
        return;
      }
      const get = db.transaction("FILE_DATA", "readonly").objectStore("FILE_DATA").get(key);
      get.onerror = () => fail(get.error);
      get.onsuccess = () => answer(get.result ? Array.from(get.result.contents) : null);
    };
  }), saveKey);
}

// The profile in those bytes, as the game itself reads it.
function decodedProfile(bytes) {
  const folder = mkdtempSync(join(tmpdir(), "inkguard-kept-"));
  try {
    writeFileSync(join(folder, "Kelvara.Save"), Buffer.from(bytes));
    const report = execFileSync("node", ["--no-experimental-fetch", probe, "--headless",
                                         "--data-dir", folder, "--ticks", "1", "--report", "-"],
                                { encoding: "utf8", stdio: ["ignore", "pipe", "ignore"] });
    return JSON.parse(report).profile;
  } finally {
    rmSync(folder, { recursive: true, force: true });
  }
}

async function waitForProfile(page, holds, what) {
  for (let i = 0; i < 120; ++i) {
    const bytes = await savedProfileBytes(page);
    if (bytes) {
      const profile = decodedProfile(bytes);
      if (holds(profile)) {
        return profile;
      }
    }
    await sleep(500);
  }
  assert.fail(`the browser never kept a profile with ${what}`);
}

test("a finger wins level 1 by its hint and the profile survives a reload", async () => {
  const page = await browser.newPage();
  await page.setViewport(viewport);
  const log = [];
  page.on("console", (message) => log.push(message.text()));
  page.on("pageerror", (error) => log.push(`page error: ${error.message}`));
  const refused = [];
  await keepToOrigin(page, `http://127.0.0.1:${server.address().port}`, refused);
  await openGame(page, log);
  await shot(page, "1-menu.png");

  // The first tap on the field leaves the main menu.
  await tap(page, await toPage(page, [0, 2]));
  await sleep(800);

  // Press, draw the hint a point at a time, lift.
  await drawWithFinger(page, hintStroke(root, 1));
  await shot(page, "2-drawn.png");

  // The hero stands through the countdown: LEVEL COMPLETE, and after a moment NO THANKS under
  // the offered video (this seed offers one), which takes the win's 5 coins and level 2.
  await sleep(10_000);
  await shot(page, "3-result.png");
  await tap(page, [viewport.width * 0.5, viewport.height * 0.6375]);
  const won = await waitForProfile(page, (profile) => profile.m_Stage === 2, "level 2 opened");
  assert.equal(won.m_coin, 5);
  await sleep(1000);
  await shot(page, "4-next-level.png");

  const beforeReload = log.length;
  await page.reload();
  await page.waitForFunction(() => typeof Module !== "undefined" && Module.calledRun === true,
                             { timeout: 60_000 });
  await sleep(1500);
  await shot(page, "5-reloaded.png");
  const kept = decodedProfile(await savedProfileBytes(page));
  assert.equal(kept.m_Stage, 2);
  assert.equal(kept.m_coin, 5);
  // The reloaded game found the save and could use it; nothing went wrong in either visit.
  const reloaded = log.slice(beforeReload);
  assert.deepEqual(reloaded.filter((line) => /not found in|new profile|cannot/.test(line)), []);
  assert.deepEqual(log.filter((line) => /page error|\[error\]/.test(line)), []);
  // Nothing but the start-up filter's question went elsewhere, and it was turned away.
  const filter = JSON.parse(readFileSync(join(root, "assets/Config/PlayerFilter.json"), "utf8"));
  const site = new URL(filter.IPSite).origin;
  assert.ok(refused.every((url) => new URL(url).origin === site), refused.join("\n"));
  await page.close();
});
