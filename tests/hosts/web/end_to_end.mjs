// The browser build in a real browser: Debian's Chromium, driven through
// Playwright, against the page served on localhost. It checks what a person
// would: the start-up screen, a key starting the flight, the red craft, the
// right arrow turning it, Q bringing the farewell and the offer to start
// again; the three scalings, the one chosen kept for the next visit; the
// crt look's scanlines, its fall-back to sharp and the look kept; a
// flight shared as a link and flown again from it, to the capture tool's
// frame of the same link, and the links that are not a flight's; the page as an installable app that flies
// offline and takes a new build; the same flight on a phone by taps alone,
// in the page and in full screen, and with a gamepad; the page opened as a
// file; and that the canvas shows, pixel for pixel, what the headless host
// draws for the same screens.
//
//   node end_to_end.mjs WEB_FOLDER REFERENCE_FOLDER CHROMIUM CAPTURE
//
// WEB_FOLDER is the built page (build-web/web), REFERENCE_FOLDER holds the
// headless host's pictures (orvanth-screen-probe), CHROMIUM the browser,
// CAPTURE the capture tool (orvanth-capture), which flies shared flights.
import { execFileSync, spawn } from "node:child_process";
import { createRequire } from "node:module";
import { appendFileSync, cpSync, mkdtempSync, readFileSync, rmSync } from "node:fs";
import { tmpdir } from "node:os";
import { join } from "node:path";
import { fileURLToPath, pathToFileURL } from "node:url";
import { deflateRawSync, gzipSync, inflateRawSync, inflateSync } from "node:zlib";

import { serveFolder } from "./static_server.mjs";

const require = createRequire(new URL("./web/package.json", import.meta.url));
const { chromium } = require("playwright-core");

const [webFolder, referenceFolder, chromiumPath, capturePath] = process.argv.slice(2);
if (!capturePath) {
  console.error("usage: node end_to_end.mjs WEB_FOLDER REFERENCE_FOLDER CHROMIUM CAPTURE");
  process.exit(2);
}

// What the page loads to fly, and, with them, what it needs as an app; the
// icons aside, all of it within the size limit.
const LOADED_FILES = ["index.html", "page.js", "orvanth.js", "orvanth.wasm"];
const PAGE_FILES = [...LOADED_FILES, "sw.js", "manifest.webmanifest"];
const SIZE_LIMIT_BYTES = 50 * 1024;
const CHROMIUM_ARGS = [
  "--headless",
  "--disable-gpu",
  "--disable-quic",
  "--no-first-run",
  "--disable-background-networking",
  "--disable-component-update",
  "--disable-sync",
];
// The graphics screen's first text row (8 pixels) holds the status text,
// which differs from run to run: the key that started the flight, then the
// frame rate measured.
const STATUS_ROWS = 8;
const CELL_WIDTH = 9;
const CELL_HEIGHT = 16;
const CURSOR_ROWS = [14, 15];
const PROMPT = "Press any key to begin...";
const FAREWELL = "See ya later!";

// --- Pictures ---------------------------------------------------------------

function readPpm(path) {
  const bytes = readFileSync(path);
  const header = bytes.toString("latin1", 0, 32).match(/^P6\s+(\d+)\s+(\d+)\s+255\s/);
  if (!header) {
    throw new Error(`${path} is not a binary PPM`);
  }
  const width = Number(header[1]);
  const height = Number(header[2]);
  return { width, height, rgb: bytes.subarray(header[0].length), name: path };
}

// An 8-bit indexed PNG, as the capture tool writes its frames, in the shape
// readPpm gives.
function readPng(path) {
  const bytes = readFileSync(path);
  let width = 0;
  let height = 0;
  let palette = null;
  const compressed = [];
  for (let at = 8; at < bytes.length; ) {
    const length = bytes.readUInt32BE(at);
    const type = bytes.toString("latin1", at + 4, at + 8);
    const body = bytes.subarray(at + 8, at + 8 + length);
    if (type === "IHDR") {
      width = body.readUInt32BE(0);
      height = body.readUInt32BE(4);
      expect(body[8] === 8 && body[9] === 3 && body[12] === 0, `${path} is not 8-bit indexed`);
    } else if (type === "PLTE") {
      palette = body;
    } else if (type === "IDAT") {
      compressed.push(body);
    }
    at += 12 + length;
  }
  const rows = inflateSync(Buffer.concat(compressed));
  const rgb = Buffer.alloc(width * height * 3);
  let above = Buffer.alloc(width);
  for (let y = 0; y < height; ++y) {
    const filter = rows[y * (width + 1)];
    const row = Buffer.from(rows.subarray(y * (width + 1) + 1, (y + 1) * (width + 1)));
    for (let x = 0; x < width; ++x) {
      const left = x > 0 ? row[x - 1] : 0;
      const up = above[x];
      const upLeft = x > 0 ? above[x - 1] : 0;
      const paeth = () => {
        const [pa, pb, pc] = [Math.abs(up - upLeft), Math.abs(left - upLeft), Math.abs(left + up - 2 * upLeft)];
        return pa <= pb && pa <= pc ? left : pb <= pc ? up : upLeft;
      };
      const predicted = [0, left, up, (left + up) >> 1][filter] ?? paeth();
      row[x] = (row[x] + predicted) & 0xff;
      palette.copy(rgb, (y * width + x) * 3, row[x] * 3, row[x] * 3 + 3);
    }
    above = row;
  }
  return { width, height, rgb, name: path };
}

async function canvasPicture(page) {
  const { width, height, base64 } = await page.evaluate(() => {
    const canvas = document.getElementById("canvas");
    const data = canvas.getContext("2d").getImageData(0, 0, canvas.width, canvas.height).data;
    let binary = "";
    for (let i = 0; i < data.length; i += 0x8000) {
      binary += String.fromCharCode.apply(null, data.subarray(i, i + 0x8000));
    }
    return { width: canvas.width, height: canvas.height, base64: btoa(binary) };
  });
  return { width, height, rgba: Buffer.from(base64, "base64") };
}

function pixelAt(picture, x, y) {
  const i = (y * picture.width + x) * 4;
  return [picture.rgba[i], picture.rgba[i + 1], picture.rgba[i + 2]];
}

// The pixels (x, y) at or below row `fromRow` where the canvas differs from
// the reference picture.
function differences(canvas, reference, fromRow = 0) {
  if (canvas.width !== reference.width || canvas.height !== reference.height) {
    throw new Error(
      `the canvas is ${canvas.width} x ${canvas.height}, ` +
        `${reference.name} ${reference.width} x ${reference.height}`,
    );
  }
  const found = [];
  for (let y = fromRow; y < canvas.height; ++y) {
    for (let x = 0; x < canvas.width; ++x) {
      const [r, g, b] = pixelAt(canvas, x, y);
      const j = (y * reference.width + x) * 3;
      if (r !== reference.rgb[j] || g !== reference.rgb[j + 1] || b !== reference.rgb[j + 2]) {
        found.push([x, y]);
      }
    }
  }
  return found;
}

