// The page in Debian's Chromium: what it shows is compared with what the
// built tool writes for the same lines and options, byte for byte (the
// tool speaks English, so the page is opened in English for that); in
// Russian it shows no English word.
import {after, before, describe, test} from 'node:test';
import assert from 'node:assert/strict';
import {spawnSync} from 'node:child_process';
import {mkdirSync, mkdtempSync, rmSync, writeFileSync} from 'node:fs';
import {readFile} from 'node:fs/promises';
import {tmpdir} from 'node:os';
import path from 'node:path';
import {cli, launch, open, root, run, serve, site, tool} from './support.mjs';

let server;
let browser;
before(async () => {
  server = await serve();
  browser = await launch();
});
after(async () => {
  await browser?.close();
  server?.close();
});

// The name of the screen that `line` begins, as the tool reads c-header
// input, or null: the line alone, on a display with custom glyphs, makes
// the header hold that screen's glyph array and no string; or the tool
// refuses its name, at the name, after the '[' (where it refuses any other
// line at the line's first character); other lines it skips or declares.
function screenName(line) {
  const made = run(['--display', 'a02', '-f', 'c-header'], line + '\n');
  const array = made.stdout.match(/The custom glyphs of screen (\S+),/);
  if (array && !/static const char /.test(made.stdout)) return array[1];
  const refused = made.stderr.match(/^tavrelcod-cli: -:1:(\d+): error: /m);
  return refused && [...line][Number(refused[1]) - 2] === '[' ? '' : null;
}

// The screens of the box as the page explains them: a line that begins a
// screen for the tool begins one (the lines before the first make one only
// if there are any); the header declares each line of text as SCREEN_N.
function screensOf(text) {
  const screens = [{name: 'LINE', firstLine: 1, lines: []}];
  let named = false;
  for (const [i, line] of text.split('\n').entries()) {
    const name = screenName(line);
    if (name === null) {
      screens.at(-1).lines.push(line);
      continue;
    }
    if (!named && screens[0].lines.length === 0) screens.pop();
    named = true;
    screens.push({name, firstLine: i + 2, header: line, lines: []});
  }
  return screens;
}

// A name that the tool refuses ends its input there.
function headerInput(screens) {
  return screens.map((screen) => [...(screen.header === undefined ? [] : [screen.header]),
    ...screen.lines.map((line, n) => `${screen.name}_${n + 1} = ${line}`)].join('\n')).join('\n') + '\n';
}

// The <title> texts of an SVG document, unescaped.
function titles(svg) {
  const entities = {'&apos;': "'", '&quot;': '"', '&lt;': '<', '&gt;': '>', '&amp;': '&'};
  return [...svg.matchAll(/<title>([^<]*)<\/title>/g)].map((m) => m[1].replace(/&[a-z]+;/g, (e) => entities[e] ?? e));
}

function displayArgs(c) {
  return ['--display', c.display, ...(c.customGlyphs ? ['--custom-glyphs'] : []),
    ...(c.standIns ? ['--stand-ins'] : []), ...(c.capitals ? ['--capitals'] : []),
    ...(c.glyphFile ? ['--glyph-file', c.glyphFile] : []), ...(c.reserve ? ['--reserve-slots', String(c.reserve)] : [])];
}

// The text behind a link of the page (a picture, the header).
async function blobText(page, locator) {
  const href = await locator.getAttribute(await locator.evaluate((e) => (e.tagName === 'IMG' ? 'src' : 'href')));
  return page.evaluate(async (url) => (await fetch(url)).text(), href);
}

// The address is written once the state is packed, after the change.
async function addressWritten(page) {
  await page.waitForFunction(() => !('address' in document.body.dataset));
}

// A long text put in the box at once, as a paste is (Playwright's fill
// inserts it as typed text, which takes long past a few thousand lines).
async function paste(page, text) {
  await page.locator('#lines').evaluate((box, value) => {
    box.value = value;
    box.dispatchEvent(new Event('input', {bubbles: true}));
  }, text);
}

async function setOptions(page, c) {
  await page.getByLabel(/Знакогенератор|Character generator/).selectOption(c.display);
  await page.getByLabel(/Размер|Size/).selectOption(c.size);
  await page.getByLabel(/Подсветка|Backlight/).selectOption(c.colors);
  // Custom glyphs are a choice where the generator does not take them always.
  const customGlyphs = page.locator('#custom-glyphs');
  assert.equal(await customGlyphs.isDisabled(), c.display !== 'cyrillic', 'custom glyphs offered on cyrillic alone');
  if (c.display === 'cyrillic') await customGlyphs.setChecked(Boolean(c.customGlyphs));
  if (c.display !== 'cyrillic' || c.customGlyphs) {
    await page.locator('#stand-ins').setChecked(Boolean(c.standIns));
    await page.locator('#capitals').setChecked(Boolean(c.capitals));
  }
}

async function checkAgainstTool(page, c) {
  const screens = screensOf(c.text);
  assert.equal(await page.locator('article.screen').count(), screens.length);
  for (const [index, screen] of screens.entries()) {
    const input = screen.lines.map((l) => l + '\n').join('');
    const formats = [['list', ['-l']], ['hex', ['-f', 'hex']], ['c-string', ['-f', 'c-string']],
      ['cgram', ['-f', 'cgram']]];
    for (const [format, args] of formats) {
      const shown = await page.locator(`pre[data-format="${format}"][data-screen="${index}"]`).textContent();
      assert.equal(shown, tool([...displayArgs(c), ...args], input), `${format} of screen ${index}`);
    }
    const picture = run([...displayArgs(c), '-f', 'svg', '--size', c.size, '--colors', c.colors], input);
    const svg = picture.stdout;
    assert.equal(await blobText(page, page.locator(`img[data-screen="${index}"]`)), svg, `picture of screen ${index}`);
    // The notes under the picture are those of its cells in the tool's
    // SVG, in order, and cover every place the tool warns of; a screen
    // that overflows says so.
    const article = page.locator('article.screen').nth(index);
    const notes = await article.locator('.notes li').evaluateAll((items) => items.map((li) => ({
      place: `${li.dataset.line}:${li.dataset.column}`,
      text: li.textContent.slice(li.textContent.indexOf(': ') + 2),
    })));
    const cellTitles = titles(svg).filter((title) => title.startsWith("'"));
    assert.deepEqual(notes.map((n) => n.text), cellTitles, `notes of screen ${index}`);
    const warned = [...picture.stderr.matchAll(/^tavrelcod-cli: -:(\d+):(\d+): warning: /gm)]
        .map((m) => `${screen.firstLine + Number(m[1]) - 1}:${m[2]}`);
    for (const place of warned) {
      assert.ok(notes.some((n) => n.place === place), `${place} noted on screen ${index}`);
    }
    const overflows = /more than the 8 of a module/.test(picture.stderr);
    assert.equal(await article.locator('.overflow').count(), overflows ? 1 : 0);
    assert.equal(await blobText(page, page.locator(`a[data-svg="${index}"]`)), svg);
  }
  const made = run([...displayArgs(c), '-f', 'c-header'], headerInput(screens));
  assert.equal(await page.locator('pre[data-format="c-header"]').textContent(), made.stdout);
  // Where the tool fails, the page says the tool's error at the same line
  // and offers no download.
  // (The page names the options in words, where the tool names its flags.)
  const failed = [...made.stderr.matchAll(/^tavrelcod-cli: -:(\d+):\d+: error: (.*)$/gm)]
      .map((m) => `${m[1]}: ${m[2].replace(/--(stand-ins|capitals)/g, '$1')}`);
  const said = await page.locator('.errors li').evaluateAll((items) =>
    items.map((li) => `${li.dataset.line}: ${li.textContent.slice(li.textContent.indexOf(': ') + 2)}`));
  assert.deepEqual(said, failed);
  assert.equal(await page.locator('a[data-header]').count(), made.status === 0 ? 1 : 0);
  if (made.status === 0) assert.equal(await blobText(page, page.locator('a[data-header]')), made.stdout);
  return made.stdout;
}

const cases = [
  {name: 'Cyrillic generator, a sign the display shows as a letter', text: 'Температура 25°C\nВлажность 40%',
    display: 'cyrillic', size: '16x2', colors: 'yellow-green'},
  {name: 'A00 with custom glyphs on a 20x4 module, lines past the edge', display: 'a00', size: '20x4',
    colors: 'blue-white', text: 'Привет, мир!\nДавление 745 мм\nСкорость 12 м/с → север, ветер\n\nЁж'},
  {name: 'A02 with stand-ins and capitals, screens of their own', display: 'a02', size: '8x2',
    colors: 'white-black', standIns: true, capitals: true, text: 'Готово\n[MENU]\nПуск\nСтоп\n[DONE]\nщука'},
  {name: 'more custom glyphs than a module holds', display: 'a00', size: '40x4', colors: 'yellow-green',
    text: 'Бдгжзийлпфцчшщъыьэюя'},
  {name: 'stand-ins bring the screen within eight', display: 'a00', size: '16x1', colors: 'yellow-green',
    text: 'ЗЭБДГИПФЦ'},
  {name: 'a header name that C cannot take', display: 'cyrillic', size: '24x2', colors: 'yellow-green',
    text: '[class]\nПривет'},
  {name: 'a screen without lines before another, names between blanks', display: 'a02', size: '16x2',
    colors: 'yellow-green', text: '[A]\n [B]\t\nжук\n\n[C]'},
  {name: 'Cyrillic generator with custom glyphs: ° and Ь in slots, І Ј Ѕ as Latin letters', display: 'cyrillic',
    customGlyphs: true, size: '16x2', colors: 'yellow-green', text: 'Температура 25°C\nІван, ПЬЕСА ј ѕ'},
  {name: 'Cyrillic generator with custom glyphs and stand-ins: Ь as b', display: 'cyrillic', customGlyphs: true,
    standIns: true, size: '16x2', colors: 'yellow-green', text: 'ПЬЕСА 5°\n[NEXT]\nі°'},
];

describe('the page gives the tool\'s answers', () => {
  for (const c of cases) {
    test(c.name, async () => {
      const {context, page, errors} = await open(browser, server.url, {locale: 'en-US'});
      await setOptions(page, c);
      // The first line typed key by key, the rest filled in.
      const [first, ...rest] = c.text.split('\n');
      const box = page.getByLabel(/Строки|Lines/);
      await box.fill('');
      await box.pressSequentially(first);
      if (rest.length) await box.fill(c.text);
      await checkAgainstTool(page, c);
      assert.deepEqual(errors, []);
      await context.close();
    });
  }

  // The page's overflow is the tool's error on the picture of the same
  // lines, at the same place, the options named in words where the tool
  // names its flags, for each combination of options.
  const overflowing = [
    {display: 'a00', size: '16x1', colors: 'yellow-green', text: 'ЗЭБДГИПФЦ'},
    {display: 'a00', size: '40x4', colors: 'yellow-green', text: 'Бдгжзийлпфцчшщъыьэюя'},
    {display: 'a02', size: '16x2', colors: 'yellow-green', text: 'Бдгжзийлпфцчшщъыьэюя\nЁё'},
  ];
  const combinations = [{}, {standIns: true}, {capitals: true}, {standIns: true, capitals: true}];
  test('an overflow says what the tool says, for every combination of options', async () => {
    const {context, page} = await open(browser, server.url, {locale: 'en-US'});
    for (const input of overflowing) {
      for (const options of combinations) {
        const c = {...input, ...options};
        const name = `${c.display} ${c.text} ${JSON.stringify(options)}`;
        await setOptions(page, c);
        await page.getByLabel('Lines').fill(c.text);
        const error = run([...displayArgs(c), '-f', 'svg', '--size', c.size], c.text + '\n').stderr
            .match(/^tavrelcod-cli: -:(\d+):(\d+): error: (.*)$/m);
        const overflow = page.locator('.overflow');
        if (!error) {
          assert.equal(await overflow.count(), 0, name);
          continue;
        }
        assert.equal(await overflow.count(), 1, name);
        const [, line, column, message] = error;
        assert.equal(await overflow.getAttribute('data-line'), line, name);
        assert.equal(await overflow.getAttribute('data-column'), column, name);
        const said = await overflow.textContent();
        assert.equal(said.slice(said.indexOf(': ') + 2), message.replace(/--(stand-ins|capitals)/g, '$1'), name);
      }
    }
    await context.close();
  });
});

// Codes whose picture varies between makers (the signs at 80..9F of the
// Cyrillic generator, and ~ at 7E) are noted at the places where the tool
// warns of them, in its words, and in Russian in the page's own.
test('a code whose picture varies between makers is noted as the tool warns of it', async () => {
  const text = 'a—b…c “x” ‘y’ • €\nЂ ђ Џ ~';
  const c = {display: 'cyrillic', size: '20x2', colors: 'yellow-green'};
  const warned = [...run(['-f', 'hex'], text + '\n').stderr.matchAll(/^tavrelcod-cli: -:(\d+):(\d+): warning: (.*)$/gm)]
      .map((m) => `${m[1]}:${m[2]}: ${m[3]}`);
  assert.equal(warned.filter((w) => w.endsWith('whose picture varies between makers of the character generator')).length, 12,
      warned.join('\n'));
  const noted = (page) => page.locator('.notes li').evaluateAll((items) => items.map((li) =>
    `${li.dataset.line}:${li.dataset.column}: ${li.textContent.slice(li.textContent.indexOf(': ') + 2)}`));
  for (const locale of ['en-US', 'ru-RU']) {
    const {context, page, errors} = await open(browser, server.url, {locale});
    await setOptions(page, c);
    await page.locator('#lines').fill(text);
    const notes = await noted(page);
    if (locale === 'en-US') {
      assert.deepEqual(notes, warned);
    } else {
      assert.deepEqual(notes.map((n) => n.slice(0, n.indexOf(': '))), warned.map((w) => w.slice(0, w.indexOf(': '))));
      for (const note of notes) assert.match(note, /у разных производителей знакогенератора разный$/);
    }
    assert.deepEqual(errors, []);
    await context.close();
  }
});

// Words of Latin letters that a Russian page may show: the names of codes,
// formats and standards, which are the same in every language.
const codeNames = new Set(['TAVRELcod', 'English', 'A00', 'a00', 'a02', 'A02', 'ASCII', 'CGRAM', 'HD44780', 'Windows-1251', 'UTF-8', 'c-header',
  'c-string', 'cgram', 'hex', 'SVG', 'LINE', 'lcd_strings', 'h', 'Ctrl', 'C', 'C++',
  'U', 'NN', '0xNN']);

