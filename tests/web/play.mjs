// The web build in a real browser: Debian's chromium, headless, driven by puppeteer-core. Serves
// the page from a loopback server of its own, waits for the drawn map, taps the level-1 node and
// Play, aims and fires by touch, checks that the shot spent a move and that the profile reached
// the browser's storage, then reloads the page and checks that the progress came back.
// Sound must wait for the first gesture and then run; after the reload a mouse click opens the
// level panel too. Positions come from the game itself (?ui-log), not from a fixed layout.
//   node tests/web/play.mjs [--page build/web] [--shots DIR] [--keep-profile]
// A failed read of the stored profile and a browser without IndexedDB are played too.
// Prints "PASS ..." and one "measured: {...}" line; exits 1 on failure, 77 without chromium.
import { execFileSync } from "node:child_process";
import fs from "node:fs";
import http from "node:http";
import os from "node:os";
import path from "node:path";
import puppeteer from "puppeteer-core";

const argv = process.argv.slice(2);
const option = (name, def) => {
  const i = argv.indexOf(name);
  return i >= 0 && i + 1 < argv.length ? argv[i + 1] : def;
};
const here = path.dirname(new URL(import.meta.url).pathname);
const root = path.resolve(option("--page", path.join(here, "..", "..", "build", "web")));
const shots = option("--shots", "");
const chromium = process.env.BOBBLIMO_CHROMIUM || "/usr/bin/chromium";
const kDeadlineMs = 150000; // the whole run, whatever happens

if (!fs.existsSync(chromium)) {
  console.log(`SKIP: no chromium at ${chromium}`);
  process.exit(77);
}
if (!fs.existsSync(path.join(root, "index.html"))) {
  console.error(`FAIL: no web build in ${root} (tools/web.sh makes it)`);
  process.exit(1);
}

// --- a static server on loopback, for the page folder only
const types = { ".html": "text/html; charset=utf-8", ".js": "text/javascript", ".css": "text/css",
  ".wasm": "application/wasm", ".data": "application/octet-stream" };
const served = { bytes: 0 };
const server = http.createServer((req, res) => {
  let file;
  try {
    const rel = decodeURIComponent(new URL(req.url, "http://127.0.0.1").pathname);
    file = path.resolve(root, "." + (rel.endsWith("/") ? rel + "index.html" : rel));
  } catch {
    res.writeHead(400).end();
    return;
  }
  if (file !== root && !file.startsWith(root + path.sep)) {
    res.writeHead(403).end();
    return;
  }
  fs.readFile(file, (err, body) => {
    if (err) {
      res.writeHead(404).end();
      return;
    }
    served.bytes += body.length;
    res.writeHead(200, { "content-type": types[path.extname(file)] || "application/octet-stream", "cache-control": "no-cache" });
    res.end(body);
  });
});
await new Promise((resolve) => server.listen(0, "127.0.0.1", resolve));
const base = `http://127.0.0.1:${server.address().port}/`;

// --- the browser, with a profile folder of its own
const profile = fs.mkdtempSync(path.join(os.tmpdir(), "bobblimo-chromium-"));
const flags = ["--headless", "--disable-gpu", "--disable-quic", "--no-first-run", "--disable-background-networking",
  "--disable-component-update", "--disable-sync", "--enable-unsafe-swiftshader", `--user-data-dir=${profile}`];
if (process.getuid && process.getuid() === 0) flags.push("--no-sandbox");
let browser;
let finished = false;

async function finish(code, message) {
  if (finished) return;
  finished = true;
  console.log(message);
  try { if (browser) await browser.close(); } catch { /* already gone */ }
  server.close();
  fs.rmSync(profile, { recursive: true, force: true });
  process.exit(code);
}
const deadline = setTimeout(() => finish(1, `FAIL: the run took longer than ${kDeadlineMs / 1000} s`), kDeadlineMs);
deadline.unref();

function check(ok, message) {
  if (!ok) throw new Error(message);
}