function differingPixels(a, b, fromRow) {
  let count = 0;
  for (let y = fromRow; y < a.height; ++y) {
    for (let x = 0; x < a.width; ++x) {
      const i = (y * a.width + x) * 4;
      if (a.rgba[i] !== b.rgba[i] || a.rgba[i + 1] !== b.rgba[i + 1] || a.rgba[i + 2] !== b.rgba[i + 2]) {
        ++count;
      }
    }
  }
  return count;
}

// The craft's lines below the status text: how many pixels are red, and how
// many are neither black nor a pure red.
function redLines(picture) {
  let red = 0;
  let other = 0;
  for (let y = STATUS_ROWS; y < picture.height; ++y) {
    for (let x = 0; x < picture.width; ++x) {
      const [r, g, b] = pixelAt(picture, x, y);
      if (g === 0 && b === 0) {
        red += r > 0 ? 1 : 0;
      } else {
        ++other;
      }
    }
  }
  return { red, other };
}

// The view the page shows, against the canvas the program draws on: its
// sizes, and how many of its pixels are not the canvas pixel they enlarge
// (each canvas pixel must be a whole block of the view's own pixels).
const viewAgainstCanvas = (page) =>
  page.evaluate(() => {
    const canvas = document.getElementById("canvas");
    const view = document.getElementById("view");
    const space = document.getElementById("screen");
    const source = canvas.getContext("2d").getImageData(0, 0, canvas.width, canvas.height).data;
    const shown = view.getContext("2d").getImageData(0, 0, view.width, view.height).data;
    let wrong = 0;
    for (let y = 0; y < view.height; ++y) {
      const sy = Math.floor((y * canvas.height) / view.height);
      for (let x = 0; x < view.width; ++x) {
        const sx = Math.floor((x * canvas.width) / view.width);
        const i = (y * view.width + x) * 4;
        const j = (sy * canvas.width + sx) * 4;
        if (shown[i] !== source[j] || shown[i + 1] !== source[j + 1] || shown[i + 2] !== source[j + 2]) {
          ++wrong;
        }
      }
    }
    const box = view.getBoundingClientRect();
    const area = space.getBoundingClientRect();
    return {
      canvas: [canvas.width, canvas.height],
      store: [view.width, view.height],
      shown: [box.width, box.height],
      offset: [box.left - area.left, box.top - area.top],
      space: [space.clientWidth, space.clientHeight],
      ratio: window.devicePixelRatio,
      smooth: getComputedStyle(view).imageRendering === "auto",
      wrong,
    };
  });

// Checks one scaling's layout: the canvas keeps the emulated screen's size,
// the view enlarges it by whole factors without changing a pixel, and the
// view sits in the space as the scaling says.
function checkScaling(scaling, v, screenSize) {
  const [cw, ch] = v.canvas;
  const [sw, sh] = v.store;
  const [w, h] = v.shown;
  const [spaceW, spaceH] = v.space;
  expect(`${cw}x${ch}` === screenSize, `the canvas is ${cw}x${ch}`);
  expect(sw % cw === 0 && sh % ch === 0, `the view's store ${sw}x${sh} is no whole multiple`);
  expect(v.wrong === 0, `${v.wrong} of the view's pixels are not the canvas's`);
  expect(v.smooth === (scaling === "sharp"), `smoothing ${v.smooth}`);
  if (scaling === "integer") {
    expect(Math.abs(w * v.ratio - sw) < 1 && Math.abs(h * v.ratio - sh) < 1, `shown ${w}x${h}, store ${sw}x${sh}`);
    expect(w <= spaceW && h <= spaceH, `${w}x${h} does not fit ${spaceW}x${spaceH}`);
    expect(sw + cw > spaceW * v.ratio || sh + ch > spaceH * v.ratio || sw / sh < 4 / 3, "a larger factor fits");
  } else {
    expect(Math.abs(w / h - 4 / 3) < 0.01, `shown at ${w}x${h}, not 4:3`);
    expect(Math.abs(w - spaceW) <= 1 || Math.abs(h - spaceH) <= 1, `${w}x${h} does not fill ${spaceW}x${spaceH}`);
  }
  if (scaling === "sharp") {
    // The largest whole factor in each direction, and never more.
    expect(sw <= w * v.ratio + 1 && sw + cw > w * v.ratio, `store width ${sw} for ${w * v.ratio}`);
    expect(sh <= h * v.ratio + 1 && sh + ch > h * v.ratio, `store height ${sh} for ${h * v.ratio}`);
  }
  // Centred in the space.
  expect(Math.abs(v.offset[0] * 2 + w - spaceW) <= 1 && Math.abs(v.offset[1] * 2 + h - spaceH) <= 1,
    `at ${v.offset} in ${spaceW}x${spaceH}`);
}

// --- Steps ------------------------------------------------------------------

let failures = 0;
let passed = 0;

async function step(name, body) {
  try {
    await body();
    ++passed;
    console.log(`ok: ${name}`);
  } catch (error) {
    ++failures;
    console.log(`FAILED: ${name}: ${error.message}`);
  }
}

function expect(condition, message) {
  if (!condition) {
    throw new Error(message);
  }
}

const screenText = (page) => page.textContent("#screen-text");
const focusedId = (page) => page.evaluate(() => document.activeElement?.id ?? "");
const canvasSize = (page) =>
  page.evaluate(() => {
    const canvas = document.getElementById("canvas");
    return `${canvas.width}x${canvas.height}`;
  });
const waitForScreenText = (page, text) =>
  page.waitForFunction(
    (wanted) => document.getElementById("screen-text").textContent.includes(wanted),
    text,
    { timeout: 20000 },
  );

const startUpReference = readPpm(join(referenceFolder, "start-up.ppm"));
const stillCraftReference = readPpm(join(referenceFolder, "still-craft.ppm"));

async function expectStartUpScreen(page) {
  const found = differences(await canvasPicture(page), startUpReference);
  // Only the blinking cursor may differ: the underline rows of one cell.
  const cells = new Set(found.map(([x, y]) => `${Math.floor(x / CELL_WIDTH)},${Math.floor(y / CELL_HEIGHT)}`));
  const underline = found.every(([, y]) => CURSOR_ROWS.includes(y % CELL_HEIGHT));
  expect(cells.size <= 1 && underline, `${found.length} pixels differ, first at ${found[0]}`);
}

async function expectStillCraft(page) {
  const found = differences(await canvasPicture(page), stillCraftReference, STATUS_ROWS);
  expect(found.length === 0, `${found.length} pixels differ, first at ${found[0]}`);
}

const waitForGraphics = (page) =>
  page.waitForFunction(() => document.getElementById("canvas").width === 320, null, { timeout: 5000 });

const nextFrames = (page) =>
  page.evaluate(() => new Promise((done) => requestAnimationFrame(() => requestAnimationFrame(done))));