// The Latin words of `text` that are neither code names, nor codes ("A0",
// "0xC3", "U+0411"), nor a character in quotes (what a cell shows: 'b'),
// nor a name of C such as LCD_STRINGS, nor the user's own.
function englishWords(text, own) {
  const words = text.replace(/U\+[0-9A-F]{4,6}|\b\d+x\d+\b|'[^'\s]{1,3}'/g, ' ').match(/[A-Za-z0-9][A-Za-z0-9_+-]*[A-Za-z0-9+]|[A-Za-z]/g) || [];
  return words.filter((w) => /[A-Za-z]/.test(w) && !codeNames.has(w) && !own.has(w) && !/^[0-9A-F]{2}$/.test(w) &&
      !/^0x[0-9A-F]{2}$/.test(w) && !/^C[0-7]$/.test(w) && !/^[A-Z][A-Z0-9]*_[A-Z0-9_]*$/.test(w));
}

test('in Russian, notes, errors, overflows, pictures and charts have no English word', async () => {
  // Between them these draw every kind of note, a header error, an
  // overflow and every generator's chart.
  const views = [
    {display: 'cyrillic', size: '16x2', colors: 'yellow-green', text: 'Температура 25°C ✓\nДлинная строка за краем модуля'},
    {display: 'a02', size: '8x2', colors: 'blue-white', standIns: true, text: 'Гриб З\n[MENU]\nщука ¤ ぁ\nЖук'},
    {display: 'a02', size: '16x2', colors: 'white-black', capitals: true, text: 'жёлудь\n¥'},
    {display: 'a00', size: '40x4', colors: 'yellow-green', text: 'Бдгжзийлпфцчшщъыьэюя\n[class]\nПривет'},
    {display: 'a00', size: '16x2', colors: 'yellow-green', text: 'ЗЭБДГИПФЦ\nX'},
  ];
  const kinds = new Set();
  let notes = 0;
  const {context, page, errors} = await open(browser, server.url, {locale: 'ru-RU'});
  for (const v of views) {
    await setOptions(page, v);
    await page.locator('#lines').fill(v.text);
    const own = new Set(v.text.match(/[A-Za-z][A-Za-z0-9_]*/g) || []);
    for (const name of ['cyrillic', 'a02', 'a00']) {
      const chart = page.locator(`details[data-chart="${name}"]`);
      if (!(await chart.evaluate((d) => d.open))) await chart.locator('summary').click();
      await chart.locator('img').waitFor();
    }
    // What a reader sees, but the codes themselves (the tool's C, which
    // stays as the tool writes it), and what is said of the pictures.
    const seen = await page.evaluate(() => {
      const texts = [];
      const walk = document.createTreeWalker(document.body, NodeFilter.SHOW_TEXT);
      for (let node = walk.nextNode(); node; node = walk.nextNode()) {
        if (!node.parentElement.closest('pre, textarea, script, style')) texts.push(node.textContent);
      }
      const labels = [...document.querySelectorAll('[aria-label], [alt], [title]')]
          .flatMap((e) => ['aria-label', 'alt', 'title'].map((a) => e.getAttribute(a) || ''));
      return {texts, labels};
    });
    const pictures = [];
    for (const img of await page.locator('img').all()) pictures.push(...titles(await blobText(page, img)));
    for (const [where, texts] of [['text', seen.texts], ['labels', seen.labels], ['SVG titles', pictures]]) {
      for (const text of texts) {
        assert.deepEqual(englishWords(text, own), [], `${v.text}: ${where}: ${text}`);
      }
    }
    if (await page.locator('.overflow').count()) kinds.add('overflow');
    if (await page.locator('.errors li').count()) kinds.add('header error');
    notes += await page.locator('.notes li').count();
  }
  assert.ok(kinds.has('overflow') && kinds.has('header error') && notes > 0, [...kinds].join(' | '));
  assert.deepEqual(errors, []);
  await context.close();
});

test('opened as a file, the page says that it needs a web server', async () => {
  for (const [locale, words] of [['en-US', /web server \(not file:\/\/\)/], ['ru-RU', /веб-сервера \(не file:\/\/\)/]]) {
    const context = await browser.newContext({locale});
    const page = await context.newPage();
    await page.goto('file://' + path.join(site, 'index.html'));
    await page.waitForFunction(() => !/…/.test(document.getElementById('loading').textContent));
    assert.match(await page.locator('#loading').textContent(), words);
    await context.close();
  }
});

test('copy buttons put the codes on the clipboard', async () => {
  const {context, page} = await open(browser, server.url);
  await context.grantPermissions(['clipboard-read', 'clipboard-write'], {origin: server.url});
  const buttons = page.locator('button[data-copy]');
  const n = await buttons.count();
  assert.ok(n >= 4);
  for (let i = 0; i < n; ++i) {
    const button = buttons.nth(i);
    const format = await button.getAttribute('data-copy');
    const shown = await page.locator(`pre[data-format="${format}"]`).first().textContent();
    await page.evaluate(() => navigator.clipboard.writeText(''));
    if (i % 2) {
      await button.click();
    } else {
      await button.focus();
      await page.keyboard.press('Enter');
    }
    await page.waitForFunction(() => document.getElementById('status').textContent !== '');
    assert.equal(await page.evaluate(() => navigator.clipboard.readText()), shown, format);
  }
  await context.close();
});

test('the address holds the lines and options, and a link opens the same', async () => {
  for (const c of [cases[2], cases.find((c) => c.customGlyphs && c.standIns)]) {
    await linkOpensTheSame(c);
  }
});

async function linkOpensTheSame(c) {
  const {context, page} = await open(browser, server.url, {locale: 'en-US'});
  await setOptions(page, c);
  await page.getByLabel('Lines, one for each line of the module').fill(c.text);
  await addressWritten(page);
  const link = page.url();
  const header = await page.locator('pre[data-format="c-header"]').textContent();
  await context.close();

  const again = await open(browser, link.slice(0, link.indexOf('#')), {hash: link.slice(link.indexOf('#') + 1)});
  assert.equal(await again.page.locator('#lines').inputValue(), c.text);
  assert.equal(await again.page.locator('#display').inputValue(), c.display);
  assert.equal(await again.page.locator('#size').inputValue(), c.size);
  assert.equal(await again.page.locator('#colors').inputValue(), c.colors);
  assert.equal(await again.page.locator('#stand-ins').isChecked(), true);
  assert.equal(await again.page.locator('#custom-glyphs').isChecked(), Boolean(c.customGlyphs));
  assert.equal(await again.page.locator('pre[data-format="c-header"]').textContent(), header);
  await checkAgainstTool(again.page, c);
  await again.context.close();
}

test('the page speaks the browser\'s language, and the switch changes it', async () => {
  const table = [
    {locale: 'en-US', lang: 'en', label: 'Character generator', copy: 'Copy'},
    {locale: 'ru-RU', lang: 'ru', label: 'Знакогенератор', copy: 'Копировать'},
    {locale: 'de-DE', lang: 'ru', label: 'Знакогенератор', copy: 'Копировать'},
  ];
  for (const row of table) {
    const {context, page} = await open(browser, server.url, {locale: row.locale});
    assert.equal(await page.locator('html').getAttribute('lang'), row.lang, row.locale);
    assert.equal(await page.locator('label[for="display"]').textContent(), row.label);
    assert.equal(await page.locator('button[data-copy]').first().textContent(), row.copy);
    const other = row.lang === 'en' ? 'ru' : 'en';
    const codes = await page.locator('pre[data-format="hex"]').textContent();
    await page.getByLabel(/Язык|Language/).selectOption(other);
    assert.equal(await page.locator('html').getAttribute('lang'), other);
    assert.notEqual(await page.locator('label[for="display"]').textContent(), row.label);
    assert.equal(await page.locator('pre[data-format="hex"]').textContent(), codes);
    assert.match(page.url(), new RegExp(`lang=${other}`));
    await context.close();
  }
});

test('after loading, the page works with the network cut off', async () => {
  const c = {text: 'Ещё строка\nжук', display: 'a00', size: '16x2', colors: 'yellow-green'};
  const {context, page, errors} = await open(browser, server.url, {locale: 'en-US'});
  await context.setOffline(true);
  server.close();
  try {
    await setOptions(page, c);
    await page.locator('#lines').fill(c.text);
    await checkAgainstTool(page, c);
    for (const name of ['cyrillic', 'a02', 'a00']) {
      const chart = page.locator(`details[data-chart="${name}"]`);
      await chart.locator('summary').click();
      assert.equal(await blobText(page, chart.locator('img')),
          tool(['--chart', name, '-f', 'svg', '--colors', c.colors], ''), name);
    }
    assert.deepEqual(errors, []);
  } finally {
    await context.close();
    server = await serve();
  }
});

describe('codes read back', () => {
  // The tool's own codes for some text, in each of the forms that --decode
  // reads, on each generator; and codes that stop making sense.
  const hexOf = (args, text) => tool([...args, '-f', 'hex'], text);
  const cases = [
    {name: 'hex of Russian, Cyrillic generator', display: 'cyrillic', codes: hexOf([], 'Привет, мир\nТемпература 25\n')},
    {name: 'the list, A02', display: 'a02', codes: tool(['--display', 'a02'], 'Ёж 5\nщи\n')},
    {name: 'a C array, A00, more lines than rows', display: 'a00', size: '16x2',
      codes: hexOf(['--display', 'a00'], 'Ура\nЖук\nок\n').trim().split('\n').map((l) => `{${l.split(' ').map((c) => '0x' + c).join(', ')}}`).join('\n')},
    {name: 'a control code and a backslash', display: 'cyrillic', codes: 'A8 09 5C 41\n'},
    {name: 'a code that is no code, on the second line', display: 'cyrillic', codes: 'A8 70\n41 7G 42\n43\n'},
  ];
  for (const c of cases) {
    test(c.name, async () => {
      const {context, page, errors} = await open(browser, server.url, {locale: 'en-US'});
      await page.locator('#display').selectOption(c.display);
      if (c.size) await page.locator('#size').selectOption(c.size);
      await page.locator('#codes-in').fill(c.codes);
      const made = run(['-d', '--display', c.display], c.codes);
      assert.equal(await page.locator('pre[data-decoded]').textContent(), made.stdout);
      const failed = [...made.stderr.matchAll(/^tavrelcod-cli: -:(\d+):(\d+): error: (.*)$/gm)].map((m) => `${m[1]}:${m[2]}: ${m[3]}`);
      const said = await page.locator('#decoded .stopped').evaluateAll((ps) =>
        ps.map((p) => `${p.dataset.line}:${p.dataset.column}: ${p.textContent.slice(p.textContent.indexOf(': ') + 2)}`));
      assert.deepEqual(said, failed);
      // The picture of the codes is that of the text they read as, where
      // the text gives the same codes again and no cell differs from it.
      const text = made.stdout;
      const svg = run(['--display', c.display, '-f', 'svg', '--size', await page.locator('#size').inputValue(),
        '--colors', await page.locator('#colors').inputValue()], text);
      if (failed.length === 0 && !/\\/.test(text) && svg.stderr === '' && hexOf(['--display', c.display], text) === c.codes) {
        assert.equal(await blobText(page, page.locator('img[data-decoded]')), svg.stdout);
        c.compared = true;
      }
      assert.deepEqual(errors, []);
      await context.close();
    });
  }
  test('some pictures were compared with the tool\'s', () => {
    assert.ok(cases.filter((c) => c.compared).length >= 1, cases.map((c) => c.name).join(', '));
  });
});

describe('the user\'s generator file', () => {
  const example = path.join(root, 'examples/displays/cyrillic_99.txt');

  test('a file read as --display reads it, and the codes, picture, header and chart are the tool\'s', async () => {
    const {context, page, errors} = await open(browser, server.url, {locale: 'en-US'});
    await page.locator('#generator-file').setInputFiles(example);
    await page.waitForFunction(() => document.getElementById('display').value.startsWith('file:'));
    const text = 'Температура 25°C\n[B]\nВлажность 40%';
    await page.locator('#lines').fill(text);
    const args = ['--display', example];
    for (const [index, lines] of [[0, 'Температура 25°C\n'], [1, 'Влажность 40%\n']]) {
      for (const [format, flags] of [['list', ['-l']], ['hex', ['-f', 'hex']], ['c-string', ['-f', 'c-string']]]) {
        assert.equal(await page.locator(`pre[data-format="${format}"][data-screen="${index}"]`).textContent(),
            tool([...args, ...flags], lines), `${format} of screen ${index}`);
      }
      const svg = tool([...args, '-f', 'svg', '--size', await page.locator('#size').inputValue(),
        '--colors', await page.locator('#colors').inputValue()], lines);
      assert.equal(await blobText(page, page.locator(`img[data-screen="${index}"]`)), svg);
    }
    // The file's one change shows: ° at 99, where the built-in generator has B0.
    assert.match(await page.locator('pre[data-format="hex"][data-screen="0"]').textContent(), / 99 /);
    assert.equal(await page.locator('pre[data-format="c-header"]').textContent(),
        tool([...args, '-f', 'c-header'], 'LINE_1 = Температура 25°C\n[B]\nB_1 = Влажность 40%\n'));
    const chart = page.locator('details[data-chart^="file:"]');
    await chart.locator('summary').click();
    assert.equal(await blobText(page, chart.locator('img')),
        tool(['--chart', example, '-f', 'svg', '--colors', await page.locator('#colors').inputValue()], ''));
    assert.deepEqual(errors, []);
    await context.close();
  });

  test('a file with mistakes is refused at their lines and columns, in the tool\'s words', async () => {
    const dir = path.join(root, 'build/web/test-files');
    mkdirSync(dir, {recursive: true});
    const good = await readFile(example, 'utf8');
    const broken = [
      ['unknown word', good.replace('base cyrillic', 'base cyrillic\ncolour green')],
      ['a glyph row too long', good.replace('.##..\n#..#.', '.##...\n#..#.')],
      ['no such base', good.replace('base cyrillic', 'base cyrilic')],
    ];
    const {context, page} = await open(browser, server.url, {locale: 'en-US'});
    for (const [i, [name, text]] of broken.entries()) {
      // A name of its own each: choosing the same file again is no change.
      const file = path.join(dir, `broken-${i}.txt`);
      writeFileSync(file, text);
      // The text as an argument: the tool refuses the file before it would
      // read standard input, and a write to a closed pipe would fail here.
      const made = run(['--display', file, 'x']);
      const expected = [...made.stderr.matchAll(/^tavrelcod-cli: .*?:(\d+):(\d+): error: (.*)$/gm)]
          .map((m) => `${m[1]}:${m[2]}: ${m[3]}`);
      assert.ok(expected.length > 0, `${name}: ${made.stderr}`);
      await page.locator('#generator-file').setInputFiles(file);
      await page.waitForFunction(() => document.querySelector('#generator-errors li'));
      const said = await page.locator('#generator-errors li').evaluateAll((items) =>
        items.map((li) => `${li.dataset.line}:${li.dataset.column}: ${li.textContent.slice(li.textContent.indexOf(': ') + 2)}`));
      assert.deepEqual(said, expected, name);
      assert.equal(await page.locator('#display option[value^="file:"]').count(), 0, name);
      await page.evaluate(() => document.getElementById('generator-errors').replaceChildren());
    }
    await context.close();
  });
});

