// The page's budgets, measured in Debian's headless Chromium and printed
// beside them: the download (tavrelcod.wasm and the scripts, gzipped),
// the time from navigation to the first conversion shown, and the time of
// one keystroke's redraw for a 20x4 screen of Russian on A00 with custom
// glyphs (wall time, and the main thread's CPU time as Chromium counts it).
// Then long texts, each against a plain textarea in the same browser (the
// cost of the box alone): one keystroke with 2000 lines in the box, as
// screens of a strings file and as one screen; a paste of 2000 lines; and
// 20 000 lines, the time until they are shown and a keystroke then.
// After `cmake --workflow --preset web` and `npm ci` in tests/web:
//   node bench/page_bench.mjs
import {readFileSync} from 'node:fs';
import path from 'node:path';
import {gzipSync} from 'node:zlib';
import {launch, open, serve, site} from '../tests/web/support.mjs';

const loads = 15;
const keystrokes = 60;

function summary(values) {
  const sorted = [...values].sort((a, b) => a - b);
  const at = (q) => sorted[Math.min(sorted.length - 1, Math.floor(q * sorted.length))];
  return {median: at(0.5), p95: at(0.95), max: sorted.at(-1)};
}

function row(name, value, budget, unit) {
  const ratio = (value / budget).toFixed(2);
  console.log(`${name.padEnd(46)} ${value.toFixed(1).padStart(8)} ${unit.padEnd(3)} budget ${String(budget).padStart(4)} ${unit.padEnd(3)} ratio ${ratio}`);
}

const gz = (file) => gzipSync(readFileSync(path.join(site, file)), {level: 9}).length / 1024;
const wasm = gz('tavrelcod.wasm');
const script = gz('tavrelcod.js') + gz('page.js') + gz('glyph_editor.js');
console.log(`tavrelcod.wasm ${wasm.toFixed(1)} KB, tavrelcod.js + page.js + glyph_editor.js ${script.toFixed(1)} KB (gzipped)`);
row('download, gzipped (.wasm and script)', wasm + script, 200, 'KB');

const server = await serve();
const browser = await launch();
try {
  const first = [];
  const afterScript = [];
  const contentLoaded = [];
  for (let i = 0; i < loads; ++i) {
    const {context, page} = await open(browser, server.url);
    const [at, script, loaded] = await page.evaluate(() => [
      performance.getEntriesByName('tavrelcod-first-conversion')[0].startTime,
      performance.getEntriesByName('tavrelcod-script-start')[0].startTime,
      performance.getEntriesByType('navigation')[0].domContentLoadedEventStart]);
    first.push(at);
    afterScript.push(at - script);
    contentLoaded.push(loaded);
    await context.close();
  }
  const f = summary(first);
  const show = (name, s) => console.log(`${name} over ${loads} loads: median ${s.median.toFixed(1)} ms, p95 ${s.p95.toFixed(1)} ms, max ${s.max.toFixed(1)} ms`);
  show('navigation to first conversion', f);
  // Where the time goes: to the page's script, which waits for the HTML,
  // style and scripts to arrive, and from it to the codes shown.
  show('  navigation to DOMContentLoaded', summary(contentLoaded));
  show('  page script start to first conversion', summary(afterScript));
  row('navigation to first conversion shown (p95)', f.p95, 150, 'ms');

  const state = new URLSearchParams({
    text: 'Температура 25°C\nВлажность 40%\nВетер 12 м/с\n', display: 'a00', size: '20x4'});
  const {context, page} = await open(browser, server.url, {hash: state.toString()});
  const cdp = await context.newCDPSession(page);
  await cdp.send('Performance.enable');
  const cpu = async () => (await cdp.send('Performance.getMetrics')).metrics
      .find((m) => m.name === 'TaskDuration').value * 1000;
  const cpuBefore = await cpu();
  // Each keystroke as the box delivers it: the input event, its
  // conversion and redraw, and the layout that the next frame paints.
  const times = await page.evaluate((n) => {
    const box = document.getElementById('lines');
    const letters = 'Тепло 20°C';
    const out = [];
    for (let i = 0; i < n; ++i) {
      const start = performance.now();
      box.value += letters[i % letters.length];
      if (i % letters.length === letters.length - 1) box.value = box.value.slice(0, -letters.length);
      box.dispatchEvent(new InputEvent('input', {bubbles: true}));
      document.body.getBoundingClientRect();
      out.push(performance.now() - start);
    }
    return out;
  }, keystrokes);
  const cpuPerKey = (await cpu() - cpuBefore) / keystrokes;
  const glyphs = await page.locator('pre[data-format="cgram"]').textContent();
  const k = summary(times);
  console.log(`keystroke over ${keystrokes} keys (${glyphs.split('slot').length - 1} custom glyphs): median ${k.median.toFixed(2)} ms, p95 ${k.p95.toFixed(2)} ms, max ${k.max.toFixed(2)} ms wall; ${cpuPerKey.toFixed(2)} ms CPU of the main thread each`);
  row('keystroke redrawn, 20x4 on A00 (max)', k.max, 16, 'ms');
  await context.close();
  await libraryAlone(browser, server.url);
  await longTexts(browser, server.url);
} finally {
  await browser.close();
  server.close();
}

// A strings file: screens of a 16x2 module, a [NAME] line and two lines of
// text each; or lines of one screen.
function strings(lines, screens) {
  return Array.from({length: lines}, (_, i) => (screens && i % 3 === 0 ? `[MENU_${i / 3}]`
    : `Пункт ${i + 1}: ${i % 50}°C`)).join('\n');
}