// Two pictures of the flight `ms` apart: did it move?
async function moves(page, ms = 300) {
  const first = await canvasPicture(page);
  await page.waitForTimeout(ms);
  return differingPixels(first, await canvasPicture(page), STATUS_ROWS) > 0;
}

// --- The run ----------------------------------------------------------------

await step("the page, its script, module, worker and manifest fit in 50 KB after gzip", async () => {
  let total = 0;
  const sizes = PAGE_FILES.map((file) => {
    const size = gzipSync(readFileSync(join(webFolder, file)), { level: 9 }).length;
    total += size;
    return `${file} ${size}`;
  });
  console.log(`size after gzip: ${sizes.join(", ")}; ${total} bytes in all`);
  expect(total <= SIZE_LIMIT_BYTES, `${total} bytes`);
});

const served = await serveFolder(webFolder);
const profile = mkdtempSync(join(tmpdir(), "orvanth-chromium-"));
const context = await chromium.launchPersistentContext(profile, {
  executablePath: chromiumPath,
  headless: true,
  args: CHROMIUM_ARGS,
  viewport: { width: 1024, height: 800 },
});
// Counts the page's audio contexts and tones, to see the beep.
await context.addInitScript(() => {
  const heard = { contexts: 0, tones: 0 };
  window.orvanthHeard = heard;
  const PageAudioContext = window.AudioContext;
  window.AudioContext = class extends PageAudioContext {
    constructor(...options) {
      super(...options);
      ++heard.contexts;
    }
    createOscillator() {
      ++heard.tones;
      return super.createOscillator();
    }
  };
});
const requested = [];
context.on("request", (request) => requested.push(request.url()));
const page = context.pages()[0] ?? (await context.newPage());
const pageErrors = [];
page.on("pageerror", (error) => pageErrors.push(error.message));

try {
  // A page to go back to, so that a stray Alt+Left would show.
  await page.goto("about:blank");
  await page.goto(served.url);

  await step("the start-up screen waits for a key", async () => {
    await waitForScreenText(page, PROMPT);
    const text = await screenText(page);
    expect(text.startsWith("Orvanth v1a\n"), `the screen begins ${JSON.stringify(text.slice(0, 40))}`);
    expect(text.includes("Keys to use: (Turn NUMLOCK on!)"), "no key list");
    expect((await canvasSize(page)) === "720x400", `canvas ${await canvasSize(page)}`);
    const loaded = await page.evaluate(
      () => performance.getEntriesByName("orvanth-ready")[0]?.startTime ?? -1,
    );
    console.log(`load time: ${Math.round(loaded)} ms from navigation to the start-up screen`);
    const heard = await page.evaluate(() => window.orvanthHeard);
    expect(heard.contexts === 0, "audio was started before any click or key");
  });

  await step("the start-up screen is the headless host's, cursor aside", async () => {
    await expectStartUpScreen(page);
    checkScaling("sharp", await viewAgainstCanvas(page), "720x400");
  });

  await step("keys wait for the canvas's focus; the first key gives it", async () => {
    expect((await focusedId(page)) !== "view", "the canvas had focus before any key");
    expect(await page.isVisible("#hint"), "no hint to click or press a key");
    expect(!(await page.isVisible(".pad")), "touch keys on a page without touch");
    await page.keyboard.press("x");
    await page.waitForFunction(() => document.getElementById("canvas").width === 320, null, {
      timeout: 5000,
    });
    expect((await focusedId(page)) === "view", "the canvas did not take focus");
    expect((await canvasSize(page)) === "320x200", `canvas ${await canvasSize(page)}`);
    expect((await screenText(page)) === "", "the graphics screen still has a text copy");
    expect(!(await page.isVisible("#hint")), "the hint is still up in the flight");
  });

  await step("the craft is drawn in red lines", async () => {
    await page.waitForTimeout(400); // past the first frame-rate readout
    const { red, other } = redLines(await canvasPicture(page));
    expect(red > 500, `${red} red pixels`);
    expect(other === 0, `${other} pixels neither black nor red`);
  });

  await step("the still craft is the headless host's frame, status text aside", async () => {
    await expectStillCraft(page);
  });

  await step("sharp, integer and nearest scaling change no pixel of the screen", async () => {
    for (const scaling of ["integer", "nearest", "sharp"]) {
      await page.selectOption("#scaling", scaling);
      await page.waitForTimeout(50);
      try {
        checkScaling(scaling, await viewAgainstCanvas(page), "320x200");
      } catch (error) {
        throw new Error(`${scaling}: ${error.message}`);
      }
      expect(new URL(page.url()).searchParams.get("scaling") === scaling, `address ${page.url()}`);
    }
    expect((await focusedId(page)) === "view", "the view lost focus");
  });

  await step("the scaling chosen is kept for the next visit; the address's wins", async () => {
    await page.selectOption("#scaling", "nearest");
    const next = await context.newPage();
    try {
      await next.goto(served.url);
      await waitForScreenText(next, PROMPT);
      const kept = await next.inputValue("#scaling");
      expect(kept === "nearest", `the next visit's scaling is ${kept}`);
      checkScaling("nearest", await viewAgainstCanvas(next), "720x400");
      await next.goto(`${served.url}?scaling=integer`);
      await waitForScreenText(next, PROMPT);
      const named = await next.inputValue("#scaling");
      expect(named === "integer", `with the address's integer, the scaling is ${named}`);
    } finally {
      await next.close();
    }
    await page.bringToFront();
    await page.selectOption("#scaling", "sharp");
    expect((await focusedId(page)) === "view", "the view lost focus");
  });

  await step("the browser's own keys stay with the program", async () => {
    const address = page.url();
    await page.evaluate(() => {
      window.orvanthTestMarker = true; // gone if the page reloads
      // Seen after the page's own handler: was the browser's action stopped?
      window.orvanthKeysLeftToBrowser = [];
      window.addEventListener("keydown", (event) => {
        if (!event.defaultPrevented) {
          window.orvanthKeysLeftToBrowser.push(event.code);
        }
      });
    });
    for (const key of ["Alt+ArrowLeft", "Backspace", "Tab", "F1", "F5", "F11", "F12"]) {
      await page.keyboard.press(key);
    }
    await page.waitForTimeout(500);
    const leftToBrowser = await page.evaluate(() => window.orvanthKeysLeftToBrowser);
    expect(leftToBrowser.length === 0, `left to the browser: ${leftToBrowser.join(", ")}`);
    expect(page.url() === address, `the page went to ${page.url()}`);
    expect(await page.evaluate(() => window.orvanthTestMarker === true), "the page reloaded");
    expect((await focusedId(page)) === "view", "the canvas lost focus");
    // None of them is a command: the craft is as still as before.
    const found = differences(await canvasPicture(page), stillCraftReference, STATUS_ROWS);
    expect(found.length === 0, `the craft moved: ${found.length} pixels differ`);
  });

  await step("the right arrow turns the craft", async () => {
    await page.keyboard.press("ArrowRight");
    await page.waitForTimeout(250);
    const first = await canvasPicture(page);
    await page.waitForTimeout(250);
    const later = await canvasPicture(page);
    expect(differences(first, stillCraftReference, STATUS_ROWS).length > 0, "the craft did not move");
    expect(differingPixels(first, later, STATUS_ROWS) > 0, "the craft stopped turning");
    const { red, other } = redLines(later);
    expect(red > 0 && other === 0, `${red} red pixels, ${other} others`);
    const leftToBrowser = await page.evaluate(() => window.orvanthKeysLeftToBrowser);
    expect(leftToBrowser.length === 0, `left to the browser: ${leftToBrowser.join(", ")}`);
  });

  await step("Q shows the farewell and offers to start again", async () => {
    await page.keyboard.press("q");
    await waitForScreenText(page, FAREWELL);
    const text = await screenText(page);
    expect(!text.includes("Orvanth v1a"), "the farewell shows the title");
    expect((await canvasSize(page)) === "720x400", `canvas ${await canvasSize(page)}`);
    expect(await page.isVisible("#restart"), "no offer to start again");
    expect((await focusedId(page)) === "restart", "the offer does not have focus");
  });

  await step("starting again brings back the start-up screen", async () => {
    await page.click("#restart");
    await waitForScreenText(page, PROMPT);
    expect(!(await page.isVisible("#restart")), "the offer is still there");
    expect(await page.isVisible("#hint"), "the hint did not come back");
    expect((await focusedId(page)) === "view", "the canvas does not have focus");
  });

  await step("a start key of Ctrl+G beeps through Web Audio", async () => {
    // The key read at the prompt is the first status text: character 7, a
    // beep each time a frame prints it.
    await page.keyboard.press("Control+g");
    await page.waitForFunction(() => document.getElementById("canvas").width === 320, null, {
      timeout: 5000,
    });
    await page.waitForTimeout(200);
    const heard = await page.evaluate(() => window.orvanthHeard);
    expect(heard.contexts === 1, `${heard.contexts} audio contexts`);
    expect(heard.tones > 0, "no tone");
  });

  await step("nothing is asked of any other host", async () => {
    const elsewhere = requested.filter((url) => !url.startsWith(served.url));
    expect(elsewhere.length === 0, elsewhere.join(", "));
    for (const file of LOADED_FILES) {
      expect(served.requests.includes(`/${file === "index.html" ? "" : file}`), `${file} not loaded`);
    }
  });

  await step("the page ran without script errors", async () => {
    expect(pageErrors.length === 0, pageErrors.join("; "));
  });

  if (failures > 0) {
    const shot = join(webFolder, "..", "end-to-end-failure.png");
    await page.screenshot({ path: shot });
    console.log(`screenshot of the page at the end: ${shot}`);
  }
} finally {
  await context.close();
  rmSync(profile, { recursive: true, force: true });
}