describe('offline and installable', () => {
  test('once loaded, the page reloads and works with the network cut off', async () => {
    const c = {text: 'Ещё строка\nжук', display: 'a00', size: '16x2', colors: 'yellow-green'};
    const {context, page, errors} = await open(browser, server.url, {locale: 'en-US'});
    // The page is kept once its worker controls it.
    await page.waitForFunction(() => navigator.serviceWorker.controller !== null);
    await context.setOffline(true);
    server.close();
    try {
      await page.reload();
      await page.waitForSelector('body[data-ready]');
      await setOptions(page, c);
      await page.locator('#lines').fill(c.text);
      await checkAgainstTool(page, c);
      const chart = page.locator('details[data-chart="a02"]');
      await chart.locator('summary').click();
      assert.equal(await blobText(page, chart.locator('img')), tool(['--chart', 'a02', '-f', 'svg', '--colors', c.colors], ''));
      // Without its worker, the same reload fails: the network is cut.
      const bare = await browser.newContext({serviceWorkers: 'block'});
      const other = await bare.newPage();
      await bare.setOffline(true);
      await assert.rejects(other.goto(server.url));
      await bare.close();
      assert.deepEqual(errors, []);
    } finally {
      await context.close();
      server = await serve();
    }
  });

  test('the browser finds the manifest and its icon, and can install the page', async () => {
    const {context, page} = await open(browser, server.url, {locale: 'en-US'});
    await page.waitForFunction(() => navigator.serviceWorker.controller !== null);
    const cdp = await context.newCDPSession(page);
    const manifest = await cdp.send('Page.getAppManifest');
    assert.equal(manifest.url, server.url + 'manifest.webmanifest');
    assert.deepEqual(manifest.errors, []);
    const data = JSON.parse(manifest.data);
    assert.equal(data.name, 'TAVRELcod');
    assert.equal(data.display, 'standalone');
    // But that the test's browser keeps no profile, which no page can help.
    const faults = (await cdp.send('Page.getInstallabilityErrors')).installabilityErrors
        .map((e) => e.errorId).filter((id) => id !== 'in-incognito');
    assert.deepEqual(faults, []);
    // The icon is the window's: the drawing that the desktop entry's
    // scalable icon is written from.
    const icon = await page.evaluate((src) => fetch(src).then((r) => r.text()), data.icons[0].src);
    const desktop = path.join(path.dirname(cli), '../ui/icons/hicolor/scalable/apps/tavrelcod.svg');
    assert.equal(icon, await readFile(desktop, 'utf8'));
    await context.close();
  });
});

test('the tell-tale codes are those of the charts', async () => {
  const {context, page} = await open(browser, server.url, {locale: 'en-US'});
  const columns = await page.locator('#tell-tales tbody tr').evaluateAll((rows) =>
    rows.map((r) => [...r.cells].map((c) => c.textContent)));
  assert.equal(columns.length, 3);
  const names = ['cyrillic', 'a02', 'a00'];
  for (const [g, name] of names.entries()) {
    const chart = titles(tool(['--chart', name, '-f', 'svg'], ''));
    for (const row of columns) assert.ok(chart.includes(row[g]), `${name}: ${row[g]}`);
  }
  // Each code shows something different on each generator.
  for (const row of columns) assert.equal(new Set(row).size, 3);
  await context.close();
});

// Rows of tests/alphabet_cases.h, the letters of the other Cyrillic
// alphabets: its C string (with \xNN bytes), generator, options, code (or a
// custom glyph, of which letter) and warning.
async function alphabetCases() {
  const header = await readFile(path.join(root, 'tests', 'alphabet_cases.h'), 'utf8');
  const rows = header.matchAll(/X\("((?:[^"\\]|\\x[0-9A-F]{2})*)", (\w+), (\w+), (TAVRELCOD_CUSTOM_GLYPH|0x[0-9A-F]{2}), "([^"]*)", (\w+)\)/g);
  const decoded = (literal) => {
    const bytes = [];
    for (let i = 0; i < literal.length;) {
      if (literal.startsWith('\\x', i)) {
        bytes.push(parseInt(literal.slice(i + 2, i + 4), 16));
        i += 4;
      } else {
        const character = String.fromCodePoint(literal.codePointAt(i));
        bytes.push(...Buffer.from(character, 'utf8'));
        i += character.length;
      }
    }
    return Buffer.from(bytes).toString('utf8');
  };
  return [...rows].map(([, text, display, options, code, glyph, warning]) => ({
    text: decoded(text), display: display.toLowerCase(), customGlyphs: options.startsWith('Custom'),
    standIns: options.endsWith('StandIns') || options === 'Both',
    capitals: options.endsWith('Capitals') || options === 'Both', code, glyph, warning,
  }));
}

test('letters of the other Cyrillic alphabets give the codes and glyphs of the table', async () => {
  const cases = await alphabetCases();
  assert.ok(cases.length > 100, 'the table read');
  const {context, page, errors} = await open(browser, server.url, {locale: 'en-US'});
  // A few rows: every seventh, on each generator.
  for (const c of cases.filter((_, i) => i % 7 === 0)) {
    await setOptions(page, {...c, size: '16x2', colors: 'yellow-green'});
    await page.locator('#lines').fill(c.text);
    const name = `${c.text} on ${c.display}${c.customGlyphs ? ' --custom-glyphs' : ''}${c.standIns ? ' --stand-ins' : ''}${c.capitals ? ' --capitals' : ''}`;
    const hex = await page.locator('pre[data-format="hex"]').textContent();
    assert.equal(hex, c.code === 'TAVRELCOD_CUSTOM_GLYPH' ? '08\n' : `${c.code.slice(2)}\n`, name);
    if (c.code === 'TAVRELCOD_CUSTOM_GLYPH') {
      assert.match(await page.locator('pre[data-format="cgram"]').textContent(), new RegExp(`slot 0 \\(code 08\\): ${c.glyph} `), name);
    }
    // The notes are the tool's --preview notes: a warning's, and a small
    // letter shown with its capital's glyph.
    const previewNotes = tool([...displayArgs(c), '--preview'], c.text + '\n').split('\n')
        .filter((line) => /^ +\d+ +line \d+, column \d+: /.test(line)).length;
    if (c.warning !== 'None') assert.equal(previewNotes, 1, `${name}: the tool notes it`);
    assert.equal(await page.locator('article.screen .notes li').count(), previewNotes, name);
  }
  assert.deepEqual(errors, []);
  await context.close();
});

test('every control has a label and the keyboard reaches it', async () => {
  const {context, page} = await open(browser, server.url);
  const unlabelled = await page.evaluate(() =>
    [...document.querySelectorAll('input, select, textarea, button')]
        .filter((e) => !(e.labels?.length || e.getAttribute('aria-label')?.trim() || e.textContent.trim()))
        .map((e) => e.id || e.outerHTML));
  assert.deepEqual(unlabelled, []);
  await page.locator('#display').selectOption('a00');
  await page.locator('#lines').focus();
  const reached = new Set();
  for (let i = 0; i < 12; ++i) {
    await page.keyboard.press('Tab');
    reached.add(await page.evaluate(() => document.activeElement.id || document.activeElement.dataset.copy));
  }
  for (const id of ['display', 'size', 'colors', 'stand-ins', 'capitals']) assert.ok(reached.has(id), id);
  // On cyrillic the box for custom glyphs follows the generator, and ticking
  // it opens stand-ins and capitals.
  await page.locator('#display').selectOption('cyrillic');
  await page.locator('#display').focus();
  await page.keyboard.press('Tab');
  assert.equal(await page.evaluate(() => document.activeElement.id), 'custom-glyphs');
  assert.equal(await page.locator('#stand-ins').isDisabled(), true);
  await page.keyboard.press('Space');
  assert.equal(await page.locator('#stand-ins').isDisabled(), false);
  await page.keyboard.press('Space');
  // A checkbox toggles with the space bar, and the codes follow.
  await page.locator('#display').selectOption('a02');
  await page.locator('#lines').fill('жжж');
  const before = await page.locator('pre[data-format="hex"]').textContent();
  await page.locator('#capitals').focus();
  await page.keyboard.press('Space');
  assert.equal(await page.locator('#capitals').isChecked(), true);
  assert.equal(await page.locator('pre[data-format="hex"]').textContent(),
      tool(['--display', 'a02', '--capitals', '-f', 'hex'], 'жжж\n'));
  assert.notEqual(before, await page.locator('pre[data-format="hex"]').textContent());
  await context.close();
});

test('from 320 px wide nothing runs off the page; screenshots', async () => {
  const shots = process.env.TAVRELCOD_SCREENSHOTS || path.join(root, 'build/web/screenshots');
  mkdirSync(shots, {recursive: true});
  const views = [
    {name: 'page.png', width: 1280, height: 900,
      state: {text: 'Температура 25°C\nВлажность 40%', display: 'a00', size: '16x2', lang: 'en'}},
    {name: 'page_narrow.png', width: 320, height: 1400,
      state: {text: 'Привет, мир!\nЁлка', display: 'cyrillic', size: '16x2', lang: 'ru'}},
  ];
  for (const v of views) {
    const {context, page} = await open(browser, server.url,
        {viewport: {width: v.width, height: v.height}, hash: new URLSearchParams(v.state).toString()});
    const wide = await page.evaluate(() => document.documentElement.scrollWidth);
    assert.ok(wide <= v.width, `${v.width} px: the page is ${wide} px wide`);
    await page.screenshot({path: path.join(shots, v.name)});
    await context.close();
  }
});

describe('small things a user meets at once', () => {
  test('the "Copied" notice goes away by itself', async () => {
    const {context, page} = await open(browser, server.url, {locale: 'en-US'});
    await context.grantPermissions(['clipboard-read', 'clipboard-write'], {origin: server.url});
    await page.locator('button[data-copy="hex"]').click();
    await page.waitForFunction(() => document.getElementById('status').textContent === 'Copied');
    await page.waitForFunction(() => document.getElementById('status').textContent === '');
    assert.equal(await page.locator('#status').isVisible(), false);
    await context.close();
  });

  test('the overflow alert changes only when what it says changes', async () => {
    const {context, page} = await open(browser, server.url, {locale: 'en-US'});
    await setOptions(page, {display: 'a00', size: '40x4', colors: 'yellow-green'});
    await page.locator('#lines').fill('Бдгжзийлпфцчшщъыьэюя');
    const said = await page.locator('#overflow-alert').textContent();
    assert.match(said, /more than the 8 of a module/);
    // Every change to the alert's text, from here on.
    await page.evaluate(() => {
      window.alertChanges = [];
      new MutationObserver(() => window.alertChanges.push(document.getElementById('overflow-alert').textContent))
          .observe(document.getElementById('overflow-alert'), {childList: true, characterData: true, subtree: true});
    });
    // Letters typed after the overflow leave its place and words as they were.
    await page.locator('#lines').press('End');
    await page.locator('#lines').pressSequentially('abc');
    const overflow = await page.locator('.overflow').textContent();
    assert.ok(said.endsWith(overflow), `${said} / ${overflow}`);
    assert.deepEqual(await page.evaluate(() => window.alertChanges), []);
    // A line that fits ends it, and the alert says nothing.
    await page.locator('#lines').fill('abc');
    assert.deepEqual(await page.evaluate(() => window.alertChanges), ['']);
    assert.equal(await page.locator('.overflow').count(), 0);
    await context.close();
  });

  test('the header\'s errors are said again only when they change', async () => {
    const {context, page} = await open(browser, server.url, {locale: 'en-US'});
    await page.locator('#lines').fill('[class]\nПривет');
    const said = await page.locator('#header-alert').textContent();
    const refused = run(['-f', 'c-header'], '[class]\nclass_1 = Привет\n').stderr.match(/error: (.*)$/m)[1];
    assert.ok(said.includes(refused), `${said} / ${refused}`);
    await page.evaluate(() => {
      window.alertChanges = 0;
      new MutationObserver(() => ++window.alertChanges)
          .observe(document.getElementById('header-alert'), {childList: true, characterData: true, subtree: true, attributes: true});
    });
    // Letters typed after it leave the error as it was.
    await page.locator('#lines').press('End');
    await page.locator('#lines').pressSequentially('abc');
    assert.equal(await page.evaluate(() => window.alertChanges), 0);
    assert.equal(await page.locator('#header-alert').textContent(), said);
    // A name that C takes ends it.
    await page.locator('#lines').fill('[MENU]\nПривет');
    assert.equal(await page.locator('#header-alert').textContent(), '');
    assert.equal(await page.locator('a[data-header]').count(), 1);
    await context.close();
  });

  test('"which generator is my module?" is asked above the box, and answered with pictures', async () => {
    for (const viewport of [{width: 360, height: 640}, {width: 1280, height: 720}]) {
      const {context, page} = await open(browser, server.url, {locale: 'ru-RU', viewport});
      const question = page.locator('#identify summary');
      assert.equal(await question.textContent(), 'Какой знакогенератор у модуля?');
      const asked = await question.boundingBox();
      const box = await page.locator('#lines').boundingBox();
      assert.ok(asked.y + asked.height <= box.y, `${viewport.width} px: the question is above the box`);
      await question.click();
      const pictures = page.locator('#identify img');
      assert.equal(await pictures.count(), 9);
      for (const img of await pictures.all()) assert.ok(await img.isVisible());
      await context.close();
    }
  });

  test('the tell-tale codes are drawn as the charts draw them, not in a font', async () => {
    const {context, page} = await open(browser, server.url, {locale: 'en-US'});
    const cells = await page.locator('#tell-tales tbody td').evaluateAll((tds) => tds.map((td) => {
      const img = td.querySelector('img');
      return {column: td.cellIndex, text: td.textContent, src: img?.getAttribute('src'), shown: img?.naturalWidth > 0};
    }));
    const names = ['cyrillic', 'a02', 'a00'];
    assert.equal(cells.length, 9);
    for (const cell of cells) {
      const name = names[cell.column];
      assert.ok(cell.shown, `${name} ${cell.text}: drawn`);
      // The chart's cell of the same title: its lit dots, a glyph drawn once
      // in its <defs> and used by reference, or all dots dimmed.
      const chart = tool(['--chart', name, '-f', 'svg'], '');
      const g = [...chart.matchAll(/<g class="cell"[^>]*><title>([^<]*)<\/title>([\s\S]*?)<\/g>/g)]
          .find((m) => titles(`<title>${m[1]}</title>`)[0] === cell.text);
      assert.ok(g, `${name}: ${cell.text} in the chart`);
      const lit = [...g[2].matchAll(/<use xlink:href="#([^"]+)"[^>]*?( fill-opacity="[^"]*")?\/>/g)].slice(1)
          .map(([, id, dim]) => [chart.match(new RegExp(`<path id="${id}" d="([^"]*)"`))[1], Boolean(dim)]);
      const svg = await page.evaluate((src) => fetch(src).then((r) => r.text()), cell.src);
      assert.deepEqual(titles(svg), [cell.text]);
      const paths = [...svg.matchAll(/<path [^>]*?( fill-opacity="[^"]*")? d="([^"]*)"/g)].slice(1)
          .map(([, dim, d]) => [d, Boolean(dim)]);
      assert.deepEqual(paths, lit, `${name}: ${cell.text}`);
    }
    await context.close();
  });

  test('the hints\' own examples of a screen name are names that the header takes', async () => {
    for (const locale of ['ru-RU', 'en-US']) {
      const {context, page} = await open(browser, server.url, {locale});
      const hints = [await page.locator('#lines-hint').textContent(), await page.locator('.hint').first().textContent()];
      for (const hint of hints) {
        const [example, name] = hint.match(/\[([^\]]*)\]/);
        const text = `${example}\nПривет`;
        await page.locator('#lines').fill(text);
        assert.equal(await page.locator('.errors li').count(), 0, `${locale}: ${hint}`);
        const made = run(['-f', 'c-header'], `${example}\n${name}_1 = Привет\n`);
        assert.equal(made.status, 0, `${locale}: ${made.stderr}`);
        assert.equal(await page.locator('pre[data-format="c-header"]').textContent(), made.stdout);
      }
      await context.close();
    }
  });

  test('screen names in Cyrillic are written in Latin letters, as the tool writes them', async () => {
    const c = {display: 'a02', size: '16x2', colors: 'yellow-green', text: '[меню]\nПривет\n[Настройки]\nЯркость\n[ЁЖ]\nщ'};
    const {context, page, errors} = await open(browser, server.url, {locale: 'en-US'});
    await setOptions(page, c);
    await page.locator('#lines').fill(c.text);
    const header = await checkAgainstTool(page, c);
    for (const name of ['menyu_1', 'Nastroyki_1', 'YOZH_1', 'menyu_CGRAM']) assert.match(header, new RegExp(`\\b${name}\\b`));
    assert.equal(await page.locator('#header-alert li').count(), 0);
    assert.deepEqual(errors, []);
    await context.close();
  });

  test('no label on a plain <pre>, every label on an element that takes one', async () => {
    const {context, page} = await open(browser, server.url, {locale: 'en-US'});
    await page.locator('#lines').fill('[MENU]\nПуск');
    // Elements of no role of their own, which ARIA forbids to name.
    const named = await page.evaluate(() => [...document.querySelectorAll('[aria-label], [aria-labelledby]')]
        .filter((e) => ['PRE', 'DIV', 'SPAN', 'P', 'CODE'].includes(e.tagName) && !e.hasAttribute('role'))
        .map((e) => e.outerHTML.slice(0, 80)));
    assert.deepEqual(named, []);
    await context.close();
  });

  test('on a phone the picture is on the first screen, under the box', async () => {
    for (const viewport of [{width: 360, height: 640}, {width: 390, height: 844}]) {
      const {context, page} = await open(browser, server.url, {locale: 'ru-RU', viewport});
      await page.locator('#lines').fill('Привет, мир!\nЁлка');
      const box = await page.locator('#lines').boundingBox();
      const picture = await page.locator('img[data-screen="0"]').boundingBox();
      assert.ok(picture.y > box.y + box.height, `${viewport.width} px: the picture is under the box`);
      assert.ok(picture.y + picture.height <= viewport.height,
          `${viewport.width} px: the picture ends at ${picture.y + picture.height}`);
      await context.close();
    }
  });
});

