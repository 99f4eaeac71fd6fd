// Measures what the page costs the machine: every Chromium process's CPU
// time (the kernel's utime + stime, from /proc), over stretches of the
// start-up screen, the craft standing and the craft turning, in headless
// Chromium with software compositing (--disable-gpu) at 1024 x 768 (or
// MEASURE_SIZE).
// Prints, for each page and state, the share of one core of all
// Chromium's processes together over each round, the lowest and highest,
// and each kind of process (browser, renderer, GPU, audio, other) in the
// last round. Given several pages (a build before and after a change),
// each round measures every page in turn, each in a browser of its own,
// so that the machine's load falls on all of them alike.
//
//   node scripts/measure-page.mjs WEB_FOLDER[?QUERY]... [CHROMIUM]
//   MEASURE_ROUNDS=N    rounds of each state (default 5)
//   MEASURE_SECONDS=N   length of a round (default 10)
//   MEASURE_QUERY=?...  the page's address query (default none: sharp),
//                       for every folder not given one of its own
//   MEASURE_SIZE=WxH    the viewport (default 1024x768)
//   MEASURE_THREADS=1   each state's busiest threads too (their kind of
//                       process and the name Chromium gives them), in the
//                       last round
//
// A folder given twice with two queries (build-web/web?look=crt) measures
// two choices of one build side by side.
//
// Playwright comes from tests/hosts/web (npm ci --prefix tests/hosts/web),
// the page from an Emscripten build (build-web/web, see docs/WEB.md).
import { createRequire } from "node:module";
import { mkdtempSync, readdirSync, readFileSync, rmSync, statSync } from "node:fs";
import { tmpdir } from "node:os";
import { join } from "node:path";

import { serveFolder } from "../tests/hosts/web/static_server.mjs";

const require = createRequire(new URL("../tests/hosts/web/package.json", import.meta.url));
const { chromium } = require("playwright-core");

const given = process.argv.slice(2);
const chromiumPath = given.length > 1 && statSync(given.at(-1), { throwIfNoEntry: false })?.isFile() ? given.pop() : "/usr/bin/chromium";
// Each folder with its query: its own after "?", else MEASURE_QUERY.
const webFolders = given.map((arg) => arg.split("?")[0]);
if (webFolders.length === 0) {
  console.error("usage: node scripts/measure-page.mjs WEB_FOLDER... [CHROMIUM]");
  process.exit(2);
}
const ROUNDS = Number(process.env.MEASURE_ROUNDS ?? 5);
const SECONDS = Number(process.env.MEASURE_SECONDS ?? 10);
const QUERY = process.env.MEASURE_QUERY ?? "";
const queries = given.map((arg) => (arg.includes("?") ? arg.slice(arg.indexOf("?")) : QUERY));
const [VIEW_WIDTH, VIEW_HEIGHT] = (process.env.MEASURE_SIZE ?? "1024x768").split("x").map(Number);
const TICKS_PER_SECOND = 100; // the kernel's USER_HZ, as /proc counts
const THREADS = process.env.MEASURE_THREADS === "1";
const THREADS_SHOWN = 6;

// Every process under this one (Chromium and its helpers), with its kind
// and its CPU ticks so far.
function chromiumProcesses() {
  const parents = new Map();
  const found = new Map();
  for (const name of readdirSync("/proc")) {
    if (!/^\d+$/.test(name)) {
      continue;
    }
    try {
      const stat = readFileSync(`/proc/${name}/stat`, "utf8");
      const fields = stat.slice(stat.lastIndexOf(")") + 2).split(" ");
      parents.set(Number(name), Number(fields[1]));
      // Chromium rewrites its helpers' titles as one line of words.
      const command = readFileSync(`/proc/${name}/cmdline`, "utf8").split(/[\0 ]/);
      found.set(Number(name), {
        ticks: Number(fields[11]) + Number(fields[12]),
        kind: kindOf(command),
        threads: THREADS ? threadTicks(name) : new Map(),
      });
    } catch {
      // gone meanwhile
    }
  }
  const under = (pid) => {
    for (let at = parents.get(pid); at !== undefined && at > 1; at = parents.get(at)) {
      if (at === process.pid) {
        return true;
      }
    }
    return false;
  };
  return new Map([...found].filter(([pid]) => under(pid)));
}