async function newPage(browser, options, withPage) {
  const context = await browser.newContext(options);
  if (withPage.initScript) {
    await context.addInitScript(withPage.initScript);
  }
  const page = await context.newPage();
  const errors = [];
  page.on("pageerror", (error) => errors.push(error.message));
  try {
    await page.goto(served.url + (withPage.query ?? ""));
    await waitForScreenText(page, PROMPT);
    await withPage.run(page);
    await step(`${withPage.name}: no script errors`, async () => {
      expect(errors.length === 0, errors.join("; "));
    });
  } finally {
    await context.close();
  }
}

// --- Touch ------------------------------------------------------------------

const PHONE = { viewport: { width: 390, height: 844 }, hasTouch: true, isMobile: true, deviceScaleFactor: 2 };
const padButton = (code) => `.pad button[data-code="${code}"]`;

// Holds a touch key down for `ms`, as a finger would.
async function holdTouch(page, code, ms) {
  const box = await page.locator(padButton(code)).boundingBox();
  const touch = { x: box.x + box.width / 2, y: box.y + box.height / 2 };
  const cdp = await page.context().newCDPSession(page);
  await cdp.send("Input.dispatchTouchEvent", { type: "touchStart", touchPoints: [touch] });
  await page.waitForTimeout(ms);
  await cdp.send("Input.dispatchTouchEvent", { type: "touchEnd", touchPoints: [] });
  await cdp.detach();
}

function overlaps(a, b) {
  return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;
}

async function touchRun(browser) {
  await newPage(browser, PHONE, {
    name: "touch",
    run: async (page) => {
      await step("touch: the keys show beside the picture, never over it", async () => {
        for (const viewport of [PHONE.viewport, { width: 844, height: 390 }]) {
          await page.setViewportSize(viewport);
          await page.waitForTimeout(100);
          const picture = await page.locator("#view").boundingBox();
          const buttons = await page.locator(".pad button").all();
          expect(buttons.length === 19, `${buttons.length} keys`);
          for (const button of buttons) {
            const box = await button.boundingBox();
            const name = await button.getAttribute("data-code");
            expect(box !== null && box.width >= 40 && box.height >= 40, `${name} is ${JSON.stringify(box)}`);
            expect(!overlaps(box, picture), `${name} covers the picture at ${viewport.width}x${viewport.height}`);
            expect(box.x >= 0 && box.y >= 0 && box.x + box.width <= viewport.width &&
              box.y + box.height <= viewport.height, `${name} is off the screen`);
          }
        }
        await page.setViewportSize(PHONE.viewport);
        expect(await page.isVisible("#hint"), "no hint");
      });

      await step("touch: F held for less than half a second starts the flight, the craft still", async () => {
        await holdTouch(page, "KeyF", 300);
        await waitForGraphics(page);
        await page.waitForTimeout(400); // past the first frame-rate readout
        await expectStillCraft(page);
        expect(!(await page.isVisible("#hint")), "the hint is still up in the flight");
        checkScaling("sharp", await viewAgainstCanvas(page), "320x200");
      });

      await step("touch: + drifts the viewer back, 5 stops it", async () => {
        const before = redLines(await canvasPicture(page)).red;
        for (let i = 0; i < 3; ++i) {
          await page.tap(padButton("NumpadAdd"));
        }
        await page.waitForTimeout(500);
        await page.tap(padButton("Numpad5"));
        await nextFrames(page);
        const after = redLines(await canvasPicture(page)).red;
        expect(after < before, `${before} red pixels before, ${after} after`);
        expect(!(await moves(page)), "the viewer goes on drifting");
      });

      await step("touch: Pause holds the turning craft, and the tap ending it is not taken", async () => {
        await page.tap(padButton("ArrowRight"));
        await page.waitForTimeout(200);
        expect(await moves(page), "the craft does not turn");
        await page.tap(padButton("Pause"));
        await nextFrames(page);
        expect(!(await moves(page)), "the craft turns on while paused");
        await page.tap(padButton("KeyC")); // ends the pause only
        await page.waitForTimeout(200);
        expect(await moves(page), "the C that ended the pause was taken: the craft stopped");
      });

      await step("touch: the right arrow turns the craft, C stops it", async () => {
        await page.tap(padButton("ArrowRight"));
        await page.waitForTimeout(200);
        expect(await moves(page), "the craft does not turn");
        await page.tap(padButton("KeyC"));
        await nextFrames(page);
        expect(!(await moves(page)), "the craft goes on turning");
      });

      await step("touch: Esc quits, Start again brings back the start-up screen and the hint", async () => {
        await page.tap(padButton("Escape"));
        await waitForScreenText(page, FAREWELL);
        expect(await page.isVisible("#restart"), "no offer to start again");
        await page.tap("#restart");
        await waitForScreenText(page, PROMPT);
        await expectStartUpScreen(page);
        expect(await page.isVisible("#hint"), "the hint did not come back");
      });

      await step("touch: F held longer repeats, as a keyboard's key does", async () => {
        // The first press starts the flight and is no command; without its
        // repeats the craft would stand as the headless host draws it.
        await holdTouch(page, "KeyF", 1500);
        await waitForGraphics(page);
        const found = differences(await canvasPicture(page), stillCraftReference, STATUS_ROWS);
        expect(found.length > 0, "the craft stands still: F did not repeat");
      });
    },
  });
}