try {
  browser = await puppeteer.launch({ executablePath: chromium, headless: true, ignoreDefaultArgs: true, args: flags,
    userDataDir: profile, protocolTimeout: 60000 });
  const page = await browser.newPage();
  await page.setViewport({ width: 390, height: 844, deviceScaleFactor: 3, isMobile: true, hasTouch: true });
  page.on("pageerror", (e) => console.log(`[page error] ${e.message}`));
  const sleep = (ms) => new Promise((r) => setTimeout(r, ms));

  // The game's log lines, kept by the page (Module.bobblimo.log); a mark is a count of lines.
  const lines = () => page.evaluate(() => (window.Module && Module.bobblimo ? Module.bobblimo.log.slice() : []));
  async function waitForLine(pattern, mark, seconds, what) {
    const end = Date.now() + seconds * 1000;
    while (Date.now() < end) {
      const all = await lines();
      for (let i = all.length - 1; i >= mark; --i) {
        const m = pattern.exec(all[i]);
        if (m) return m;
      }
      await sleep(100);
    }
    throw new Error(`${what} did not show within ${seconds} s`);
  }
  const point = (m) => ({ x: Number(m[1]), y: Number(m[2]) });
  const movesLeft = async () => {
    const all = await lines();
    for (let i = all.length - 1; i >= 0; --i) {
      const m = /moves: (\d+)$/.exec(all[i]);
      if (m) return Number(m[1]);
    }
    return undefined;
  };
  const status = () => page.evaluate(() => ({ phase: Module.bobblimo.phase, mapDrawnMs: Module.bobblimo.mapDrawnMs,
    fs: Module.bobblimoFs ? { ...Module.bobblimoFs } : null }));
  async function waitForMap(seconds) {
    await page.waitForFunction(() => window.Module && Module.bobblimo && Module.bobblimo.mapDrawnMs !== undefined,
      { timeout: seconds * 1000, polling: 50 });
    return status();
  }
  // Everything the browser keeps of the profile, read through sqlite3 from a copy of its files.
  async function storedProfile(from = page) {
    await from.waitForFunction(() => Module.bobblimoFs.flushes > 0 && !Module.bobblimoFs.busy, { timeout: 15000 });
    const files = await from.evaluate(() => {
      const out = {};
      for (const name of Module.FS.readdir("/bobblimo")) {
        if (name === "." || name === "..") continue;
        out[name] = Array.from(Module.FS.readFile("/bobblimo/" + name));
      }
      return out;
    });
    const dir = fs.mkdtempSync(path.join(os.tmpdir(), "bobblimo-profile-"));
    try {
      for (const [name, bytes] of Object.entries(files)) fs.writeFileSync(path.join(dir, name), Buffer.from(bytes));
      check(files["profile.db"], "the page has no profile.db in its storage folder");
      const text = execFileSync("sqlite3", ["-separator", "=", path.join(dir, "profile.db"), "SELECT key, value FROM prefs"],
        { encoding: "utf8", timeout: 10000 });
      return Object.fromEntries(text.trim().split("\n").filter(Boolean).map((l) => l.split("=")));
    } finally {
      fs.rmSync(dir, { recursive: true, force: true });
    }
  }
  const shot = async (name) => {
    if (!shots) return;
    fs.mkdirSync(shots, { recursive: true });
    await page.screenshot({ path: path.join(shots, name), type: "jpeg", quality: 82 });
  };

  // 1. The page loads and draws the map.
  const started = Date.now();
  await page.goto(base + "?ui-log", { waitUntil: "load", timeout: 60000 });
  const first = await waitForMap(60);
  const loadToMapMs = Math.round(first.mapDrawnMs);
  console.log(`map drawn ${loadToMapMs} ms after the page started loading (${Date.now() - started} ms by the test's clock)`);
  check(first.fs && first.fs.ready, "the map showed before the profile was read back");

  let m = await waitForLine(/map: Level1 at (\d+),(\d+)$/, 0, 20, "the open Level1 node");
  await sleep(300);
  await shot("web-map.jpg");
  const audio = () => page.evaluate(() => (Module.SDL2 && Module.SDL2.audioContext ? Module.SDL2.audioContext.state : "none"));
  // Headless chromium lets sound start without a gesture; a phone's browser does not. Hold the
  // sound as a phone would, so the first touch has to start it.
  check((await audio()) !== "none", "the game opened no sound output");
  await page.evaluate(() => Module.SDL2.audioContext.suspend());
  const audioBefore = await audio();
  let mark = (await lines()).length;
  await page.touchscreen.tap(point(m).x, point(m).y);

  // 2. The pre-level panel's Play.
  m = await waitForLine(/ui: (?:[^ ]*\/)?MenuPlay\/Play at (\d+),(\d+)$/, mark, 15, "the pre-level panel's Play button");
  await shot("web-play-panel.jpg");
  await sleep(200);
  const audioAfter = await audio();
  console.log(`sound: ${audioBefore} before the first touch, ${audioAfter} after it`);
  check(audioBefore === "suspended", `the sound output is '${audioBefore}' before any gesture`);
  check(audioAfter === "running", `the sound output is '${audioAfter}' after the first touch`);
  mark = (await lines()).length;
  await page.touchscreen.tap(point(m).x, point(m).y);

  // 3. The level, once there is a point to aim at (pressing Play or Go of a banner in the way).
  let aim;
  const playEnd = Date.now() + 25000;
  while (!aim && Date.now() < playEnd) {
    try {
      aim = point(await waitForLine(/field: aim at (\d+),(\d+)$/, mark, 1, "a point to aim at"));
    } catch {
      const all = await lines();
      for (let i = all.length - 1; i >= mark; --i) {
        const b = /ui: [^ ]*(?:Banner|Tutorial)[^ ]*\/(?:Play|Go) at (\d+),(\d+)$/.exec(all[i]);
        if (b) {
          console.log(`panel in the way: ${all[i]}`);
          mark = all.length;
          await page.touchscreen.tap(point(b).x, point(b).y);
          break;
        }
      }
    }
  }
  check(aim, "the level never offered a point to aim at");
  const before = await movesLeft();
  check(before !== undefined, "the level logged no moves count");
  console.log(`aiming at ${aim.x},${aim.y} with ${before} moves left`);
  await shot("web-level.jpg");

  // 4. Aim and fire by touch: press below the aim, slide up to it, hold while the guide shows, lift.
  mark = (await lines()).length;
  await page.touchscreen.touchStart(aim.x, aim.y + 40);
  for (let i = 1; i <= 8; ++i) {
    await sleep(40);
    await page.touchscreen.touchMove(aim.x, aim.y + 40 - 5 * i);
  }
  await sleep(400);
  await page.touchscreen.touchEnd();
  await waitForLine(new RegExp(`moves: ${before - 1}$`), mark, 15, `moves left going from ${before} to ${before - 1}`);
  console.log(`shot fired: moves left ${before} -> ${before - 1}`);
  await waitForLine(/^\[log\] Playing$/, mark, 20, "play coming back after the shot");
  await sleep(500);
  await shot("web-after-shot.jpg");

  const saved = await storedProfile();
  check(saved.OpenLevel === "1", `the stored OpenLevel is '${saved.OpenLevel}', expected 1`);
  check(saved.Lauched === "1", "the stored profile does not know the game was launched");

  // 5. Reload: the profile comes back from IndexedDB before the first scene.
  await page.reload({ waitUntil: "load", timeout: 60000 });
  const again = await waitForMap(60);
  check(again.fs.errors === 0, `the browser's storage reported: ${again.fs.lastError}`);
  await waitForLine(/map: Level1 at (\d+),(\d+)$/, 0, 20, "the map after the reload");
  const back = await storedProfile();
  for (const key of ["OpenLevel", "Lauched", "Gems", "Lifes", "TutorialOne"]) {
    check(back[key] === saved[key], `after the reload ${key} is '${back[key]}', before it was '${saved[key]}'`);
  }
  console.log(`after the reload the profile holds ${Object.keys(back).length} keys, OpenLevel ${back.OpenLevel}`);

  // 6. The mouse works as well as a finger: a click on the node opens its panel.
  m = await waitForLine(/map: Level1 at (\d+),(\d+)$/, 0, 20, "the map's Level1 node");
  mark = (await lines()).length;
  await page.mouse.click(point(m).x, point(m).y);
  await waitForLine(/ui: (?:[^ ]*\/)?MenuPlay\/Play at (\d+),(\d+)$/, mark, 15, "the level panel after a mouse click");
  console.log("a mouse click on the map node opened the level panel");

  const problems = (await lines()).filter((l) => /^\[(warning|error)\]/.test(l));
  for (const l of problems) console.log(`game log: ${l}`);
  check(!problems.some((l) => l.startsWith("[error]")), "the game logged errors");

  // 7. When what the browser kept cannot be read back, the fresh profile of that visit must not be
  //    written over it: one failed read on the next visit, then a normal visit still finds level 1.
  await page.close();
  const unreadable = await browser.newPage();
  await unreadable.setViewport({ width: 390, height: 844, deviceScaleFactor: 3, isMobile: true, hasTouch: true });
  await unreadable.evaluateOnNewDocument(() => {
    const read = IDBIndex.prototype.openKeyCursor;
    let failed = false;
    IDBIndex.prototype.openKeyCursor = function (...args) {
      if (!failed) {
        failed = true;
        throw new Error("a read failure made by the test");
      }
      return read.apply(this, args);
    };
  });
  await unreadable.goto(base, { waitUntil: "load", timeout: 60000 });
  await unreadable.waitForFunction(() => window.Module && Module.bobblimo && Module.bobblimo.mapDrawnMs !== undefined,
    { timeout: 60000, polling: 50 });
  await sleep(1500); // the fresh profile's first saves happen at start
  const afterFailedRead = await unreadable.evaluate(() => ({ ...Module.bobblimoFs, notice: !document.getElementById("notice").hidden }));
  check(afterFailedRead.errors > 0 && afterFailedRead.notice, "a failed read of the stored profile was not reported");
  check(afterFailedRead.flushes === 0, "after a failed read the page still wrote its fresh profile to the browser");
  await unreadable.close();
  const recovered = await browser.newPage();
  await recovered.goto(base, { waitUntil: "load", timeout: 60000 });
  await recovered.waitForFunction(() => window.Module && Module.bobblimo && Module.bobblimo.mapDrawnMs !== undefined,
    { timeout: 60000, polling: 50 });
  const recoveredProfile = await storedProfile(recovered);
  check(recoveredProfile.OpenLevel === "1", `after a visit whose read failed, OpenLevel is '${recoveredProfile.OpenLevel}', expected 1`);
  console.log("a visit that could not read the stored profile left it as it was");
  await recovered.close();

  // 8. A browser that refuses IndexedDB (blocked storage): the game still plays and says why
  //    progress will not last.
  const blocked = await browser.newPage();
  await blocked.setViewport({ width: 390, height: 844, deviceScaleFactor: 3, isMobile: true, hasTouch: true });
  await blocked.evaluateOnNewDocument(() => {
    Object.defineProperty(window, "indexedDB", { get() { throw new Error("storage blocked by the test"); } });
  });
  await blocked.goto(base, { waitUntil: "load", timeout: 60000 });
  await blocked.waitForFunction(() => window.Module && Module.bobblimo && Module.bobblimo.mapDrawnMs !== undefined,
    { timeout: 60000, polling: 50 });
  const notice = await blocked.evaluate(() => {
    const n = document.getElementById("notice");
    return { shown: !n.hidden, text: n.textContent, errors: Module.bobblimoFs.errors };
  });
  check(notice.shown && notice.errors > 0, "with IndexedDB blocked the page showed no notice");
  console.log(`with IndexedDB blocked the map still shows, with the notice: "${notice.text}"`);
  await blocked.close();

  const measured = { loadToMapMs, reloadToMapMs: Math.round(again.mapDrawnMs), servedBytes: served.bytes };
  console.log(`measured: ${JSON.stringify(measured)}`);
  await finish(0, "PASS: map -> level 1 -> Play -> one touch shot spent a move; the profile survived a reload");
} catch (e) {
  await finish(1, `FAIL: ${e.message}`);
}