// Each thread of process `pid`: its name and CPU ticks so far.
function threadTicks(pid) {
  const threads = new Map();
  for (const task of readdirSync(`/proc/${pid}/task`)) {
    try {
      const stat = readFileSync(`/proc/${pid}/task/${task}/stat`, "utf8");
      const fields = stat.slice(stat.lastIndexOf(")") + 2).split(" ");
      const name = stat.slice(stat.indexOf("(") + 1, stat.lastIndexOf(")"));
      threads.set(task, { name, ticks: Number(fields[11]) + Number(fields[12]) });
    } catch {
      // gone meanwhile
    }
  }
  return threads;
}

function kindOf(command) {
  const type = command.find((word) => word.startsWith("--type="))?.slice(7);
  if (type === undefined) {
    return "browser";
  }
  if (type === "gpu-process") {
    return "GPU";
  }
  if (command.some((word) => word.includes("audio"))) {
    return "audio";
  }
  return type === "renderer" ? "renderer" : "other";
}

// One round: each kind's share of a core, and all together.
async function round(page) {
  const before = chromiumProcesses();
  const started = performance.now();
  await page.waitForTimeout(SECONDS * 1000);
  const seconds = (performance.now() - started) / 1000;
  const shares = {};
  const threads = {};
  let total = 0;
  const shareOf = (ticks) => (100 * ticks) / TICKS_PER_SECOND / seconds;
  for (const [pid, now] of chromiumProcesses()) {
    const share = shareOf(now.ticks - (before.get(pid)?.ticks ?? 0));
    shares[now.kind] = (shares[now.kind] ?? 0) + share;
    total += share;
    for (const [task, thread] of now.threads) {
      const key = `${now.kind} ${thread.name}`;
      const ticksBefore = before.get(pid)?.threads.get(task)?.ticks ?? 0;
      threads[key] = (threads[key] ?? 0) + shareOf(thread.ticks - ticksBefore);
    }
  }
  return { total, shares, threads };
}

const STATES = ["start-up screen", "standing", "turning"];

// One round of every state of one page, in a browser of its own: each
// state's figures.
async function roundOfPage(url) {
  const profile = mkdtempSync(join(tmpdir(), "orvanth-measure-"));
  const context = await chromium.launchPersistentContext(profile, {
    executablePath: chromiumPath,
    headless: true,
    args: ["--headless", "--disable-gpu", "--no-first-run", "--disable-background-networking",
      "--disable-component-update", "--disable-sync"],
    viewport: { width: VIEW_WIDTH, height: VIEW_HEIGHT },
  });
  try {
    const page = context.pages()[0] ?? (await context.newPage());
    await page.goto(url);
    await page.waitForFunction(() => document.getElementById("screen-text").textContent.includes("Press any key"));
    await page.waitForTimeout(1000);
    const found = [await round(page)];
    await page.keyboard.press("x");
    await page.waitForTimeout(1000);
    found.push(await round(page));
    await page.keyboard.press("ArrowRight");
    await page.waitForTimeout(1000);
    found.push(await round(page));
    return found;
  } finally {
    await context.close();
    rmSync(profile, { recursive: true, force: true });
  }
}

function report(folder, rounds) {
  console.log(folder);
  STATES.forEach((state, at) => {
    const totals = rounds.map((found) => found[at].total);
    const kinds = Object.entries(rounds.at(-1)[at].shares)
      .map(([kind, share]) => `${kind} ${share.toFixed(1)}`)
      .join(", ");
    console.log(
      `  ${state}: ${Math.min(...totals).toFixed(1)}–${Math.max(...totals).toFixed(1)} % of a core ` +
        `(rounds ${totals.map((t) => t.toFixed(1)).join(", ")}; last round: ${kinds})`,
    );
    if (THREADS) {
      const busiest = Object.entries(rounds.at(-1)[at].threads)
        .filter(([, share]) => share >= 0.05)
        .sort((a, b) => b[1] - a[1])
        .slice(0, THREADS_SHOWN)
        .map(([thread, share]) => `${thread} ${share.toFixed(1)}`);
      console.log(`    threads, last round: ${busiest.join(", ")}`);
    }
  });
}

const servers = await Promise.all(webFolders.map((folder) => serveFolder(folder)));
try {
  console.log(`${ROUNDS} rounds of ${SECONDS} s each at ${VIEW_WIDTH} x ${VIEW_HEIGHT}, ${chromiumPath}`);
  const rounds = webFolders.map(() => []);
  for (let i = 0; i < ROUNDS; ++i) {
    for (const [at, served] of servers.entries()) {
      rounds[at].push(await roundOfPage(served.url + queries[at]));
    }
  }
  given.forEach((folder, at) => report(folder, rounds[at]));
} finally {
  await Promise.all(servers.map((served) => served.close()));
}