// --- Full screen on a phone -------------------------------------------------

const fullScreenElementId = (page) => page.evaluate(() => document.fullscreenElement?.id ?? "");

// Waits until a person can see and reach the element: it is on the screen
// and, while the page is in full screen, inside the full-screen element.
const waitUntilReachable = (page, selector) =>
  page.waitForFunction(
    (wanted) => {
      const element = document.querySelector(wanted);
      const box = element.getBoundingClientRect();
      const shown = box.width > 0 && box.height > 0 && box.bottom <= innerHeight && box.right <= innerWidth;
      const inside = document.fullscreenElement === null || document.fullscreenElement.contains(element);
      return shown && inside;
    },
    selector,
    { timeout: 2000 },
  );

async function fullScreenRun(browser) {
  await newPage(browser, PHONE, {
    name: "full screen",
    run: async (page) => {
      await step("full screen: a tap on the picture at the start-up screen starts the flight", async () => {
        await page.tap("#fullscreen");
        await page.waitForFunction(() => document.fullscreenElement !== null, null, { timeout: 5000 });
        await page.tap("#view");
        await waitForGraphics(page).catch(() => {
          throw new Error("the tap did not start the flight");
        });
        await page.waitForTimeout(400); // past the first frame-rate readout
        await expectStillCraft(page);
        expect((await fullScreenElementId(page)) === "stage", "the flight is not in full screen");
      });

      await step("full screen: after Esc, Start again is at hand and goes back into full screen", async () => {
        await page.tap(padButton("Escape"));
        await waitForScreenText(page, FAREWELL);
        await waitUntilReachable(page, "#restart").catch(() => {
          throw new Error("the offer to start again is out of reach");
        });
        await page.tap("#restart");
        await waitForScreenText(page, PROMPT);
        await expectStartUpScreen(page);
        await page.waitForFunction(() => document.fullscreenElement !== null, null, { timeout: 5000 });
        expect((await fullScreenElementId(page)) === "stage", "starting again did not go back into full screen");
      });
    },
  });
}

// --- Opened as a file -------------------------------------------------------

// Runs the command the page gives for serving its folder, there, on a free
// port of the loopback interface; resolves to { url, stop() }.
function serveBy(command) {
  const [program, ...options] = command.split(/\s+/);
  const server = spawn(program, [...options, "--bind", "127.0.0.1", "0"], {
    cwd: webFolder,
    env: { ...process.env, PYTHONUNBUFFERED: "1" },
    stdio: ["ignore", "pipe", "pipe"],
  });
  return new Promise((resolve, reject) => {
    let said = "";
    const silent = setTimeout(() => {
      server.kill();
      reject(new Error(`${command} said no port in 10 s: ${said}`));
    }, 10000);
    const listen = (chunk) => {
      said += chunk;
      const port = said.match(/port (\d+)/);
      if (port) {
        clearTimeout(silent);
        resolve({ url: `http://127.0.0.1:${port[1]}/`, stop: () => server.kill() });
      }
    };
    server.stdout.on("data", listen);
    server.stderr.on("data", listen);
    server.once("error", reject);
    server.once("exit", (status) => reject(new Error(`${command} ended with ${status}: ${said}`)));
  });
}

async function fileRun(browser) {
  const context = await browser.newContext(PHONE);
  const page = await context.newPage();
  try {
    await step("opened as a file, the page says that it must be served over HTTP, and how", async () => {
      await page.goto(pathToFileURL(join(webFolder, "index.html")).href);
      await page.waitForSelector("#unserved", { state: "visible", timeout: 10000 });
      const said = await page.textContent("#unserved");
      expect(said.includes("served over HTTP"), `the page says ${JSON.stringify(said)}`);
      expect(!(await page.isVisible("#hint")), "the hint to play is still up");
      const command = await page.textContent("#unserved code");
      const server = await serveBy(command);
      try {
        await page.goto(server.url);
        await waitForScreenText(page, PROMPT);
        await expectStartUpScreen(page);
      } catch (error) {
        throw new Error(`served by ${command}: ${error.message}`);
      } finally {
        server.stop();
      }
    });
  } finally {
    await context.close();
  }
}

// --- Gamepad ----------------------------------------------------------------

// A gamepad in the browser's standard layout, as navigator.getGamepads
// reports it; the test moves its buttons and axes through window.orvanthPad.
function stubGamepad() {
  const pad = {
    id: "Test pad (STANDARD GAMEPAD)",
    index: 0,
    connected: true,
    mapping: "standard",
    timestamp: 0,
    axes: [0, 0, 0, 0],
    buttons: Array.from({ length: 17 }, () => ({ pressed: false, touched: false, value: 0 })),
  };
  window.orvanthPad = pad;
  navigator.getGamepads = () => [pad, null, null, null];
}

// Presses and lets go a button (a number) or pushes the left stick
// ({ axis, value }), each for two animation frames.
async function usePad(page, control) {
  const set = (down) =>
    page.evaluate(
      ([what, isDown]) => {
        const pad = window.orvanthPad;
        if (typeof what === "number") {
          pad.buttons[what].pressed = isDown;
          pad.buttons[what].value = isDown ? 1 : 0;
        } else {
          pad.axes[what.axis] = isDown ? what.value : 0;
        }
        pad.timestamp = performance.now();
      },
      [control, down],
    );
  await set(true);
  await nextFrames(page);
  await set(false);
  await nextFrames(page);
}