describe('links', () => {
  // Lines that deflate well, as a strings file's do, and lines of random
  // letters (a fixed sequence) that do not.
  const strings = Array.from({length: 2000}, (_, i) => `Пункт меню ${i + 1}: температура ${i % 50}°C`).join('\n');
  function noise(length) {
    let seed = 12345;
    const letters = 'абвгдеёжзийклмнопрстуфхцчшщъыьэюяABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789';
    let text = '';
    for (let i = 0; i < length; ++i) {
      seed = (seed * 1103515245 + 12345) % 2147483648;
      text += i % 64 === 63 ? '\n' : letters[seed % letters.length];
    }
    return text;
  }

  test('a link opened in the tab that shows the page is followed, and the next keystroke keeps it', async () => {
    const c = cases[2];
    // The same state as a link of today and as one written before links
    // were deflated.
    const {context, page} = await open(browser, server.url, {locale: 'en-US'});
    await setOptions(page, c);
    await page.locator('#lines').fill(c.text);
    await addressWritten(page);
    const deflated = page.url().slice(page.url().indexOf('#') + 1);
    assert.match(deflated, /^z=[A-Za-z0-9_-]+&lang=en$/);
    const plain = new URLSearchParams({text: c.text, display: c.display, size: c.size, colors: c.colors,
      'stand-ins': '1', capitals: '1', lang: 'en'}).toString();
    await context.close();

    for (const [name, hash] of [['deflated', deflated], ['plain', plain]]) {
      const {context, page, errors} = await open(browser, server.url, {locale: 'en-US'});
      await page.locator('#lines').fill('Другой текст');
      await addressWritten(page);
      await page.goto(server.url + '#' + hash);
      await page.waitForFunction((text) => document.getElementById('lines').value === text, c.text);
      assert.equal(await page.locator('#display').inputValue(), c.display, name);
      assert.equal(await page.locator('#size').inputValue(), c.size, name);
      await checkAgainstTool(page, c);
      await page.locator('#lines').press('End');
      await page.locator('#lines').pressSequentially('!');
      await addressWritten(page);
      assert.equal(await page.locator('#lines').inputValue(), c.text + '!', name);
      assert.deepEqual(errors, [], name);
      await context.close();
    }
  });

  test('"copy link" copies a short link that opens the same lines and options', async () => {
    const c = {text: strings, display: 'a00', size: '20x4', colors: 'blue-white'};
    const {context, page} = await open(browser, server.url, {locale: 'en-US'});
    await context.grantPermissions(['clipboard-read', 'clipboard-write'], {origin: server.url});
    await setOptions(page, c);
    await paste(page, c.text);
    await page.locator('#copy-link').click();
    await page.waitForFunction(() => document.getElementById('status').textContent === 'Copied');
    const link = await page.evaluate(() => navigator.clipboard.readText());
    assert.equal(link, page.url());
    const plain = new URLSearchParams({text: c.text}).toString().length;
    const hash = link.length - link.indexOf('#') - 1;
    assert.ok(hash * 5 < plain, `the link's ${hash} characters against ${plain} of the plain text`);
    await context.close();

    const again = await open(browser, server.url, {hash: link.slice(link.indexOf('#') + 1)});
    assert.equal(await again.page.locator('#lines').inputValue(), c.text);
    assert.equal(await again.page.locator('#display').inputValue(), c.display);
    assert.equal(await again.page.locator('#size').inputValue(), c.size);
    assert.equal(await again.page.locator('#colors').inputValue(), c.colors);
    assert.equal(await again.page.locator('#link-too-long').isVisible(), false);
    await again.context.close();
  });

  test('a text too long for a link is said so and offered as a file; the link keeps the options', async () => {
    for (const [locale, words] of [['en-US', /too long for a link .*32 768/], ['ru-RU', /слишком длинный для ссылки .*32 768/]]) {
      // Past the limit by a few times (the page's drawing, not the link,
      // makes a far longer text slow to test).
      const text = noise(100000);
      const {context, page, errors} = await open(browser, server.url, {locale});
      await page.locator('#display').selectOption('a02');
      await paste(page, text);
      await addressWritten(page);
      const note = page.locator('#link-too-long');
      assert.equal(await note.isVisible(), true, locale);
      assert.match(await note.textContent(), words);
      assert.equal(await page.locator('#copy-link').isDisabled(), true);
      const hash = new URLSearchParams(page.url().slice(page.url().indexOf('#') + 1));
      assert.deepEqual([hash.has('text'), hash.has('z'), hash.get('display')], [false, false, 'a02']);
      const [download] = await Promise.all([page.waitForEvent('download'), page.locator('#download-text').click()]);
      assert.equal(download.suggestedFilename(), 'lines.txt');
      const saved = await readFile(await download.path(), 'utf8');
      assert.ok(saved === text, `the file holds the text (${saved.length} of ${text.length} characters)`);
      // A short text again makes a link.
      await page.locator('#lines').fill('Коротко');
      await addressWritten(page);
      assert.equal(await note.isVisible(), false);
      assert.equal(await page.locator('#copy-link').isDisabled(), false);
      assert.deepEqual(errors, []);
      await context.close();
    }
  });

  test('a damaged link opens the first text and says so', async () => {
    const {context, page} = await open(browser, server.url, {locale: 'en-US', hash: 'z=AAAA_not-deflate&lang=en'});
    assert.equal(await page.locator('#lines').inputValue(), 'Температура 25°C\nВлажность 40%');
    assert.match(await page.locator('#status').textContent(), /damaged/);
    await context.close();
  });
});