// In the page at `page`: `text` put in the box at once (the input event,
// its handling and the layout that the next frame paints; and the time
// until every screen is shown), then `keys` letters typed in its middle,
// each timed as the paste; in ms.
function typeInto(page, text, keys) {
  return page.evaluate(async ({text, keys}) => {
    const box = document.getElementById('lines');
    const input = () => {
      box.dispatchEvent(new InputEvent('input', {bubbles: true}));
      document.body.getBoundingClientRect();
    };
    // The tasks of 50 ms or more that block typing while the rest is drawn.
    const long = [];
    const observer = new PerformanceObserver((list) => long.push(...list.getEntries()));
    observer.observe({type: 'longtask'});
    let start = performance.now();
    box.value = text;
    input();
    const paste = performance.now() - start;
    const pasted = performance.now();
    // Then every screen drawn, a part at a time.
    while ('screens' in document.body.dataset) await new Promise((resolve) => setTimeout(resolve, 0));
    document.body.getBoundingClientRect();
    const shown = performance.now() - start;
    await new Promise((resolve) => setTimeout(resolve, 0));
    long.push(...observer.takeRecords());
    observer.disconnect();
    const later = long.filter((task) => task.startTime >= pasted).map((task) => task.duration);
    const at = text.indexOf('\n', text.length >> 1);
    const times = [];
    for (let i = 0; i < keys; ++i) {
      const value = box.value;
      start = performance.now();
      box.value = value.slice(0, at) + 'ж' + value.slice(at);
      input();
      times.push(performance.now() - start);
    }
    return {paste, shown, times, longTasks: later.length, longest: Math.max(0, ...later)};
  }, {text, keys});
}

// The library's own time in the page, without the drawing: every screen of
// 2000 lines converted in one call and its answer read, the text told
// apart from the call before in every line so that no screen is known.
async function libraryAlone(browser, url) {
  const {context, page} = await open(browser, url, {hash: new URLSearchParams({text: '', size: '16x2'}).toString()});
  for (const [name, screens] of [['screens of 2', true], ['one screen', false]]) {
    const text = strings(2000, screens);
    const times = await page.evaluate((text) => {
      const other = text.replaceAll('°C', '°F');
      const out = [];
      for (let i = 0; i < 12; ++i) {
        const start = performance.now();
        screensOf(i % 2 ? other : text, 0);
        out.push(performance.now() - start);
      }
      return out.slice(2);
    }, text);
    const s = summary(times);
    console.log(`library alone, 2000 lines, ${name}, all converted: median ${s.median.toFixed(1)} ms, max ${s.max.toFixed(1)} ms`);
  }
  await context.close();
}

async function longTexts(browser, url) {
  // A textarea of the page's box's size and font, alone on its page.
  const plainPage = async (style) => {
    const context = await browser.newContext();
    const page = await context.newPage();
    await page.setContent('<textarea id="lines"></textarea>');
    await page.evaluate((style) => {
      const box = document.getElementById('lines');
      Object.assign(box.style, style);
      box.addEventListener('input', () => {});
    }, style);
    return {context, page};
  };
  const measure = async (text, keys) => {
    const page = await open(browser, url, {hash: new URLSearchParams({text: '', size: '16x2'}).toString()});
    const style = await page.page.locator('#lines').evaluate((box) => {
      const s = getComputedStyle(box);
      return {width: s.width, height: s.height, font: s.font, padding: s.padding, boxSizing: s.boxSizing};
    });
    const plain = await plainPage(style);
    // Alternately, so that a load of the machine falls on both alike.
    const ours = await typeInto(page.page, text, keys);
    const theirs = await typeInto(plain.page, text, keys);
    await page.context.close();
    await plain.context.close();
    return {ours, theirs};
  };
  const keys = 40;
  for (const [name, screens] of [['2000 lines, screens of 2', true], ['2000 lines, one screen', false]]) {
    const {ours, theirs} = await measure(strings(2000, screens), keys);
    const a = summary(ours.times);
    const b = summary(theirs.times);
    console.log(`keystroke, ${name}: p95 ${a.p95.toFixed(1)} ms, median ${a.median.toFixed(1)} ms; plain textarea p95 ${b.p95.toFixed(1)} ms, median ${b.median.toFixed(1)} ms`);
    row(`keystroke, ${name}, p95 over the textarea`, a.p95 - b.p95, 16, 'ms');
    if (!screens) continue;
    console.log(`paste of ${name}: ${ours.paste.toFixed(1)} ms, every screen shown after ${ours.shown.toFixed(1)} ms; plain textarea ${theirs.paste.toFixed(1)} ms`);
    console.log(`  tasks of 50 ms or more while the rest is drawn: ${ours.longTasks}, the longest ${ours.longest.toFixed(1)} ms`);
    row(`paste of ${name}, times the textarea's`, ours.paste / theirs.paste, 3, 'x');
  }
  const {ours, theirs} = await measure(strings(20000, true), 10);
  const a = summary(ours.times);
  const b = summary(theirs.times);
  console.log(`20 000 lines: the first screens shown after ${ours.paste.toFixed(1)} ms, every screen after ${ours.shown.toFixed(1)} ms (plain textarea ${theirs.paste.toFixed(1)} ms); keystroke then p95 ${a.p95.toFixed(1)} ms (plain textarea ${b.p95.toFixed(1)} ms)`);
  console.log(`  tasks of 50 ms or more while the rest is drawn: ${ours.longTasks}, the longest ${ours.longest.toFixed(1)} ms`);
  row('keystroke, 20 000 lines, p95 over the textarea', a.p95 - b.p95, 16, 'ms');
}