async function padRun(browser) {
  await newPage(browser, { viewport: { width: 1024, height: 800 } }, {
    name: "gamepad",
    query: "?scaling=integer",
    initScript: stubGamepad,
    run: async (page) => {
      await step("gamepad: the address chooses the integer scaling", async () => {
        expect((await page.inputValue("#scaling")) === "integer", await page.inputValue("#scaling"));
        checkScaling("integer", await viewAgainstCanvas(page), "720x400");
      });

      await step("gamepad: the bottom button starts the flight, the craft still", async () => {
        await usePad(page, 0);
        await waitForGraphics(page);
        await page.waitForTimeout(400);
        await expectStillCraft(page);
      });

      await step("gamepad: the stick turns the craft, the top button stops it", async () => {
        await usePad(page, { axis: 0, value: 0.9 });
        await page.waitForTimeout(200);
        expect(await moves(page), "the craft does not turn");
        await usePad(page, 3);
        expect(!(await moves(page)), "the craft goes on turning");
      });

      await step("gamepad: the d-pad turns it, a shoulder drifts the viewer", async () => {
        await usePad(page, 12);
        await page.waitForTimeout(200);
        expect(await moves(page), "the craft does not turn");
        await usePad(page, 3);
        const before = redLines(await canvasPicture(page)).red;
        await usePad(page, 5);
        await page.waitForTimeout(300);
        const after = redLines(await canvasPicture(page)).red;
        expect(after < before, `${before} red pixels before, ${after} after`);
      });

      await step("gamepad: Back quits, Start starts again", async () => {
        await usePad(page, 8);
        await waitForScreenText(page, FAREWELL);
        await usePad(page, 9);
        await waitForScreenText(page, PROMPT);
        await expectStartUpScreen(page);
        expect(await page.isVisible("#hint"), "the hint did not come back");
      });
    },
  });
}

// --- The page as an app ------------------------------------------------------

const sourceFolder = fileURLToPath(new URL("../../..", import.meta.url));

// The name of the build the worker in `folder` keeps, and its files, from
// the worker as the build minified it.
function workerBuild(folder) {
  const worker = readFileSync(join(folder, "sw.js"), "utf8");
  return {
    name: worker.match(/\bBUILD\s*=\s*"([^"]+)"/)[1],
    kept: JSON.parse(worker.match(/\bKEPT\s*=\s*(\[[^\]]*\])/)[1]),
  };
}

// The page's files changed and built again in `folder`: page.js marks the
// page, and the build's own step writes the worker anew.
function rebuild(folder) {
  appendFileSync(join(folder, "page.js"), "\nwindow.orvanthRebuilt = true;\n");
  const { name, kept } = workerBuild(folder);
  const version = name.match(/^orvanth-(.+)-[0-9a-f]+$/)[1];
  execFileSync("cmake", [
    `-DWEB_DIR=${folder}`,
    `-DVERSION=${version}`,
    `-DFILES=${kept.map((file) => (file === "./" ? "index.html" : file)).join(",")}`,
    `-DTEMPLATE=${join(sourceFolder, "web", "sw.js")}`,
    "-P",
    join(sourceFolder, "cmake", "PageWorker.cmake"),
  ]);
}

// Until the page is in the hands of the worker of build `name`, alone in
// the caches.
async function waitForWorker(page, name) {
  let seen = null;
  for (let tries = 0; tries < 100; ++tries) {
    seen = await page.evaluate(async () => ({
      controlled: navigator.serviceWorker.controller !== null,
      caches: await caches.keys(),
    }));
    if (seen.controlled && seen.caches.length === 1 && seen.caches[0] === name) {
      return;
    }
    await page.waitForTimeout(200);
  }
  throw new Error(`no worker of ${name} alone: ${JSON.stringify(seen)}`);
}

async function flies(page) {
  await waitForScreenText(page, PROMPT);
  await expectStartUpScreen(page);
  await page.keyboard.press("x");
  await waitForGraphics(page);
  await page.waitForTimeout(400);
  await expectStillCraft(page);
  await page.keyboard.press("ArrowRight");
  await page.waitForTimeout(200);
  expect(await moves(page), "the right arrow does not turn the craft");
}

async function appRun() {
  // A copy of the page, to build again; a profile of its own, as an
  // incognito context cannot install a page.
  const folder = mkdtempSync(join(tmpdir(), "orvanth-page-"));
  cpSync(webFolder, folder, { recursive: true });
  const appProfile = mkdtempSync(join(tmpdir(), "orvanth-chromium-"));
  const server = await serveFolder(folder);
  const context = await chromium.launchPersistentContext(appProfile, {
    executablePath: chromiumPath,
    headless: true,
    args: CHROMIUM_ARGS,
    viewport: { width: 1024, height: 800 },
  });
  const page = context.pages()[0] ?? (await context.newPage());
  const errors = [];
  page.on("pageerror", (error) => errors.push(error.message));
  const offline = async (gone) => {
    server.setReachable(!gone);
    await context.setOffline(gone);
  };
  try {
    const first = workerBuild(folder);
    await page.goto(server.url);
    await waitForScreenText(page, PROMPT);

    await step("app: the manifest is valid and Chromium can install the page", async () => {
      await waitForWorker(page, first.name);
      const cdp = await context.newCDPSession(page);
      const manifest = await cdp.send("Page.getAppManifest");
      expect(manifest.errors.length === 0, JSON.stringify(manifest.errors));
      const parsed = JSON.parse(manifest.data);
      expect(parsed.name === "Orvanth" && parsed.short_name === "Orvanth", manifest.data);
      // Chromium asks again until the icons are read.
      let errorsFound = [];
      for (let tries = 0; tries < 20; ++tries) {
        errorsFound = (await cdp.send("Page.getInstallabilityErrors")).installabilityErrors;
        if (errorsFound.length === 0) {
          break;
        }
        await page.waitForTimeout(250);
      }
      expect(errorsFound.length === 0, JSON.stringify(errorsFound));
      await cdp.detach();
    });

    await step("app: offline after one visit, a reload starts the flight and keys turn the craft", async () => {
      await offline(true);
      try {
        const before = server.requests.length;
        await page.reload();
        await flies(page);
        expect(server.requests.length === before, "the server was reached");
      } finally {
        await offline(false);
      }
    });

    await step("app: after a rebuild, a reload shows the new build, online and then offline", async () => {
      rebuild(folder);
      const second = workerBuild(folder);
      expect(second.name !== first.name, `the build is still ${first.name}`);
      await page.reload();
      await waitForScreenText(page, PROMPT);
      expect(await page.evaluate(() => window.orvanthRebuilt === true), "the reload shows the old build");
      await waitForWorker(page, second.name);
      await offline(true);
      try {
        await page.reload();
        expect(await page.evaluate(() => window.orvanthRebuilt === true), "offline, the old build is back");
        await flies(page);
      } finally {
        await offline(false);
      }
    });

    await step("app: no script errors", async () => {
      expect(errors.length === 0, errors.join("; "));
    });
  } finally {
    await context.close();
    await server.close();
    rmSync(appProfile, { recursive: true, force: true });
    rmSync(folder, { recursive: true, force: true });
  }
}