describe('what the codes leave out', () => {
  // Per format, the tool's error where its codes stop (flags named in words,
  // as the page names them), and its warnings of lines wider than the module.
  const views = [
    {display: 'cyrillic', size: '8x2', colors: 'yellow-green', text: 'Температура 25°C\nok\n[NEXT]\nДлинная строка за краем'},
    {display: 'a00', size: '16x1', colors: 'yellow-green', text: 'ЗЭБДГИПФЦ'},
    {display: 'a00', size: '40x4', colors: 'yellow-green', text: 'Привет\nБдгжзийлпфцчшщъыьэюя\nжук'},
    {display: 'a02', size: '16x2', colors: 'yellow-green', capitals: true, text: '[MENU]\nБдгжзийлпфцчшщъыьэюя\n[B]\nЁё'},
  ];
  const formats = [['list', ['-l']], ['hex', ['-f', 'hex']], ['c-string', ['-f', 'c-string']], ['cgram', ['-f', 'cgram']]];
  const errorsOf = (stderr, kind) => [...stderr.matchAll(new RegExp(`^tavrelcod-cli: -:(\\d+):(\\d+): ${kind}: (.*)$`, 'gm'))];

  test('a block cut at an overflow says where, and lines wider than the module are noted', async () => {
    const {context, page, errors} = await open(browser, server.url, {locale: 'en-US'});
    let stops = 0;
    let widths = 0;
    for (const v of views) {
      await setOptions(page, v);
      await page.locator('#lines').fill(v.text);
      for (const [index, screen] of screensOf(v.text).entries()) {
        const input = screen.lines.map((l) => l + '\n').join('');
        for (const [format, args] of formats) {
          const made = run([...displayArgs(v), ...args], input);
          const expected = errorsOf(made.stderr, 'error').map(([, line, column, message]) =>
            `${screen.firstLine + Number(line) - 1}:${column}: ${message.replace(/--(stand-ins|capitals)/g, '$1')}`);
          const said = await page.locator(`.stopped[data-format="${format}"][data-screen="${index}"]`).evaluateAll((ps) =>
            ps.map((p) => `${p.dataset.line}:${p.dataset.column}: ${p.textContent.slice(p.textContent.indexOf(': ') + 2)}`));
          assert.deepEqual(said, expected, `${v.text}: ${format} of screen ${index}`);
          assert.equal(made.status !== 0, said.length > 0);
          stops += said.length;
        }
        const columns = v.size.split('x')[0];
        const wide = errorsOf(run([...displayArgs(v), '-l', '-w', columns], input).stderr, 'warning')
            .filter(([, , , message]) => /wider|characters/.test(message) && !/^'/.test(message))
            .map(([, line, column, message]) => `${screen.firstLine + Number(line) - 1}:${column}: ${message}`);
        const noted = await page.locator('article.screen').nth(index).locator('.widths li').evaluateAll((items) =>
          items.map((li) => `${li.dataset.line}:${li.dataset.column}: ${li.textContent.slice(li.textContent.indexOf(': ') + 2)}`));
        assert.deepEqual(noted, wide, `${v.text}: widths of screen ${index}`);
        widths += noted.length;
      }
    }
    assert.ok(stops >= 4 && widths >= 2, `${stops} stops, ${widths} widths`);
    assert.deepEqual(errors, []);
    await context.close();
  });

  test('an empty block has no copy button; a full one has', async () => {
    const {context, page} = await open(browser, server.url, {locale: 'en-US'});
    for (const [display, text, cgramShown] of [['cyrillic', 'Привет', false], ['a00', 'Привет', true], ['a00', '[A]\n[B]\nжук', true]]) {
      await page.locator('#display').selectOption(display);
      await page.locator('#lines').fill(text);
      // A block without codes: the tool writes no code (0x..) for it.
      for (const block of await page.locator('div.code').all()) {
        const shown = await block.locator('pre').textContent();
        const empty = !/0x|\\x|[0-9A-F]{2}/.test(shown);
        assert.equal(await block.locator('button').count(), empty ? 0 : 1, `${display}: ${shown}`);
      }
      assert.equal(await page.locator('button[data-copy="cgram"]').count(), cgramShown ? 1 : 0, display);
    }
    await context.close();
  });
});

test('a language the page does not speak, in the address, gives way to the browser\'s', async () => {
  const table = [
    {locale: 'en-US', hash: 'lang=de', lang: 'en', label: 'Character generator'},
    {locale: 'ru-RU', hash: 'lang=de', lang: 'ru', label: 'Знакогенератор'},
    {locale: 'en-GB', hash: 'lang=fr-FR', lang: 'en', label: 'Character generator'},
    {locale: 'de-DE', hash: 'lang=xx', lang: 'ru', label: 'Знакогенератор'},
    {locale: 'en-US', hash: 'lang=ru', lang: 'ru', label: 'Знакогенератор'},
    {locale: 'ru-RU', hash: 'lang=EN', lang: 'en', label: 'Character generator'},
  ];
  for (const row of table) {
    const {context, page, errors} = await open(browser, server.url, {locale: row.locale, hash: row.hash});
    const name = `${row.locale} #${row.hash}`;
    assert.equal(await page.locator('html').getAttribute('lang'), row.lang, name);
    assert.equal(await page.locator('label[for="display"]').textContent(), row.label, name);
    assert.equal(await page.locator('#language').inputValue(), row.lang, name);
    assert.deepEqual(errors, [], name);
    await context.close();
  }
});

describe('a long text at typing speed', () => {
  // Screens with notes (° on A02), custom glyphs and a header; each edit
  // is made in the box as a user makes it, and what is shown is then the
  // tool's; only the screens whose lines changed are drawn again.
  const base = {display: 'a02', size: '16x2', colors: 'yellow-green',
    text: 'Начало 1°\n[ONE]\nжук 2°\nщука\n[TWO]\nёж 3°\n[THREE]\nцапля 4°\nфифа'};
  const edits = [
    {name: 'a letter typed in the middle screen', at: 'ёж', insert: 'Ж', redrawn: [2]},
    {name: 'a line added to the first screen moves the places of the others', at: 'Начало 1°', insert: '\nНовая ф',
      redrawn: [0, 1, 2, 3]},
    {name: 'a [NAME] line typed in a screen parts it', at: 'щука', insert: '\n[HALF]', redrawn: [1, 2, 3, 4]},
    {name: 'a letter typed in the last screen', at: 'фифа', insert: 'ш', redrawn: [3]},
  ];
  for (const edit of edits) {
    test(edit.name, async () => {
      const {context, page, errors} = await open(browser, server.url, {locale: 'en-US'});
      await setOptions(page, base);
      await page.locator('#lines').fill(base.text);
      // Marks on what is drawn now.
      await page.evaluate(() => document.querySelectorAll('article.screen, div.code').forEach((e) => { e.mark = true; }));
      const offset = base.text.indexOf(edit.at) + edit.at.length;
      await page.locator('#lines').evaluate((box, offset) => box.setSelectionRange(offset, offset), offset);
      await page.locator('#lines').pressSequentially(edit.insert);
      const text = base.text.slice(0, offset) + edit.insert + base.text.slice(offset);
      assert.equal(await page.locator('#lines').inputValue(), text);
      await checkAgainstTool(page, {...base, text});
      const kept = await page.locator('article.screen').evaluateAll((articles) => articles.map((a) => a.mark === true));
      assert.deepEqual(kept.flatMap((k, i) => (k ? [] : [i])), edit.redrawn);
      // The screens' code blocks likewise, in every format.
      const blocks = await page.locator('div.code:has(pre[data-screen])').evaluateAll((divs) => divs
          .filter((d) => d.querySelector('pre').dataset.format !== 'c-header')
          .map((d) => [Number(d.querySelector('pre').dataset.screen), d.mark === true]));
      for (const [index, mark] of blocks) assert.equal(mark, !edit.redrawn.includes(index), `block of screen ${index}`);
      assert.deepEqual(errors, []);
      await context.close();
    });
  }

  test('a paste of many screens is shown a part at a time, and then whole', async () => {
    const count = 200;
    const text = Array.from({length: count}, (_, i) => `[S${i}]\nЭкран ${i} щ°\nжук ${i % 7}`).join('\n');
    const {context, page, errors} = await open(browser, server.url, {locale: 'en-US'});
    await page.locator('#display').selectOption('a02');
    // Counted in the task of the paste itself.
    const left = await page.locator('#lines').evaluate((box, value) => {
      box.value = value;
      box.dispatchEvent(new Event('input', {bubbles: true}));
      return document.querySelectorAll('article[data-pending]').length;
    }, text);
    assert.ok(left > 0, 'some screens are left for later');
    // A letter typed meanwhile, in the first screen.
    await page.locator('#lines').evaluate((box) => box.setSelectionRange(5, 5));
    await page.locator('#lines').pressSequentially('Ж');
    const typed = text.slice(0, 5) + 'Ж' + text.slice(5);
    await page.waitForFunction(() => !('screens' in document.body.dataset));
    assert.equal(await page.locator('article.screen').count(), count);
    assert.equal(await page.locator('article[data-pending]').count(), 0);
    for (const index of [0, 1, count / 2, count - 1]) {
      const lines = typed.split('\n').slice(3 * index + 1, 3 * index + 3).map((l) => l + '\n').join('');
      for (const [format, args] of [['hex', ['-f', 'hex']], ['cgram', ['-f', 'cgram']]]) {
        assert.equal(await page.locator(`pre[data-format="${format}"][data-screen="${index}"]`).textContent(),
            tool(['--display', 'a02', ...args], lines), `${format} of screen ${index}`);
      }
      const svg = run(['--display', 'a02', '-f', 'svg', '--size', '16x2', '--colors', await page.locator('#colors').inputValue()], lines).stdout;
      assert.equal(await blobText(page, page.locator(`img[data-screen="${index}"]`)), svg, `picture of screen ${index}`);
    }
    assert.deepEqual(errors, []);
    await context.close();
  });

  // 20 000 lines: the codes of every screen are in the page (the tool's,
  // screen after screen, as it gives them for all the lines at once), while
  // of the pictures only those near the view are; scrolled to, a screen's
  // picture is drawn, and is the tool's.
  test('20 000 lines: every screen\'s codes in the page, the pictures of those scrolled to', async () => {
    const count = 6667;
    const screenLines = (i) => [`Экран ${i} щ°`, `жук ${i % 7}`];
    const text = Array.from({length: count}, (_, i) => [`[S${i}]`, ...screenLines(i)].join('\n')).join('\n');
    const c = {display: 'cyrillic', size: '16x2', colors: 'yellow-green'};
    const {context, page, errors} = await open(browser, server.url, {locale: 'en-US'});
    await setOptions(page, c);
    await paste(page, text);
    await page.waitForFunction(() => !('screens' in document.body.dataset), null, {timeout: 120000});
    const all = Array.from({length: count}, (_, i) => screenLines(i).map((l) => l + '\n').join('')).join('');
    for (const [format, args] of [['hex', ['-f', 'hex']], ['c-string', ['-f', 'c-string']]]) {
      const shown = await page.locator(`pre[data-format="${format}"][data-screen]`).evaluateAll((pres) =>
        pres.map((p) => [Number(p.dataset.screen), p.textContent]));
      assert.deepEqual(shown.map(([index]) => index), Array.from({length: count}, (_, i) => i), format);
      assert.equal(shown.map(([, codes]) => codes).join(''), tool(['--display', c.display, ...args], all), format);
    }
    const inPage = await page.locator('article.screen').count();
    assert.ok(inPage > 0 && inPage < 100, `${inPage} pictures in the page`);
    for (const index of [0, 1234, count - 1]) {
      // Scrolled by the place of the screens in the page, until it is in sight.
      const inSight = (index) => page.evaluate((index) => {
        const box = document.querySelector(`img[data-screen="${index}"]`)?.getBoundingClientRect();
        return Boolean(box) && box.height > 0 && box.top >= 0 && box.bottom <= innerHeight;
      }, index);
      for (let tries = 0; tries < 20 && !await inSight(index); ++tries) {
        await page.evaluate((index) => {
          const shown = [...document.querySelectorAll('#screen-list article.screen')];
          const at = (a) => Number(a.querySelector('img').dataset.screen);
          const middle = shown[shown.length >> 1];
          const height = (shown.at(-1).getBoundingClientRect().bottom - shown[0].getBoundingClientRect().top) /
              (at(shown.at(-1)) - at(shown[0]) + 1);
          scrollBy(0, middle.getBoundingClientRect().top + (index - at(middle)) * height - innerHeight / 4);
        }, index);
        await page.evaluate(() => new Promise((resolve) => requestAnimationFrame(() => setTimeout(resolve, 0))));
      }
      const picture = page.locator(`img[data-screen="${index}"]`);
      const lines = screenLines(index).map((l) => l + '\n').join('');
      const svg = run(['--display', c.display, '-f', 'svg', '--size', c.size, '--colors', c.colors], lines).stdout;
      assert.equal(await blobText(page, picture), svg, `picture of screen ${index}`);
      assert.ok(await inSight(index), `picture of screen ${index} in sight`);
      assert.ok(await page.locator('article.screen').count() < 100, `scrolled to screen ${index}`);
    }
    assert.deepEqual(errors, []);
    await context.close();
  });

  // A screen of many lines is answered at a keystroke by how it changed,
  // its picture drawn once typing pauses: after edits typed anywhere in it
  // (letters that take custom glyphs or notes, line ends, deletions, lines
  // past the module's width, up to an overflow of the slots), every part
  // is the tool's, and the page is the one that the final text gives when
  // opened afresh.
  test('edits in one screen of many lines give the tool\'s answer and a fresh page\'s', async () => {
    const c = {display: 'a02', size: '16x2', colors: 'yellow-green'};
    const lines = Array.from({length: 60}, (_, i) => (i % 9 === 4 ? `Длинная строка номер ${i} шире` : `жук ${i}: ${i % 7}°`));
    let text = lines.join('\n');
    const {context, page, errors} = await open(browser, server.url, {locale: 'en-US'});
    await setOptions(page, c);
    await paste(page, text);
    // A generator of our own, seeded, so that a failure repeats.
    let seed = 28;
    const random = (n) => {
      seed = (seed * 1103515245 + 12345) % 2147483648;
      return Math.floor(seed / 65536) % n;
    };
    const typed = ['ж', '°', 'ш', 'Ф', '\n', 'x', ' ', 'щ', 'ю', 'э', 'ц', 'б'];
    let kept = 0;
    for (let edit = 0; edit < 14; ++edit) {
      await page.evaluate(() => document.querySelector('article.screen').mark = true);
      const at = random(text.length + 1);
      await page.locator('#lines').evaluate((box, at) => box.setSelectionRange(at, at), at);
      if (edit % 4 === 3 && at > 0) {
        await page.locator('#lines').press('Backspace');
        text = text.slice(0, at - 1) + text.slice(at);
      } else {
        const letter = typed[random(typed.length)];
        await page.locator('#lines').pressSequentially(letter);
        text = text.slice(0, at) + letter + text.slice(at);
      }
      assert.equal(await page.locator('#lines').inputValue(), text);
      if (await page.evaluate(() => document.querySelector('article.screen').mark === true)) ++kept;
      await page.waitForFunction(() => !('pictures' in document.body.dataset));
      await checkAgainstTool(page, {...c, text});
    }
    assert.ok(kept > 0, 'some keystrokes changed the screen in place');
    // Another generator chosen before the picture of a keystroke is drawn:
    // the picture is the new generator's.
    await page.locator('#lines').evaluate((box) => box.setSelectionRange(box.value.length, box.value.length));
    await page.locator('#lines').pressSequentially('ы');
    text += 'ы';
    assert.equal(await page.locator('#lines').inputValue(), text);
    const other = {...c, display: 'a00'};
    await setOptions(page, other);
    await page.waitForFunction(() => !('pictures' in document.body.dataset));
    await checkAgainstTool(page, {...other, text});
    await setOptions(page, c);
    const drawn = (page) => page.evaluate(() => ['screen-list', 'format-list'].map((id) => document.getElementById(id).innerHTML));
    const state = new URLSearchParams({text, ...c, lang: 'en'}).toString();
    const fresh = await open(browser, server.url, {hash: state, locale: 'en-US'});
    assert.deepEqual(await drawn(page), await drawn(fresh.page));
    assert.deepEqual([...errors, ...fresh.errors], []);
    await fresh.context.close();
    await context.close();
  });

  test('a box too long to make the header at each keystroke makes it once typing pauses', async () => {
    const text = Array.from({length: 3000}, (_, i) => (i % 3 ? `Строка ${i}` : `[S${i}]`)).join('\n');
    const {context, page, errors} = await open(browser, server.url, {locale: 'en-US'});
    await paste(page, text);
    await page.locator('#lines').press('End');
    await page.locator('#lines').pressSequentially('ё');
    await page.waitForFunction(() => !('header' in document.body.dataset));
    // Its input as headerInput writes it, of screens made as the text is.
    const input = (text + 'ё').split('\n').map((line, i) => (i % 3 ? `S${i - i % 3}_${i % 3} = ${line}` : line)).join('\n') + '\n';
    const made = run(['-f', 'c-header'], input);
    assert.equal(made.status, 0, made.stderr);
    assert.equal(await page.locator('pre[data-format="c-header"]').textContent(), made.stdout);
    assert.deepEqual(errors, []);
    await context.close();
  });
});

// C0 controls typed or pasted into the box reach the library and come back
// in JSON that the page reads: the codes and the notes of the tool's
// picture, whose titles name a control by its code point.
test('C0 controls in the box give the tool\'s codes and notes', async () => {
  const {context, page, errors} = await open(browser, server.url, {locale: 'en-US'});
  for (const display of ['cyrillic', 'a02']) {
    const c = {display, size: '16x2', colors: 'yellow-green'};
    await setOptions(page, c);
    const text = 'a\u0001b\u001b[2J\tЖ"\\\u0000\u007f\nx\u001f\u0008\u000b';
    await paste(page, text);
    const input = text + '\n';
    for (const [format, args] of [['list', ['-l']], ['hex', ['-f', 'hex']], ['c-string', ['-f', 'c-string']]]) {
      const shown = await page.locator(`pre[data-format="${format}"][data-screen="0"]`).textContent();
      assert.equal(shown, tool([...displayArgs(c), ...args], input), `${display} ${format}`);
    }
    const svg = run([...displayArgs(c), '-f', 'svg', '--size', c.size, '--colors', c.colors], input).stdout;
    const notes = await page.locator('article.screen .notes li').evaluateAll((items) =>
      items.map((li) => li.textContent.slice(li.textContent.indexOf(': ') + 2)));
    assert.deepEqual(notes, titles(svg).filter((title) => /^('|U\+)/.test(title)), display);
  }
  assert.deepEqual(errors, []);
  await context.close();
});

// Text in the box is UTF-16, where a surrogate may stand without its other
// half (a paste can bring one). Node's own UTF-8 encoder, which writes one
// U+FFFD for each, says what the tool must be given for the same lines.
describe('lone surrogates', () => {
  const texts = [
    [0xD800, 'Б'],
    [0xD800, '\nБ'],
    ['a', 0xDC00, 'b'],
    [0xDBFF, 0xD83D, 0xDE00, 'z'],
    ['ж', 0xD800],
    [0xDFFF, 0xD800, '\n', 0xDC00, '°'],
    ['[', 0xD800, ']\nЖук'],
  ];
  const unitsOf = (parts) => parts.flatMap((p) => (typeof p === 'number' ? [p] : [...p].map((ch) => ch.charCodeAt(0))));
  for (const display of ['cyrillic', 'a02']) {
    test(`each is one U+FFFD, and nothing after it is lost, on ${display}`, async () => {
      const {context, page, errors} = await open(browser, server.url, {locale: 'en-US'});
      const c = {display, size: '16x2', colors: 'yellow-green'};
      await setOptions(page, c);
      for (const parts of texts) {
        const units = unitsOf(parts);
        // Made in the page from its code units: no string with a lone
        // surrogate crosses to the browser, which might mend it on the way.
        const kept = await page.locator('#lines').evaluate((box, units) => {
          box.value = String.fromCharCode(...units);
          box.dispatchEvent(new Event('input', {bubbles: true}));
          return Array.from({length: box.value.length}, (_, i) => box.value.charCodeAt(i)).join(' ') === units.join(' ');
        }, units);
        assert.ok(kept, `the box holds ${units} as typed`);
        const text = Buffer.from(String.fromCharCode(...units), 'utf8').toString('utf8');
        await checkAgainstTool(page, {...c, text});
      }
      assert.deepEqual(errors, []);
      await context.close();
    });
  }

  // The binding itself, called as the page calls it and, apart from the
  // page's mending, with the bytes emscripten makes of a lone surrogate:
  // whatever the text, every answer is a JSON document and nothing traps.
  test('random UTF-16 through the binding gives JSON every time', async () => {
    const {context, page, errors} = await open(browser, server.url, {locale: 'en-US'});
    const failures = await page.evaluate(async () => {
      const library = await createTavrelcod({
        instantiateWasm(imports, receive) {
          window.tavrelcodModule.then((module) => WebAssembly.instantiate(module, imports)).then(receive);
          return {};
        },
      });
      // A fixed sequence (xorshift), so that a failure comes again.
      let state = 0x2545F491;
      const next = (n) => {
        state ^= state << 13;
        state ^= state >>> 17;
        state ^= state << 5;
        return (state >>> 0) % n;
      };
      const pool = [0x00, 0x09, 0x0A, 0x0D, 0x1B, 0x20, 0x3D, 0x41, 0x5B, 0x5D, 0x5C, 0x22, 0x3F, 0x7F, 0x85,
        0xB0, 0x301, 0x306, 0x401, 0x416, 0x436, 0x451, 0x2116, 0x202E, 0xFEFF, 0xFFFD, 0xFFFE, 0xFFFF,
        0xD800, 0xDBFF, 0xDC00, 0xDFFF, 0xD83D, 0xDE00];
      const pass = (text, mend) => {
        const bytes = library.lengthBytesUTF8(text);
        const box = library._malloc(bytes + 1);
        library.stringToUTF8(text, box, bytes + 1);
        const display = ['cyrillic', 'a02', 'a00'][next(3)];
        const size = ['16x2', '8x1', '40x4'][next(3)];
        const strings = [display, size, 'yellow-green', ['en', 'ru'][next(2)]].map((s) => {
          const p = library._malloc(s.length + 1);
          library.stringToUTF8(s, p, s.length + 1);
          return p;
        });
        try {
          const answer = library.UTF8ToString(library._tavrelcod_convert(box, bytes, strings[0], strings[1],
              strings[2], next(2), next(2), strings[3]));
          JSON.parse(answer);
          return null;
        } catch (e) {
          return `${mend ? 'mended' : 'raw'} ${[...text].map((ch) => ch.charCodeAt(0).toString(16))}: ${e}`;
        } finally {
          for (const p of [box, ...strings]) library._free(p);
        }
      };
      const lone = /[\uD800-\uDBFF](?![\uDC00-\uDFFF])|(?<![\uD800-\uDBFF])[\uDC00-\uDFFF]/g;
      const failures = [];
      for (let i = 0; i < 400; ++i) {
        const units = Array.from({length: next(24)}, () => (next(4) === 0 ? next(0x10000) : pool[next(pool.length)]));
        const text = String.fromCharCode(...units);
        for (const [t, mend] of [[text, false], [text.replace(lone, '\uFFFD'), true]]) {
          const failure = pass(t, mend);
          if (failure) failures.push(failure);
        }
      }
      return failures;
    });
    assert.deepEqual(failures.slice(0, 5), []);
    assert.deepEqual(errors, []);
    await context.close();
  });
});

describe('the glyph editor', () => {
  // Drawings as a person writes them, and one the tool draws: the custom
  // glyph of Б on A00, read from its cgram block.
  function toolGlyph(display, letter) {
    const block = tool(['-f', 'cgram', '--display', display], letter + '\n');
    const bytes = block.match(/\{(0x[0-9A-F]{2}(?:, 0x[0-9A-F]{2}){7})\}/)[1].split(', ').map(Number);
    return {block, rows: bytes.map((b) => [...b.toString(2).padStart(5, '0')].map((d) => (d === '1' ? '#' : '.')).join(''))};
  }
  const drawings = [
    {name: 'bell', rows: ['..#..', '.###.', '.###.', '.###.', '#####', '.....', '..#..', '.....']},
    {name: 'heart', rows: ['.....', '.#.#.', '#####', '#####', '.###.', '..#..', '.....', '.....']},
    {name: 'corners', rows: ['#...#', '.....', '.....', '.....', '.....', '.....', '.....', '#...#']},
    {name: 'letter-be', rows: toolGlyph('a00', 'Б').rows},
  ];
  const valueOf = (row) => parseInt(row.replace(/#/g, '1').replace(/\./g, '0'), 2);
  const hex = (row) => '0x' + valueOf(row).toString(16).toUpperCase().padStart(2, '0');

  async function dots(page) {
    const lit = await page.locator('#glyphs [role="gridcell"]').evaluateAll((cells) =>
      cells.map((c) => (c.getAttribute('aria-selected') === 'true' ? '#' : '.')));
    return Array.from({length: 8}, (_, r) => lit.slice(r * 5, r * 5 + 5).join(''));
  }

  // Cell by cell: Space lights a dot, the arrows and Home move.
  async function drawWithKeys(page, rows) {
    await page.locator('#glyph-new').click();
    await page.locator('#glyphs [role="gridcell"]').first().focus();
    for (const [r, row] of rows.entries()) {
      for (const [c, dot] of [...row].entries()) {
        if (dot === '#') await page.keyboard.press('Space');
        if (c < 4) await page.keyboard.press('ArrowRight');
      }
      if (r < 7) {
        await page.keyboard.press('ArrowDown');
        await page.keyboard.press('Home');
      }
    }
  }

  const block = (page, format) => page.locator(`pre[data-format="glyph-${format}"]`).textContent();

  // The sketch's block compiled by the host's compiler, with a stand-in for
  // LiquidCrystal that keeps what createChar was given.
  function compiledSketch(text) {
    const dir = mkdtempSync(path.join(tmpdir(), 'glyph-'));
    const source = path.join(dir, 'sketch.cc');
    writeFileSync(source, `#include <cstdio>
typedef unsigned char byte;
struct {
  int slot = -1;
  const byte* glyph = nullptr;
  void createChar(int s, const byte* g) { slot = s; glyph = g; }
} lcd;
int main() {
${text}
  for (int i = 0; i < 8; ++i) std::printf("%d ", lcd.glyph[i]);
  std::printf("slot %d\\n", lcd.slot);
}
`);
    const made = spawnSync('g++', ['-std=c++17', '-Wall', '-Werror', '-o', path.join(dir, 'sketch'), source], {encoding: 'utf8'});
    assert.equal(made.status, 0, made.stderr);
    const ran = spawnSync(path.join(dir, 'sketch'), {encoding: 'utf8'});
    rmSync(dir, {recursive: true, force: true});
    return ran.stdout.trim();
  }

  test('a glyph drawn with the keyboard gives its bytes in each form', async () => {
    const {context, page, errors} = await open(browser, server.url, {locale: 'en-US'});
    for (const [index, d] of drawings.entries()) {
      await drawWithKeys(page, d.rows);
      assert.deepEqual(await dots(page), d.rows, d.name);
      assert.equal(await block(page, 'hex'), d.rows.map(hex).join(', '), d.name);
      const binary = (await block(page, 'binary')).split(/,\s*/);
      assert.deepEqual(binary.map((b) => b.replace(/^0b/, '').replace(/1/g, '#').replace(/0/g, '.')), d.rows, d.name);
      // Each glyph is listed, and a sketch that loads them in order gives
      // the n-th the n-th slot.
      assert.equal(compiledSketch(await block(page, 'sketch')), `${d.rows.map(valueOf).join(' ')} slot ${index}`, d.name);
    }
    assert.equal(await page.locator('.glyph-list li').count(), drawings.length);
    assert.deepEqual(errors, []);
    await context.close();
  });

  test('the mouse and a finger drag lines of dots, a tap lights one, and a second press darkens it', async () => {
    const {context, page} = await open(browser, server.url, {locale: 'en-US', hasTouch: true});
    const cell = (r, c) => page.locator(`#glyphs [role="gridcell"][data-row="${r}"][data-column="${c}"]`);
    const centre = async (r, c) => {
      const b = await cell(r, c).boundingBox();
      return [b.x + b.width / 2, b.y + b.height / 2];
    };
    await page.locator('#glyphs [role="grid"]').scrollIntoViewIfNeeded();
    await page.mouse.move(...await centre(2, 0));
    await page.mouse.down();
    for (let c = 1; c < 5; ++c) await page.mouse.move(...await centre(2, c), {steps: 3});
    await page.mouse.up();
    await page.touchscreen.tap(...await centre(6, 2));
    assert.deepEqual(await dots(page), ['.....', '.....', '#####', '.....', '.....', '.....', '..#..', '.....']);
    await page.touchscreen.tap(...await centre(6, 2));
    await cell(2, 4).click();
    assert.deepEqual(await dots(page), ['.....', '.....', '####.', '.....', '.....', '.....', '.....', '.....']);
    // A finger dragged down column 4, through Chromium's own touch input.
    const cdp = await context.newCDPSession(page);
    const touch = async (type, r) => {
      const [x, y] = await centre(r, 4);
      await cdp.send('Input.dispatchTouchEvent', {type, touchPoints: type === 'touchEnd' ? [] : [{x, y}]});
    };
    await touch('touchStart', 0);
    for (let r = 1; r < 8; ++r) await touch('touchMove', r);
    await touch('touchEnd', 7);
    assert.deepEqual(await dots(page), ['....#', '....#', '#####', '....#', '....#', '....#', '....#', '....#']);
    await context.close();
  });

  test('bytes pasted in any form give the drawing back', async () => {
    const {context, page, errors} = await open(browser, server.url, {locale: 'en-US'});
    for (const d of drawings) {
      await drawWithKeys(page, d.rows);
      const forms = [
        ['hex', await block(page, 'hex')],
        ['binary', await block(page, 'binary')],
        ['sketch', await block(page, 'sketch')],
        ['decimal', d.rows.map(valueOf).join(' ')],
        ['Arduino B', `byte g[] = {${d.rows.map((r) => 'B' + r.replace(/#/g, '1').replace(/\./g, '0')).join(', ')}};`],
        ['uint8_t with comments', `const uint8_t g[8] PROGMEM = {  // ${d.name}\n${d.rows.map(hex).join(',\n')} /* end */ };`],
      ];
      for (const [form, text] of forms) {
        await page.locator('#glyph-new').click();
        await page.locator('#glyph-paste').fill(text);
        await page.locator('#glyph-read').click();
        assert.equal(await page.locator('.paste-error').textContent(), '', `${d.name} as ${form}`);
        assert.deepEqual(await dots(page), d.rows, `${d.name} as ${form}`);
      }
    }
    // The tool's own block: its glyph drawn, with the tool's bytes.
    const be = toolGlyph('a00', 'Б');
    await page.locator('#glyph-new').click();
    await page.locator('#glyph-paste').fill(be.block);
    await page.locator('#glyph-read').click();
    assert.deepEqual(await dots(page), be.rows);
    assert.ok(be.block.includes(await block(page, 'hex')), be.block);
    // Several arrays at once: the first drawn, the others listed by name.
    await page.locator('#glyph-new').click();
    const before = await page.locator('.glyph-list li').count();
    await page.locator('#glyph-paste').fill(drawings.map((d) => `byte ${d.name.replace(/-/g, '_')}[8] = {${d.rows.map(hex).join(', ')}};`).join('\n'));
    await page.locator('#glyph-read').click();
    assert.deepEqual(await dots(page), drawings[0].rows);
    assert.equal(await page.locator('.glyph-list li').count(), before + drawings.length);
    assert.equal(await page.locator('li[data-glyph="letter_be"]').count(), 1);
    assert.deepEqual(errors, []);
    await context.close();
  });

  test('a malformed paste is said at its place, and the drawing stays', async () => {
    // `at` marks where the mistake is; `says` what the message quotes.
    const cases = [
      {text: '0x0E, 0x11, 0xZZ, 0x11, 0x1F, 0x11, 0x11, 0x00', at: '0xZZ', says: /'0xZZ' is not a byte/},
      {text: '{0x04, 0x0E, 0x0E, 0x0E,\n 0x1F, 0x20, 0x04, 0x00}', at: '0x20', says: /'0x20' lights dots past the 5/},
      {text: 'byte x[8] = {\n  0b00100, 0b01110, 0b01110,\n  0b01110, 0b11111, 0b00000, 0b00100\n};', at: '{', says: /8 rows, and here are 7/},
      {text: '1 2 3 4 5 6 7 8\n9 10', at: '1', says: /here are 10/},
      {text: 'byte x[8] = {1, 2, 3, 4, 5, 6, 7, ж};', at: 'ж', says: /'ж' is not a byte/},
      {text: '{0x1F, 0x1F, 0x1F, 0x1F, 0x1F, 0x1F, 0x1F, 256}', at: '256', says: /'256' lights dots/},
      {text: '/* nothing but a comment */', at: null, says: /no bytes to read/},
    ];
    const {context, page} = await open(browser, server.url, {locale: 'en-US'});
    await drawWithKeys(page, drawings[0].rows);
    for (const c of cases) {
      await page.locator('#glyph-paste').fill(c.text);
      await page.locator('#glyph-read').click();
      const error = page.locator('.paste-error');
      const offset = c.at === null ? 0 : c.text.indexOf(c.at);
      const before = c.text.slice(0, offset);
      const line = before.split('\n').length;
      const column = [...before.slice(before.lastIndexOf('\n') + 1)].length + 1;
      assert.equal(await error.getAttribute('data-line'), String(line), c.text);
      assert.equal(await error.getAttribute('data-column'), String(column), c.text);
      assert.match(await error.textContent(), new RegExp(`^line ${line}, column ${column}: `), c.text);
      assert.match(await error.textContent(), c.says, c.text);
      // The caret is put at the mistake.
      const caret = await page.locator('#glyph-paste').evaluate((box) => box.selectionStart);
      assert.equal(caret, offset, c.text);
      assert.deepEqual(await dots(page), drawings[0].rows, c.text);
    }
    await context.close();
  });

  // The rows of a glyph file as this test reads it.
  function glyphsOfFile(text) {
    const glyphs = [];
    for (const line of text.split('\n')) {
      const head = line.match(/^glyph (\S+) (\S+)$/);
      if (head) glyphs.push({name: head[1], character: head[2], rows: []});
      else if (/^[#.]{5}$/.test(line)) glyphs.at(-1).rows.push(line);
      else assert.match(line, /^(;.*)?$/, `a line of the file: ${line}`);
    }
    return glyphs;
  }

  async function listed(page) {
    const names = await page.locator('.glyph-list li').evaluateAll((items) => items.map((li) => li.dataset.glyph));
    const shown = [];
    for (const name of names) {
      await page.locator(`button[data-edit="${name}"]`).click();
      shown.push({name, character: await page.locator('#glyph-character').inputValue(), rows: await dots(page)});
    }
    return shown;
  }

  // Two glyphs of the drawings, one with a character of its own.
  async function drawTwo(page) {
    await drawWithKeys(page, drawings[0].rows);
    await page.locator('#glyph-name').fill('bell');
    await drawWithKeys(page, drawings[1].rows);
    await page.locator('#glyph-name').fill('heart-1');
    await page.locator('#glyph-character').fill('♥');
  }

  test('the glyphs download as a glyph file that uploads to the same glyphs', async () => {
    const {context, page, errors} = await open(browser, server.url, {locale: 'en-US'});
    await drawTwo(page);
    const [download] = await Promise.all([page.waitForEvent('download'), page.locator('#glyph-download').click()]);
    assert.equal(download.suggestedFilename(), 'glyphs.txt');
    const file = await readFile(await download.path(), 'utf8');
    const expected = [{name: 'bell', character: 'U+E000', rows: drawings[0].rows},
      {name: 'heart-1', character: '♥', rows: drawings[1].rows}];
    assert.deepEqual(glyphsOfFile(file), expected);
    assert.deepEqual(await listed(page), expected);
    await context.close();

    const again = await open(browser, server.url, {locale: 'en-US'});
    await again.page.locator('#glyph-upload').setInputFiles({name: 'glyphs.txt', mimeType: 'text/plain', buffer: Buffer.from(file)});
    await again.page.waitForSelector('li[data-glyph="heart-1"]');
    assert.deepEqual(await listed(again.page), expected);
    const [second] = await Promise.all([again.page.waitForEvent('download'), again.page.locator('#glyph-download').click()]);
    assert.equal(await readFile(await second.path(), 'utf8'), file);
    assert.deepEqual([...errors, ...again.errors], []);
    await again.context.close();
  });

  test('a malformed glyph file is said at its line and column, and the glyphs stay', async () => {
    const good = 'glyph dot U+E000\n.....\n.....\n.....\n..#..\n.....\n.....\n.....\n.....\n';
    // `at`: the line and the word where the mistake is.
    const cases = [
      {text: 'glif dot U+E000\n', at: [1, 'glif'], says: /expected 'glyph NAME CHARACTER'/},
      {text: 'glyph 1dot U+E000\n', at: [1, '1dot'], says: /'1dot' is not a glyph's name/},
      {text: `glyph ${'a'.repeat(33)} U+E000\n`, at: [1, 'a'.repeat(33)], says: /is not a glyph's name/},
      {text: 'glyph dot ab\n', at: [1, 'ab'], says: /'ab' is not one character/},
      {text: 'glyph dot U+0007\n', at: [1, 'U+0007'], says: /is not one character/},
      {text: good + 'glyph dot ♥\n', at: [10, 'dot'], says: /another glyph is called 'dot'/},
      {text: good.replace('dot', 'a-b') + 'glyph a_b ♥\n', at: [10, 'a_b'], says: /another glyph is called 'a_b'/},
      {text: 'glyph dot U+00A0\n', at: [1, 'U+00A0'], says: /is not one character/},
      {text: 'glyph dot \u3000\n', at: [1, '\u3000'], says: /is not one character/},
      {text: good + 'glyph other U+E000\n', at: [10, 'U+E000'], says: /'U\+E000' stands for another glyph/},
      {text: '; a comment\nglyph dot U+E000\n.....\n..#x.\n', at: [4, 'x'], says: /a row is 5 dots/},
      {text: 'glyph dot U+E000\n.....\n......\n', at: [3, '.', 5], says: /a row is 5 dots/},
      {text: 'glyph dot U+E000\n.....\n.....\n', at: [1, 'glyph'], says: /has 2 of its 8 rows/},
    ];
    const {context, page} = await open(browser, server.url, {locale: 'en-US'});
    await drawTwo(page);
    const before = await listed(page);
    for (const c of cases) {
      await page.locator('#glyph-upload').setInputFiles({name: 'bad.txt', mimeType: 'text/plain', buffer: Buffer.from(c.text)});
      const error = page.locator('.glyph-errors li');
      await error.waitFor();
      const [line, word, skip = 0] = c.at;
      const text = c.text.split('\n')[line - 1];
      const column = [...text.slice(0, text.indexOf(word) + skip)].length + 1;
      assert.equal(await error.getAttribute('data-line'), String(line), c.text);
      assert.equal(await error.getAttribute('data-column'), String(column), c.text);
      assert.match(await error.textContent(), c.says, c.text);
      assert.deepEqual(await listed(page), before, c.text);
    }
    await context.close();
  });

  test('a name or character that a glyph file would refuse is said at its field and not taken', async () => {
    const {context, page} = await open(browser, server.url, {locale: 'en-US'});
    await drawTwo(page);
    await page.locator('button[data-edit="bell"]').click();
    const rows = [
      {field: '#glyph-name', value: 'heart-1', says: /another glyph is called 'heart-1'/},
      {field: '#glyph-name', value: 'heart_1', says: /another glyph is called 'heart_1'/},
      {field: '#glyph-name', value: 'a b', says: /is not a glyph's name/},
      {field: '#glyph-name', value: '_x', says: /is not a glyph's name/},
      {field: '#glyph-character', value: '♥', says: /stands for another glyph/},
      {field: '#glyph-character', value: 'U+2665', says: /stands for another glyph/},
      {field: '#glyph-character', value: 'ab', says: /is not one character/},
      {field: '#glyph-character', value: ' ', says: /is not one character/},
      {field: '#glyph-character', value: '\u00A0', says: /is not one character/},
    ];
    for (const row of rows) {
      await page.locator(row.field).fill(row.value);
      assert.match(await page.locator(`${row.field}-error`).textContent(), row.says, row.value);
      assert.equal(await page.locator(row.field).getAttribute('aria-invalid'), 'true', row.value);
      const [download] = await Promise.all([page.waitForEvent('download'), page.locator('#glyph-download').click()]);
      const file = glyphsOfFile(await readFile(await download.path(), 'utf8'));
      assert.deepEqual(file.map((g) => [g.name, g.character]), [['bell', 'U+E000'], ['heart-1', '♥']], row.value);
    }
    await page.locator('#glyph-character').fill('U+2192');
    assert.equal(await page.locator('#glyph-character-error').textContent(), '');
    assert.equal(await page.locator('#glyph-character').getAttribute('aria-invalid'), null);
    await context.close();
  });

  test('a glyph edited or removed is so in the list, the file and the link', async () => {
    const {context, page} = await open(browser, server.url, {locale: 'en-US'});
    await drawTwo(page);
    await drawWithKeys(page, drawings[2].rows);
    // The bell loses its clapper (row 6, column 2), then the heart goes.
    await page.locator('button[data-edit="bell"]').click();
    await page.locator('#glyphs [role="gridcell"][data-row="6"][data-column="2"]').focus();
    await page.keyboard.press('Enter');
    const bell = drawings[0].rows.map((row, r) => (r === 6 ? '.....' : row));
    await page.locator('button[data-remove="heart-1"]').click();
    const expected = [{name: 'bell', character: 'U+E000', rows: bell},
      {name: 'glyph1', character: 'U+E001', rows: drawings[2].rows}];
    assert.deepEqual(await listed(page), expected);
    const [download] = await Promise.all([page.waitForEvent('download'), page.locator('#glyph-download').click()]);
    assert.deepEqual(glyphsOfFile(await readFile(await download.path(), 'utf8')), expected);
    await addressWritten(page);
    const link = page.url();
    await context.close();
    const again = await open(browser, server.url, {locale: 'en-US', hash: link.slice(link.indexOf('#') + 1)});
    assert.deepEqual(await listed(again.page), expected);
    // The last one removed, nothing is left to download.
    for (const name of ['bell', 'glyph1']) await again.page.locator(`button[data-remove="${name}"]`).click();
    assert.equal(await again.page.locator('.glyph-list li').count(), 0);
    assert.equal(await again.page.locator('#glyph-download').isDisabled(), true);
    await addressWritten(again.page);
    assert.equal(new URLSearchParams(await again.page.evaluate(async () => {
      const z = new URLSearchParams(location.hash.slice(1)).get('z');
      return unpack(z);
    })).has('glyphs'), false);
    await again.context.close();
  });

  test('a link carries the glyphs and the reserved slots', async () => {
    const {context, page} = await open(browser, server.url, {locale: 'en-US'});
    await drawTwo(page);
    await page.locator('#reserve-slots').selectOption('3');
    await addressWritten(page);
    const shown = await listed(page);
    const link = page.url();
    await context.close();

    const again = await open(browser, server.url, {locale: 'en-US', hash: link.slice(link.indexOf('#') + 1)});
    assert.deepEqual(await listed(again.page), shown);
    assert.equal(await again.page.locator('#reserve-slots').inputValue(), '3');
    // The first glyph after the three slots of the firmware.
    await again.page.locator('button[data-edit="bell"]').click();
    assert.match(compiledSketch(await block(again.page, 'sketch')), / slot 3$/);
    await again.context.close();
  });

  test('"insert" puts the glyph\'s character at the caret of the text', async () => {
    const {context, page} = await open(browser, server.url, {locale: 'en-US'});
    await page.locator('#lines').fill('Bell  on');
    await page.locator('#lines').evaluate((box) => box.setSelectionRange(5, 5));
    // The glyph is listed by the insert, drawn or not.
    await page.locator('#glyph-insert').click();
    assert.equal(await page.locator('#lines').inputValue(), 'Bell \u{E000} on');
    assert.equal(await page.locator('.glyph-list li').count(), 1);
    await drawWithKeys(page, drawings[1].rows);
    await page.locator('#glyph-character').fill('♥');
    await page.locator('#lines').evaluate((box) => box.setSelectionRange(0, 4));
    await page.locator('#glyph-insert').click();
    assert.equal(await page.locator('#lines').inputValue(), '♥ \u{E000} on');
    assert.equal(await page.evaluate(() => document.activeElement.id), 'lines');
    await context.close();
  });

  // The user's glyphs on the screen: the page against the tool given the
  // page's own glyph file and reserved slots, every format and the picture.
  test('an inserted glyph is on the screen and in the codes and header, as the tool has it', async (t) => {
    const dir = mkdtempSync(path.join(tmpdir(), 'glyphs-'));
    const empty = path.join(dir, 'none.txt');
    writeFileSync(empty, '');
    if (run(['--glyph-file', empty], '').status !== 0) {
      rmSync(dir, {recursive: true, force: true});
      t.skip('this build of the tool takes no glyph file');
      return;
    }
    const views = [
      {display: 'a00', size: '16x2', colors: 'yellow-green', reserve: 2, text: 'Заряд ', drawing: drawings[0]},
      {display: 'cyrillic', size: '16x2', colors: 'blue-white', reserve: 0, text: 'Звонок ', drawing: drawings[1]},
      // One slot left, the glyph's.
      {display: 'a02', size: '20x4', colors: 'white-black', reserve: 7, text: '[MENU]\nOK ', drawing: drawings[2]},
    ];
    const {context, page, errors} = await open(browser, server.url, {locale: 'en-US'});
    try {
      for (const v of views) {
        await setOptions(page, v);
        await page.locator('#reserve-slots').selectOption(String(v.reserve));
        await page.locator('#lines').fill(v.text);
        await drawWithKeys(page, v.drawing.rows);
        await page.locator('#lines').evaluate((box) => box.setSelectionRange(box.value.length, box.value.length));
        await page.locator('#glyph-insert').click();
        const [download] = await Promise.all([page.waitForEvent('download'), page.locator('#glyph-download').click()]);
        const glyphFile = path.join(dir, 'glyphs.txt');
        writeFileSync(glyphFile, await readFile(await download.path(), 'utf8'));
        const c = {...v, text: await page.locator('#lines').inputValue(), glyphFile};
        const header = await checkAgainstTool(page, c);
        // The glyph's bytes are the header's, in a CGRAM array.
        assert.ok(header.includes(v.drawing.rows.map(hex).join(', ')), `${v.display}: ${header}`);
        const without = tool([...displayArgs({...c, glyphFile: ''}), '-f', 'svg', '--size', c.size, '--colors', c.colors],
            c.text.split('\n').at(-1) + '\n');
        assert.notEqual(await blobText(page, page.locator('img[data-screen]').last()), without, v.display);
        assert.deepEqual(await page.locator('.library-glyph-errors li').count(), 0);
      }
      assert.deepEqual(errors, []);
    } finally {
      await context.close();
      rmSync(dir, {recursive: true, force: true});
    }
  });

  // The editor's readers over many inputs of a fixed sequence: a glyph file
  // it writes reads back as the same glyphs, whatever their names and
  // characters; bytes and files mangled at random give glyphs of 8 rows of
  // 5 dots or one mistake inside the text, and never throw.
  test('what the editor writes it reads back, and mangled input gives a mistake at a place in it', async () => {
    const {context, page, errors} = await open(browser, server.url, {locale: 'en-US'});
    const failures = await page.evaluate(() => {
      let seed = 2463534242;
      const next = (n) => {
        seed ^= seed << 13; seed >>>= 0;
        seed ^= seed >>> 17;
        seed ^= seed << 5; seed >>>= 0;
        return seed % n;
      };
      const pick = (list) => list[next(list.length)];
      const nameLetters = 'abcxyzABCXYZ0189_-';
      const characters = ['\u{E000}', '\u{F8FF}', '\u{F0000}', '♥', '→', '▮', 'Б', 'ё', 'a', '\u0301', '\u2060', '\u200D', '😀', '#', ';', '.', 'U'];
      const failures = [];
      const inside = (text, e) => {
        const lines = text.replace(/\r\n?/g, '\n').split('\n');
        return e.line >= 1 && e.line <= lines.length && e.column >= 1 && e.column <= [...lines[e.line - 1]].length + 1;
      };
      const wellFormed = (glyphs) => glyphs.every((g) => g.rows.length === 8 && g.rows.every((r) => Number.isInteger(r) && r >= 0 && r < 32));
      for (let round = 0; round < 300; ++round) {
        const glyphs = [];
        const count = 1 + next(5);
        for (let i = 0; i < count; ++i) {
          const name = 'g' + Array.from({length: next(8)}, () => pick([...nameLetters])).join('') + i;
          let character = pick(characters);
          if (glyphs.some((g) => g.character === character)) character = String.fromCodePoint(0xE100 + i);
          glyphs.push({name, character, rows: Array.from({length: 8}, () => next(32))});
        }
        const file = GlyphEditor.writeGlyphFile(glyphs);
        const back = GlyphEditor.readGlyphFile(file);
        if (JSON.stringify(back.glyphs) !== JSON.stringify(glyphs)) failures.push({file, back});
        // The file and the bytes of a sketch, mangled.
        const bytes = glyphs.map((g) => `byte ${g.name.replace(/-/g, '_')}[8] = {${g.rows.map((r) => '0x' + r.toString(16)).join(', ')}};`).join('\n');
        for (const text of [file, bytes]) {
          const chars = [...text];
          for (let k = 0, n = 1 + next(4); k < n; ++k) {
            const at = next(chars.length + 1);
            const how = next(3);
            if (how === 0) chars.splice(at, 1);
            else if (how === 1) chars.splice(at, 0, pick(['#', '.', 'x', '\n', ' ', '{', '}', ',', '0x', '9', 'glyph ', ';', '\r']));
            else chars.splice(at, 1, pick(['#', '.', '\n', 'B', '0b', 'ж']));
          }
          const mangled = chars.join('');
          for (const [reader, result] of [['file', () => GlyphEditor.readGlyphFile(mangled)], ['bytes', () => GlyphEditor.readBytes(mangled)]]) {
            try {
              const r = result();
              if (r.error ? !inside(mangled, r.error) : !wellFormed(r.glyphs)) failures.push({reader, mangled, r});
            } catch (e) {
              failures.push({reader, mangled, thrown: String(e)});
            }
          }
        }
      }
      return failures.slice(0, 5);
    });
    assert.deepEqual(failures, []);
    assert.deepEqual(errors, []);
    await context.close();
  });

  test('the editor speaks both languages, every control labelled', async () => {
    const seen = {};
    for (const locale of ['en-US', 'ru-RU']) {
      const {context, page} = await open(browser, server.url, {locale});
      await drawWithKeys(page, drawings[0].rows);
      seen[locale] = await page.locator('#glyphs').evaluate((root) => {
        const controls = [...root.querySelectorAll('input, select, textarea, button, [role="grid"], [role="gridcell"]')];
        return controls.map((e) => e.labels?.[0]?.textContent || e.getAttribute('aria-label') || e.textContent)
            .concat([...root.querySelectorAll('h2, h3, p.glyph-hint, small:not(.field-error)')].map((e) => e.textContent));
      });
      for (const text of seen[locale]) assert.ok(text.trim(), `${locale}: an unlabelled control or empty text`);
      await context.close();
    }
    assert.equal(seen['en-US'].length, seen['ru-RU'].length);
    // Every word differs between the languages, but the glyph's own name
    // and the numbers of the reserved slots.
    const same = seen['en-US'].filter((text, i) => text === seen['ru-RU'][i] && !/^(glyph1|[0-7])$/.test(text));
    assert.deepEqual(same, []);
    for (const text of seen['ru-RU']) assert.match(text, /[а-яё]|^(glyph1|[0-7])$/i, text);
  });
});

describe('every text in the page\'s language', () => {
  // The page in each state that shows words of its own or the library's,
  // reached as a user reaches it: `act` brings the state about, `shows`
  // is what then says it; `own` are the words that the user gave (a
  // file's), which the page quotes back.
  const rows = '.##..\n#..#.\n#..#.\n.##..\n.....\n.....\n.....\n.....\n';
  const generatorFile = 'name mine\nbase cyrillic\ncolour green\ncode 99 °\n.##..\n';
  const glyphFile = 'glyph heart U+E000\n' + rows + 'glif bell U+E001\n' + rows;
  // Letters of a fixed sequence, which do not deflate into a link.
  let seed = 2024;
  const letters = 'абвгдеёжзийклмнопрстуфхцчшщъыьэюя0123456789';
  const long = Array.from({length: 100000}, (_, i) => {
    seed = (seed * 1103515245 + 12345) % 2147483648;
    return i % 64 === 63 ? '\n' : letters[seed % letters.length];
  }).join('');
  const states = [
    {name: 'a note', act: (page) => page.locator('#lines').fill('Температура 25°C ✓'), shows: '.notes li'},
    {name: 'an overflow', act: async (page) => {
      await setOptions(page, {display: 'a00', size: '16x2', colors: 'yellow-green'});
      await page.locator('#lines').fill('Бдгжзийлпфцчшщъыьэюя');
    }, shows: '.overflow'},
    {name: 'a line past the edge', act: async (page) => {
      await setOptions(page, {display: 'cyrillic', size: '16x2', colors: 'yellow-green'});
      await page.locator('#lines').fill('Очень длинная строка за краем модуля');
    }, shows: '.widths li'},
    {name: 'a header error', act: (page) => page.locator('#lines').fill('[class]\nПривет'), shows: '#header-alert li'},
    {name: 'a decode error', act: (page) => page.locator('#codes-in').fill('A8 70\n41 7G 42'), shows: '#decoded .stopped'},
    {name: 'a generator file\'s errors', act: (page) => page.locator('#generator-file').setInputFiles(
        {name: 'mine.txt', mimeType: 'text/plain', buffer: Buffer.from(generatorFile)}), shows: '#generator-errors li',
      // And the keys of such a file, the words of its format.
      own: generatorFile + ' mine.txt name title base cell slots rules code blank varies look-alike stand-in custom from'},
    {name: 'a glyph file refused by the editor', act: (page) => page.locator('#glyph-upload').setInputFiles(
        {name: 'glyphs.txt', mimeType: 'text/plain', buffer: Buffer.from(glyphFile)}), shows: '.glyph-errors li',
      own: glyphFile},
    // The editor writes only files that the library reads: a file of the
    // user's own goes to the library as the page sends its glyph file.
    {name: 'a glyph file refused by the library', act: (page) => page.evaluate((file) => {
      const answer = JSON.parse(call('tavrelcod_convert', [{text: 'x', sized: true}, {text: form.display.value},
        {text: form.size.value}, {text: form.colors.value}, 0, 0, {text: language()}, {text: file}, 0, 0]));
      glyphs.libraryMistakes(answer.glyphErrors);
    }, glyphFile), shows: '.library-glyph-errors li', own: glyphFile},
    {name: 'a glyph\'s name refused', act: (page) => page.locator('#glyph-name').fill('1st'), shows: '#glyph-name-error:not(:empty)'},
    {name: 'bytes that do not read', act: async (page) => {
      await page.locator('#glyph-paste').fill('0x0E, 0x11, 0x40');
      await page.locator('#glyph-read').click();
    }, shows: '.paste-error:not(:empty)'},
    {name: 'a glyph drawn', act: (page) => page.locator('#glyphs [role="gridcell"]').first().click(), shows: '.glyph-list li'},
    {name: 'a copy', act: (page) => page.locator('button[data-copy]').first().click(), shows: '#status:not(:empty)'},
    {name: 'a text too long for a link', act: async (page) => {
      await paste(page, long);
      await addressWritten(page);
    }, shows: '#link-too-long:not([hidden])'},
  ];

  // The words of the page as a reader meets them: its text (but the codes,
  // which stay as the tool writes them, and the user's boxes), and its
  // labels, pictures' alternatives and titles; an element in a language of
  // its own (the other language's name) aside. With the words of what the
  // user typed, and of what the user's codes read as.
  const readPage = (page) => page.evaluate(() => {
    const lang = document.documentElement.lang;
    const foreign = (e) => e.closest('[lang]')?.lang !== lang;
    const texts = [];
    const walk = document.createTreeWalker(document.body, NodeFilter.SHOW_TEXT);
    for (let node = walk.nextNode(); node; node = walk.nextNode()) {
      const e = node.parentElement;
      if (!e.closest('pre, textarea, script, style') && !foreign(e)) texts.push(node.textContent);
    }
    const labels = [...document.querySelectorAll('[aria-label], [alt], [title]')].filter((e) => !foreign(e))
        .flatMap((e) => ['aria-label', 'alt', 'title'].map((a) => e.getAttribute(a) || '').filter(Boolean));
    // And what the user's codes read as.
    const typed = [...document.querySelectorAll('textarea, input[type="text"]')].map((e) => e.value)
        .concat([...document.querySelectorAll('pre[data-decoded]')].map((e) => e.textContent)).join('\n');
    return {texts, labels, typed};
  });

  const cyrillicWords = (text, own) => (text.match(/[\u0400-\u04FF]{2,}/g) || []).filter((w) => !own.has(w));

  // A range of letters (a-z, A-Z) names letters, not words.
  const latinWords = (text, own) => englishWords(text.replace(/\b[A-Za-z]-[A-Za-z]\b/g, ' '), own);

  for (const [locale, lang, foreignWords] of [['ru-RU', 'ru', latinWords], ['en-US', 'en', cyrillicWords]]) {
    test(`in ${lang === 'ru' ? 'Russian' : 'English'}, every state of the page says its words in that language`, async () => {
      const {context, page, errors} = await open(browser, server.url, {locale});
      await context.grantPermissions(['clipboard-read', 'clipboard-write'], {origin: server.url});
      assert.equal(await page.evaluate(() => document.documentElement.lang), lang);
      const given = [];
      try {
        for (const state of states) {
          await state.act(page);
          await page.locator(state.shows).first().waitFor({state: 'attached'});
          if (state.own) given.push(state.own);
          const seen = await readPage(page);
          // Cut into words as each language's check cuts them.
          const yours = seen.typed + '\n' + given.join('\n');
          const own = new Set([/[\p{L}\p{N}_+-]+/gu, /[\u0400-\u04FF]{2,}/g, /[A-Za-z0-9][A-Za-z0-9_+-]*[A-Za-z0-9+]|[A-Za-z]/g]
              .flatMap((words) => [...yours.matchAll(words)].map((m) => m[0])));
          for (const [where, texts] of [['text', seen.texts], ['labels', seen.labels]]) {
            for (const text of texts) assert.deepEqual(foreignWords(text, own), [], `${state.name}: ${where}: ${text}`);
          }
          // What says the state is in the page's language.
          const said = await page.locator(state.shows).first().textContent();
          assert.match(said, lang === 'ru' ? /[а-яё]/i : /[a-z]{2}/, `${state.name}: ${said}`);
        }
        assert.deepEqual(errors, []);
      } finally {
        await context.close();
      }
    });
  }

  // The Russian words of the library's errors stand where the tool's
  // English ones do: a line of codes, a generator file, a glyph file.
  test('in Russian, the errors of codes and files are at the tool\'s lines and columns', async () => {
    const dir = mkdtempSync(path.join(tmpdir(), 'places-'));
    const places = (stderr) => [...stderr.matchAll(/^tavrelcod-cli: .*?:(\d+):(\d+): error: /gm)].map((m) => `${m[1]}:${m[2]}`);
    const {context, page, errors} = await open(browser, server.url, {locale: 'ru-RU'});
    try {
      const codes = 'A8 70\n41 7G 42\n';
      await page.locator('#codes-in').fill(codes);
      await page.locator('#decoded .stopped').waitFor();
      const stopped = await page.locator('#decoded .stopped').evaluateAll((ps) => ps.map((p) => `${p.dataset.line}:${p.dataset.column}`));
      assert.deepEqual(stopped, places(run(['-d'], codes).stderr));

      const generator = path.join(dir, 'mine.txt');
      writeFileSync(generator, generatorFile);
      await page.locator('#generator-file').setInputFiles(generator);
      await page.locator('#generator-errors li').first().waitFor();
      const refused = await page.locator('#generator-errors li').evaluateAll((items) => items.map((li) => `${li.dataset.line}:${li.dataset.column}`));
      const expected = places(run(['--display', generator, 'x']).stderr);
      assert.ok(expected.length >= 2, expected.join(' '));
      assert.deepEqual(refused, expected);

      const glyphs = path.join(dir, 'glyphs.txt');
      writeFileSync(glyphs, glyphFile);
      const said = await page.evaluate((file) => JSON.parse(call('tavrelcod_convert', [{text: 'x', sized: true},
        {text: 'cyrillic'}, {text: '16x2'}, {text: 'yellow-green'}, 0, 0, {text: 'ru'}, {text: file}, 0, 0])).glyphErrors, glyphFile);
      assert.deepEqual(said.map((e) => `${e.line}:${e.column}`), places(run(['--glyph-file', glyphs, 'x']).stderr));
      for (const e of said) assert.match(e.message, /[а-яё]/, e.message);
      assert.deepEqual(errors, []);
    } finally {
      await context.close();
      rmSync(dir, {recursive: true, force: true});
    }
  });

  test('a damaged link says so in the page\'s language', async () => {
    for (const [locale, lang, words] of [['ru-RU', 'ru', /повреждена/], ['en-US', 'en', /damaged/]]) {
      const {context, page} = await open(browser, server.url, {locale, hash: `z=AAAA_not-deflate&lang=${lang}`});
      assert.match(await page.locator('#status').textContent(), words);
      await context.close();
    }
  });

  // The page that the build writes paints the catalogue's Russian words
  // before its scripts run, and each is the one that the script then puts.
  test('the first paint says the words that the page then says', async () => {
    const html = await readFile(path.join(site, 'index.html'), 'utf8');
    const painted = [...html.matchAll(/data-text="([A-Za-z]+)"[^>]*>([^<]*)</g)];
    assert.ok(painted.length >= 20, String(painted.length));
    const {context, page} = await open(browser, server.url, {locale: 'ru-RU'});
    const shown = await page.evaluate(() => [...document.querySelectorAll('[data-text]')].map((e) => [e.dataset.text, e.textContent]));
    const entity = {'&amp;': '&', '&lt;': '<'};
    // All but the notice of loading, which goes once the library is there.
    assert.deepEqual(painted.filter((m) => m[1] !== 'loading').map((m) => [m[1], m[2].replace(/&amp;|&lt;/g, (e) => entity[e])]),
        shown);
    for (const [, text] of shown) assert.ok(text.trim() !== '', 'every element painted');
    await context.close();
  });
});