// --- Flights as links ---------------------------------------------------------

// The key script in a flight's link, as the page writes it.
function linkedScript(link) {
  const fragment = new URL(link).hash.match(/^#f1\.([A-Za-z0-9_-]+)$/);
  expect(fragment !== null, `no flight in ${link.slice(0, 80)}`);
  return inflateRawSync(Buffer.from(fragment[1], "base64url")).toString("utf8");
}

const linkTo = (script) => `${served.url}#f1.${deflateRawSync(script).toString("base64url")}`;

// The capture tool's frame `frame` of the flight's link, which it takes
// for its key script.
function capturedFrame(link, frame) {
  const folder = mkdtempSync(join(tmpdir(), "orvanth-capture-"));
  try {
    execFileSync(capturePath, ["--keys", link, "--frames", String(frame), "--png", join(folder, "frames")]);
    return readPng(join(folder, "frames", `frame-${String(frame).padStart(6, "0")}.png`));
  } finally {
    rmSync(folder, { recursive: true, force: true });
  }
}

// The frame the canvas shows, and its picture, read in one go.
const shownFrame = (page) =>
  page.evaluate(() => {
    const canvas = document.getElementById("canvas");
    const data = canvas.getContext("2d").getImageData(0, 0, canvas.width, canvas.height).data;
    let binary = "";
    for (let i = 0; i < data.length; i += 0x8000) {
      binary += String.fromCharCode.apply(null, data.subarray(i, i + 0x8000));
    }
    return { frame: window.orvanth.framesDrawn(), width: canvas.width, height: canvas.height, base64: btoa(binary) };
  });

const noticeSays = (page, words) =>
  page.waitForFunction((wanted) => document.getElementById("notice").textContent.includes(wanted), words, {
    timeout: 30000,
  });

async function shareRun(browser) {
  const options = { viewport: { width: 1024, height: 800 } };
  const context = await browser.newContext(options);
  await context.grantPermissions(["clipboard-read", "clipboard-write"], { origin: served.url.slice(0, -1) });
  const page = await context.newPage();
  const errors = [];
  page.on("pageerror", (error) => errors.push(error.message));
  let script = "";
  let sharedLink = "";
  try {
    await page.goto(served.url);
    await waitForScreenText(page, PROMPT);

    await step("share: Ctrl+S and the button copy the flight's link, with a line saying so", async () => {
      await page.keyboard.press("Control+s");
      await noticeSays(page, "Nothing flown yet");
      await page.keyboard.press("x");
      await waitForGraphics(page);
      for (const key of ["ArrowRight", "ArrowUp", "Numpad4", "ArrowRight", "c", "ArrowUp", "ArrowRight", "f"]) {
        await page.waitForTimeout(250);
        await page.keyboard.press(key);
      }
      await page.waitForTimeout(250);
      await page.keyboard.press("Control+s");
      await noticeSays(page, "is copied");
      const link = await page.evaluate(() => navigator.clipboard.readText());
      script = linkedScript(link);
      sharedLink = link;
      const lines = script.trim().split("\n");
      expect(lines[0] === "start x" && lines.length === 9, `the script is ${JSON.stringify(script)}`);
      expect(lines.slice(1).every((line) => /^\d+ \S+$/.test(line)), `the script is ${JSON.stringify(script)}`);
      expect(link.length < 200, `${link.length} characters for 9 keys`);
      await page.evaluate(() => {
        document.getElementById("notice").textContent = "";
        return navigator.clipboard.writeText("");
      });
      await page.click("#share");
      await noticeSays(page, "is copied");
      expect(linkedScript(await page.evaluate(() => navigator.clipboard.readText())) === script,
        "the button's link holds another flight");
    });
  } finally {
    await context.close();
  }

  await step("share: the link flies the flight again, the capture tool's frame for frame of the same link", async () => {
    expect(script !== "", "no flight was shared");
    const replay = await browser.newContext(options);
    const again = await replay.newPage();
    again.on("pageerror", (error) => errors.push(error.message));
    try {
      await again.goto(sharedLink);
      await noticeSays(again, "is flown");
      const shown = await shownFrame(again);
      const lastKeyFrame = Number(script.trim().split("\n").at(-1).split(" ")[0]);
      expect(shown.frame >= lastKeyFrame, `frame ${shown.frame}, the last key at ${lastKeyFrame}`);
      const canvas = { width: shown.width, height: shown.height, rgba: Buffer.from(shown.base64, "base64") };
      const found = differences(canvas, capturedFrame(sharedLink, shown.frame), STATUS_ROWS);
      expect(found.length === 0, `frame ${shown.frame}: ${found.length} pixels differ, first at ${found[0]}`);
      // The flight ends turning, so that only that very frame matches.
      expect(differences(canvas, capturedFrame(sharedLink, shown.frame - 1), STATUS_ROWS).length > 0,
        "the frame before is the same picture: the flight does not end turning");
      expect(redLines(canvas).red > 500, "the craft is out of sight");
    } finally {
      await replay.close();
    }
  });

  await step("share: a key ends the flight played early, and the keys are the user's", async () => {
    const replay = await browser.newContext(options);
    const again = await replay.newPage();
    again.on("pageerror", (error) => errors.push(error.message));
    try {
      // A turn that the script would stop 10 s later.
      await again.goto(linkTo("start x\n2 Right\n700 c\n"));
      await noticeSays(again, "takes it over");
      await waitForGraphics(again);
      await again.keyboard.press("Shift"); // no key of its own: the flight goes on
      await again.keyboard.press("x");
      await noticeSays(again, "is yours");
      await again.keyboard.press("c");
      await nextFrames(again);
      expect(!(await moves(again)), "the user's C did not stop the turn");
    } finally {
      await replay.close();
    }
  });

  await step("share: a gamepad's press ends the flight played early, and is the user's", async () => {
    const replay = await browser.newContext(options);
    await replay.addInitScript(stubGamepad);
    const again = await replay.newPage();
    again.on("pageerror", (error) => errors.push(error.message));
    try {
      await again.goto(linkTo("start x\n2 Right\n700 c\n"));
      await noticeSays(again, "takes it over");
      await waitForGraphics(again);
      await again.waitForTimeout(200);
      expect(await moves(again), "the shared flight does not turn the craft");
      await usePad(again, 3); // the top face button, C
      await noticeSays(again, "is yours");
      await nextFrames(again);
      expect(!(await moves(again)), "the pad's C did not stop the turn");
    } finally {
      await replay.close();
    }
  });

  const cases = [
    { name: "damaged", fragment: "#f1.%%%%", says: "damaged" },
    { name: "not deflate", fragment: "#f1.bm90IGEgZmxpZ2h0", says: "damaged" },
    { name: "empty", fragment: "#f1.", says: "empty" },
    { name: "huge", fragment: "#f1." + "A".repeat(400000), says: "too long" },
    { name: "of a newer version", fragment: "#f2.AAAA", says: "newer version" },
    { name: "not a flight", fragment: "#chapter-2", says: "no flight" },
    { name: "a wrong script", link: linkTo("start x\n5 <b>Nope</b>\n"), says: 'unknown key "<b>Nope</b>"' },
    { name: "too long a script", link: linkTo("# " + "x".repeat(200 * 1024) + "\n"), says: "too long" },
  ];
  await step("share: a link that is not a flight's says why, and the page starts as usual", async () => {
    const other = await browser.newContext(options);
    const page2 = await other.newPage();
    page2.on("pageerror", (error) => errors.push(error.message));
    try {
      for (const wrong of cases) {
        await page2.goto("about:blank");
        await page2.goto(wrong.link ?? served.url + wrong.fragment);
        try {
          await noticeSays(page2, wrong.says);
          const notice = await page2.evaluate(() => {
            const line = document.getElementById("notice");
            return { text: line.textContent, markup: line.children.length };
          });
          expect(notice.text.includes("starts as usual") && notice.markup === 0, JSON.stringify(notice));
          await waitForScreenText(page2, PROMPT);
          await expectStartUpScreen(page2);
          await page2.keyboard.press("x");
          await waitForGraphics(page2);
        } catch (error) {
          throw new Error(`${wrong.name}: ${error.message}`);
        }
      }
    } finally {
      await other.close();
    }
  });

  await step("share: no script errors", async () => {
    expect(errors.length === 0, errors.join("; "));
  });
}

// --- The look -----------------------------------------------------------------

// The view in the graphics screen, row by row: each row's light (red, green
// and blue summed), the canvas rows' likewise, the view's size, and how many
// of its pixels below the status text are neither black nor a pure red (the
// craft's lines keep their hue in any look).
const viewRows = (page) =>
  page.evaluate((statusRows) => {
    const rowsOf = (element) => {
      const { width, height } = element;
      const data = element.getContext("2d").getImageData(0, 0, width, height).data;
      const rows = [];
      let notRed = 0;
      for (let y = 0; y < height; ++y) {
        let light = 0;
        for (let i = y * width * 4; i < (y + 1) * width * 4; i += 4) {
          light += data[i] + data[i + 1] + data[i + 2];
          if (y >= ((statusRows + 1) * height) / 200 && (data[i + 1] !== 0 || data[i + 2] !== 0)) {
            ++notRed;
          }
        }
        rows.push(light);
      }
      return { width, height, rows, notRed };
    };
    return { view: rowsOf(document.getElementById("view")), canvas: rowsOf(document.getElementById("canvas")) };
  }, STATUS_ROWS);

// Of the graphics screen's lit rows, how many show a scanline's dark gap in
// the view: each row is drawn as two of the monitor's 400 scanlines, and
// from the middle of the first to the middle of the second the light falls
// below half of its most and rises again. None does in the sharp look.
function rowsWithGaps({ view, canvas }) {
  let lit = 0;
  let gapped = 0;
  const rowsAScanline = view.height / 400;
  for (let row = STATUS_ROWS + 1; row < canvas.height - 1; ++row) {
    if (canvas.rows[row] < 1000) {
      continue;
    }
    ++lit;
    const from = Math.round((2 * row + 0.5) * rowsAScanline);
    const to = Math.round((2 * row + 1.5) * rowsAScanline);
    const band = view.rows.slice(from, to + 1);
    gapped += Math.min(...band) < Math.max(...band) / 2 ? 1 : 0;
  }
  return { lit, gapped };
}

// A picture 1350 device pixels high shows the crt look's scanlines; one
// below 1200 falls back to sharp and says so; the look chosen is kept.
async function lookRun(browser) {
  const big = { width: 1800, height: 1420 };
  await newPage(browser, { viewport: big }, {
    name: "look",
    run: async (page) => {
      await page.keyboard.press("x");
      await waitForGraphics(page);
      await page.waitForTimeout(400);
      await step("look: sharp by default, its rows without scanlines", async () => {
        expect((await page.inputValue("#look")) === "sharp", await page.inputValue("#look"));
        const { lit, gapped } = rowsWithGaps(await viewRows(page));
        expect(lit > 20 && gapped === 0, `${gapped} of ${lit} lit rows with a gap`);
      });
      const crtShows = async () => {
        const rows = await viewRows(page);
        const box = await page.evaluate(() => document.getElementById("view").getBoundingClientRect().height);
        expect(rows.view.height === Math.round(box) && rows.view.height >= 1200,
          `the view is ${rows.view.width}x${rows.view.height}, shown ${box} high`);
        const { lit, gapped } = rowsWithGaps(rows);
        expect(lit > 20 && gapped >= lit * 0.9, `${gapped} of ${lit} lit rows with a gap`);
        expect(rows.view.notRed === 0, `${rows.view.notRed} pixels of the craft's lines not red`);
      };
      await step("look: crt at 1350 pixels high draws scanlines, the red lines red", async () => {
        await page.selectOption("#look", "crt");
        await page.waitForTimeout(100);
        await crtShows();
        expect(new URL(page.url()).searchParams.get("look") === "crt", `address ${page.url()}`);
        expect((await page.textContent("#notice")) === "", await page.textContent("#notice"));
        expect((await focusedId(page)) === "view", "the view lost focus");
      });
      await step("look: crt below 1200 pixels high is the sharp picture, with a note", async () => {
        await page.setViewportSize({ width: 1024, height: 800 });
        await page.waitForTimeout(200);
        const { lit, gapped } = rowsWithGaps(await viewRows(page));
        expect(lit > 20 && gapped === 0, `${gapped} of ${lit} lit rows with a gap`);
        checkScaling("sharp", await viewAgainstCanvas(page), "320x200");
        await noticeSays(page, "drawn sharp");
        const note = await page.textContent("#notice");
        expect(note.includes("at least 1200 pixels high"), note);
      });
      await step("look: crt is kept across a reload", async () => {
        await page.setViewportSize(big);
        await page.goto(served.url);
        await waitForScreenText(page, PROMPT);
        expect((await page.inputValue("#look")) === "crt", await page.inputValue("#look"));
        await page.keyboard.press("x");
        await waitForGraphics(page);
        await page.waitForTimeout(400);
        await crtShows();
        await page.screenshot({ path: join(webFolder, "..", "end-to-end-crt.png") });
      });
    },
  });
}

// The same flight without a keyboard: on a phone by taps, in the page and in
// full screen, and by a gamepad; then the page opened as a file.
const browser = await chromium.launch({ executablePath: chromiumPath, headless: true, args: CHROMIUM_ARGS });
try {
  await shareRun(browser);
  await lookRun(browser);
  await appRun();
  await touchRun(browser);
  await fullScreenRun(browser);
  await padRun(browser);
  await fileRun(browser);
} finally {
  await browser.close();
  await served.close();
}

console.log(`${passed} passed, ${failures} failed`);
process.exit(failures > 0 ? 1 : 0);
