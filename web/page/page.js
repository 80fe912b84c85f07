// The page: reads the form, asks the library (tavrelcod.wasm, through its
// binding) for every answer and shows it. Nothing here decides what a
// character becomes: codes, pictures, notes, the header and its errors, the
// overflow and the names of generators and backlights are the library's
// text in the page's language, shown as they come; the words of the form
// are the message catalogue's too, which the build writes into words.js.
'use strict';
performance.mark('tavrelcod-script-start');

const defaults = {text: 'Температура 25°C\nВлажность 40%', display: 'cyrillic', size: '', colors: ''};
const $ = (id) => document.getElementById(id);
const form = {
  lines: $('lines'), display: $('display'), size: $('size'), colors: $('colors'),
  standIns: $('stand-ins'), capitals: $('capitals'), customGlyphs: $('custom-glyphs'), language: $('language'),
};

let library = null;
let catalog = null;
let glyphs = null;  // the glyph editor (glyph_editor.js)

// A UTF-16 surrogate without its other half (a paste can bring one) is no
// character: emscripten's conversion would take it for the first half of a
// pair and eat the unit after it. Each becomes U+FFFD, as the text would
// from a file of bad UTF-8.
const loneSurrogate = /[\uD800-\uDBFF](?![\uDC00-\uDFFF])|(?<![\uD800-\uDBFF])[\uDC00-\uDFFF]/g;

// Strings go to the library as UTF-8 on its heap, with their length where
// it takes one; the answer comes back as UTF-8 that lives until the next call.
function call(name, args) {
  const held = [];
  const words = args.flatMap((arg) => {
    if (typeof arg !== 'object') return [arg];
    const text = arg.text.replace(loneSurrogate, '\uFFFD');
    const size = library.lengthBytesUTF8(text);
    const p = library._malloc(size + 1);
    held.push(p);
    library.stringToUTF8(text, p, size + 1);
    return arg.sized ? [p, size] : [p];
  });
  try {
    return library.UTF8ToString(library['_' + name](...words));
  } finally {
    for (const p of held) library._free(p);
  }
}

function language() {
  return form.language.value === 'en' ? 'en' : 'ru';
}

// The page's words, pageWords (words.js) by language and MessageKey: a
// word, or a template whose {text}, {number} and {limit} the page fills
// in, one for each plural category where a noun agrees with its count.
const plurals = {ru: new Intl.PluralRules('ru'), en: new Intl.PluralRules('en')};

function word(key, args = {}, lang = language()) {
  const w = pageWords[lang][key];
  if (typeof w === 'string') return w;
  const template = w.text ?? w[plurals[lang].select(args.number)] ?? w.other;
  return template.replace(/\{(text|number|limit)\}/g, (_, name) => String(args[name]));
}

// A word of the form by its name here ("linesLabel", the catalogue's
// page-lines-label); one with arguments as a function of them.
const kArguments = {at: ['number', 'limit'], stopped: ['number', 'limit'], line: ['number'],
  generatorFileErrors: ['text']};
const kFormatNames = ['list', 'hex', 'c-string', 'c-header', 'cgram'];

const pageKey = (name) => 'page-' + name.replace(/[A-Z]/g, (c) => '-' + c.toLowerCase());

function t(name) {
  if (name === 'formats') return Object.fromEntries(kFormatNames.map((f) => [f, word(`page-format-${f}`)]));
  const key = pageKey(name);
  const names = kArguments[name];
  if (!names) return word(key);
  return (...values) => word(key, Object.fromEntries(names.map((n, i) => [n, values[i]])));
}

// The address holds the state (the lines and options) as URL parameters,
// deflated (raw deflate, base64url) into one parameter, z; the language
// stays a plain parameter beside it. Links written before the state was
// deflated hold the parameters themselves, and still open.
const kLinkLimit = 32768;  // characters after the '#': past it, no link

function base64url(bytes) {
  let binary = '';
  for (let i = 0; i < bytes.length; i += 0x8000) binary += String.fromCharCode(...bytes.subarray(i, i + 0x8000));
  return btoa(binary).replace(/\+/g, '-').replace(/\//g, '_').replace(/=+$/, '');
}

function fromBase64url(text) {
  const binary = atob(text.replace(/-/g, '+').replace(/_/g, '/'));
  return Uint8Array.from(binary, (c) => c.charCodeAt(0));
}

async function piped(bytes, transform) {
  return new Uint8Array(await new Response(new Blob([bytes]).stream().pipeThrough(transform)).arrayBuffer());
}

async function pack(text) {
  return base64url(await piped(new TextEncoder().encode(text), new CompressionStream('deflate-raw')));
}

async function unpack(text) {
  return new TextDecoder('utf-8', {fatal: true}).decode(await piped(fromBase64url(text), new DecompressionStream('deflate-raw')));
}

// The state that the address holds: from z, else the plain parameters; a
// z that does not inflate gives the page's first state, and says so.
async function addressState() {
  const params = new URLSearchParams(location.hash.slice(1));
  if (!params.has('z')) return params;
  try {
    return new URLSearchParams(await unpack(params.get('z')));
  } catch {
    say(t('linkBroken'));
    return new URLSearchParams();
  }
}

async function readAddress() {
  form.language.value = preferredLanguage();
  const params = await addressState();
  form.lines.value = params.has('text') ? params.get('text') : defaults.text;
  const pick = (select, value) => {
    if ([...select.options].some((o) => o.value === value)) select.value = value;
  };
  pick(form.display, params.get('display') || defaults.display);
  if (params.get('size')) pick(form.size, params.get('size'));
  if (params.get('colors')) pick(form.colors, params.get('colors'));
  form.standIns.checked = params.get('stand-ins') === '1';
  form.capitals.checked = params.get('capitals') === '1';
  form.customGlyphs.checked = params.get('custom-glyphs') === '1';
  form.language.value = preferredLanguage();
  glyphs.restore(params);
}

// The address's language where the page speaks it, else the first of the
// browser's that it speaks, else Russian.
function preferredLanguage() {
  const spoken = (l) => /^(ru|en)\b/i.test(l || '');
  const lang = [new URLSearchParams(location.hash.slice(1)).get('lang'), ...(navigator.languages || [navigator.language])]
      .find(spoken) || 'ru';
  return lang.slice(0, 2).toLowerCase() === 'en' ? 'en' : 'ru';
}

// Each change writes the address once its state is packed (on a long box,
// once typing pauses); a write that a newer one overtook is dropped.
let writes = 0;
let written = Promise.resolve();
let addressTimer = 0;
function writeAddress() {
  document.body.dataset.address = 'pending';
  clearTimeout(addressTimer);
  addressTimer = setTimeout(packAddress, form.lines.value.length > kHeaderAtOnce ? kHeaderPause : 0);
}

function packAddress() {
  clearTimeout(addressTimer);
  addressTimer = 0;
  const params = new URLSearchParams();
  params.set('text', form.lines.value);
  params.set('display', form.display.value);
  params.set('size', form.size.value);
  params.set('colors', form.colors.value);
  if (form.standIns.checked) params.set('stand-ins', '1');
  if (form.capitals.checked) params.set('capitals', '1');
  if (form.customGlyphs.checked) params.set('custom-glyphs', '1');
  glyphs.save(params);
  const now = new URLSearchParams(location.hash.slice(1));
  now.set('lang', language());
  history.replaceState(null, '', '#' + now.toString());
  const write = ++writes;
  written = pack(params.toString()).then((z) => {
    if (write !== writes) return;
    const address = new URLSearchParams({z, lang: language()}).toString();
    const fits = address.length <= kLinkLimit;
    if (fits) {
      history.replaceState(null, '', '#' + address);
    } else {
      // The options alone: a reload keeps them, and the page's note says
      // that the text needs the file instead.
      params.delete('text');
      params.set('lang', language());
      history.replaceState(null, '', '#' + params.toString());
    }
    $('link-too-long').hidden = fits;
    $('copy-link').disabled = !fits;
    delete document.body.dataset.address;
  });
}

// The box's text as a file, for a text too long for a link.
function downloadText() {
  const url = URL.createObjectURL(new Blob([form.lines.value], {type: 'text/plain;charset=utf-8'}));
  const a = element('a', {href: url, download: 'lines.txt'});
  document.body.append(a);
  a.click();
  a.remove();
  setTimeout(() => URL.revokeObjectURL(url), 0);
}

function element(tag, attributes = {}, ...children) {
  const e = document.createElement(tag);
  for (const [k, v] of Object.entries(attributes)) {
    if (k === 'text') e.textContent = v;
    else e.setAttribute(k, v);
  }
  e.append(...children);
  return e;
}

// A picture of the page: a data: address of its own, made once for each
// picture (an object URL costs Chromium a round trip to its browser
// process, about a millisecond, which a paste of many screens pays for
// each).
function svgAddress(svg) {
  return `data:image/svg+xml;charset=utf-8,${encodeURIComponent(svg)}`;
}

// A file that the page offers, as an object URL.
function objectUrl(text, type) {
  return URL.createObjectURL(new Blob([text], {type: `${type};charset=utf-8`}));
}

async function copy(text) {
  try {
    await navigator.clipboard.writeText(text);
  } catch {
    // Outside a secure context the clipboard API is missing.
    const area = element('textarea', {class: 'offscreen', 'aria-hidden': 'true'});
    area.value = text;
    document.body.append(area);
    area.select();
    const done = document.execCommand('copy');
    area.remove();
    if (!done) {
      say(t('copyFailed'));
      return;
    }
  }
  say(t('copied'));
}

// A passing notice: it fades after a while, and a newer one replaces it.
let sayTimer = 0;
function say(text) {
  const status = $('status');
  status.textContent = text;
  status.classList.remove('fading');
  clearTimeout(sayTimer);
  sayTimer = setTimeout(() => {
    status.classList.add('fading');
    sayTimer = setTimeout(() => {
      status.textContent = '';
      status.classList.remove('fading');
    }, 600);
  }, 2000);
}

function codeBlock(format, index, text, label, empty = text === '') {
  // The block's heading names it; a plain <pre> takes no label of its own.
  const pre = element('pre', {'data-format': format, 'data-screen': String(index), tabindex: '0', text});
  const button = element('button', {type: 'button', class: 'copy', 'data-copy': format, text: t('copy'), 'aria-label': `${t('copy')}: ${label}`});
  // Nothing to copy from a block without codes (the binding says which).
  if (empty) return element('div', {class: 'code'}, pre);
  // What the block shows when clicked: a long screen's block is changed in place.
  button.addEventListener('click', () => copy(pre.textContent));
  return element('div', {class: 'code'}, pre, button);
}

function screenTitle(screen) {
  return screen.name ? `${t('screen')} ${screen.name}` : t('firstScreen');
}

// The overflows are said once more, together, in the page's alert, only
// when what they say changes: a screen reader does not read them again at
// each keystroke that leaves them as they were.
function sayOverflows(texts) {
  const alert = $('overflow-alert');
  const text = texts.join('\n');
  if (alert.textContent !== text) alert.textContent = text;
}

// Puts `nodes` as the children of `parent`, in order, touching only those
// between the first and the last that are not in their place: a keystroke
// redraws one screen of many.
function place(parent, nodes) {
  const old = parent.placed || [...parent.childNodes];
  let start = 0;
  while (start < old.length && start < nodes.length && old[start] === nodes[start]) ++start;
  let end = 0;
  while (end < old.length - start && end < nodes.length - start &&
         old[old.length - 1 - end] === nodes[nodes.length - 1 - end]) ++end;
  const middle = nodes.slice(start, nodes.length - end);
  const kept = new Set(middle);
  for (const node of old.slice(start, old.length - end)) {
    if (!kept.has(node)) node.remove();
  }
  const before = end ? old[old.length - end] : null;
  for (const node of middle) parent.insertBefore(node, before);
  parent.placed = nodes;
}

// Each screen's answer by the number that the library gave it, with its
// picture's URL; and what was drawn of it, by where it was drawn. Both
// hold the screens of the last answer only.
let answers = new Map();
let drawn = new Map();

// The screen's article and, for each format, its heading, block and notes
// of where its codes stop, at its place in the box. The library counts
// places from the screen's first line.
function drawScreen(screen, firstLine, index, several) {
  const title = screenTitle(screen);
  const at = (line) => firstLine + line - 1;
  // A picture out of sight is not read until it comes near: a paste of
  // many screens would read each.
  const img = element('img', {
    loading: 'lazy',
    src: screen.url,
    alt: `${title}: ${screen.lines.length ? screen.lines.join(' / ') : t('noLines')}`,
    'data-screen': String(index),
  });
  const download = element('a', {href: screen.url, download: `${screen.name || 'screen'}.svg`, 'data-svg': String(index), text: t('downloadSvg')});
  const article = element('article', {class: 'screen', 'aria-label': title},
      element('h3', {text: title}), element('div', {class: 'picture'}, img), element('p', {}, download));
  let overflow = null;
  if (screen.overflow) {
    const o = screen.overflow;
    const text = `${t('at')(at(o.line), o.column)}: ${o.text}`;
    overflow = `${title}: ${text}`;
    article.append(element('p', {class: 'overflow', 'data-line': at(o.line), 'data-column': o.column, text}));
  }
  const placed = (item) => element('li', {'data-line': at(item.line), 'data-column': item.column,
    text: `${t('at')(at(item.line), item.column)}: ${item.text}`});
  let notes = null;
  if (screen.notes.length) {
    notes = element('ol', {class: 'notes'}, ...screen.notes.map(placed));
    article.append(element('p', {text: t('notes')}), notes);
  }
  let widths = null;
  if (screen.widths.length) {
    widths = element('ul', {class: 'widths'}, ...screen.widths.map(placed));
    article.append(widths);
  }
  const blocks = {};
  for (const format of formats) {
    const block = element('div', {class: 'screen-codes'});
    if (several) block.append(element('h4', {text: title}));
    block.append(codeBlock(format, index, screen[format], `${t('formats')[format]}, ${title}`, screen.empty[format]));
    // Codes cut short, as the tool's are, at the first error of their run.
    for (const e of screen.stops[format]) {
      block.append(element('p', {class: 'stopped', 'data-format': format, 'data-screen': String(index),
        'data-line': at(e.line), 'data-column': e.column, text: `${t('stopped')(at(e.line), e.column)} ${e.message}`}));
    }
    blocks[format] = block;
  }
  return {article, blocks, overflow, screen, index, img, download, notes, widths, placed, title, firstLine, several};
}

// A long screen's answer as the library changed it: the answer before it
// at its place, with each list and format changed from `at`, where `drop`
// of the old give way to `add`. Its picture is drawn once typing pauses.
function changedAnswer(before, reply) {
  const text = (old, c) => old.slice(0, c.at) + c.add + old.slice(c.at + c.drop);
  const list = (old, c) => [...old.slice(0, c.at), ...c.add, ...old.slice(c.at + c.drop)];
  const answer = {...before, id: reply.id, firstLine: reply.firstLine, name: reply.name, stops: reply.stops,
    empty: reply.empty, overflow: reply.overflow, stale: true, changes: reply};
  for (const key of ['lines', 'notes', 'widths']) answer[key] = list(before[key], reply[key]);
  for (const format of formats) answer[format] = text(before[format], reply[format]);
  return answer;
}

// The view of the answer before `screen` changed in place, where only its
// codes, notes, widths and lines differ; null where more does, and it is
// drawn anew.
function redrawn(view, screen, index, several) {
  const same = (a, b) => JSON.stringify(a) === JSON.stringify(b);
  const old = view?.screen;
  if (!old || view.several !== several || view.firstLine !== screen.firstLine || old.name !== screen.name ||
      !same(old.stops, screen.stops) || !same(old.empty, screen.empty) || !same(old.overflow, screen.overflow) ||
      Boolean(view.notes) !== screen.notes.length > 0 || Boolean(view.widths) !== screen.widths.length > 0) return null;
  const c = screen.changes;
  for (const format of formats) {
    const pre = view.blocks[format].querySelector('pre');
    if (pre.firstChild) pre.firstChild.replaceData(c[format].at, c[format].drop, c[format].add);
    else pre.textContent = screen[format];
  }
  for (const [list, change] of [[view.notes, c.notes], [view.widths, c.widths]]) {
    if (!list) continue;
    const items = list.children;
    for (let i = 0; i < change.drop; ++i) items[change.at].remove();
    const after = items[change.at] || null;
    for (const item of change.add) list.insertBefore(view.placed(item), after);
  }
  view.img.alt = `${view.title}: ${screen.lines.length ? screen.lines.join(' / ') : t('noLines')}`;
  view.screen = screen;
  return view;
}

// The pictures of long screens, once typing pauses: each from the library
// (the SVG of the screen's lines), in place of the one before its change.
const kPicturePause = 300;  // ms without a keystroke
let pictureTimer = 0;
function drawPictures() {
  clearTimeout(pictureTimer);
  for (const [id, answer] of answers) {
    if (!answer.stale) continue;
    answer.svg = call('tavrelcod_picture', [id]);
    answer.url = svgAddress(answer.svg);
    answer.stale = false;
  }
  for (const view of drawn.values()) {
    if (!view.img || view.img.getAttribute('src') === view.screen.url) continue;
    view.img.src = view.screen.url;
    view.download.href = view.screen.url;
  }
  delete document.body.dataset.pictures;
}

const formats = ['list', 'hex', 'c-string', 'cgram'];
let sections = null;

function renderScreens(result) {
  const now = new Map();
  const several = result.screens.length > 1;
  const screens = result.screens.map((reply) => {
    if (reply.pending) return reply;
    const answer = reply.known ? answers.get(reply.id) : 'base' in reply ? changedAnswer(answers.get(reply.base), reply) :
      {...reply, url: svgAddress(reply.svg)};
    now.set(reply.id, answer);
    return answer;
  });
  answers = now;

  // Screens left for later, one after another, wait under one note.
  const seen = new Map();
  const views = [];
  screens.forEach((screen, index) => {
    if (screen.pending && screens[index - 1]?.pending) return;
    let where = `${screen.id} ${index} ${result.screens[index].firstLine} ${several}`;
    if (screen.pending) {
      let count = 1;
      while (screens[index + count]?.pending) ++count;
      where = `pending ${index} ${count}`;
    }
    const before = screen.changes && [...drawn.values()].find((v) => v.index === index && v.screen?.id === screen.changes.base);
    const view = drawn.get(where) || (screen.pending ? drawPending(screen, index) :
      (before && redrawn(before, screen, index, several)) || drawScreen(screen, result.screens[index].firstLine, index, several));
    seen.set(where, view);
    views.push(view);
  });
  drawn = seen;
  showPictures(views);
  if (!sections) {
    sections = {};
    for (const format of formats) {
      sections[format] = element('section', {class: 'format', 'aria-label': t('formats')[format]});
      sections[format].heading = element('h3', {text: t('formats')[format]});
    }
  }
  for (const format of formats) {
    place(sections[format], [sections[format].heading, ...views.flatMap((v) => v.blocks[format] || [])]);
  }
  sayOverflows(views.map((v) => v.overflow).filter((o) => o !== null));
  clearTimeout(pictureTimer);
  if (screens.some((s) => s.stale)) {
    document.body.dataset.pictures = 'pending';
    pictureTimer = setTimeout(drawPictures, kPicturePause);
  } else {
    delete document.body.dataset.pictures;
  }
  // The screens left for later are converted a part at a time, each part
  // in a task of its own, so that typing goes on meanwhile: as many in a
  // part as the last parts show take about kTaskTime.
  clearTimeout(moreTimer);
  if (result.screens.some((s) => s.pending)) {
    document.body.dataset.screens = 'pending';
    moreTimer = setTimeout(renderMore, 0);
  } else {
    delete document.body.dataset.screens;
  }
  // The page holds every answer now: the next render names each by its number.
  shownScreens = result.screens.map((s) => (s.pending ? s : {id: s.id, firstLine: s.firstLine, known: true}));
}
let shownScreens = [];

// Of a box of many screens only the pictures near the view are in the
// page, between two blanks as high as the screens above and below them
// would be: each change would cost the browser the drawing of thousands
// of pictures that it keeps, lazy or not. Their codes all stay under
// Codes, where finding in the page and a screen reader reach them.
// Scrolling brings the others in.
const kPicturesAll = 500;   // screens whose pictures are all kept
const kPicturesNear = 12;   // screens drawn above and below those in sight
const pictures = {
  views: null,              // every screen's view, while only some are in the page
  first: 0,                 // the first of those in the page
  height: 240,              // px, one screen's picture, notes and links
  measured: false,          // the height read off the screens drawn (once: a height that
                            // changed would move every screen below the first blank)
  above: element('div', {class: 'pictures-blank', 'aria-hidden': 'true'}),
  below: element('div', {class: 'pictures-blank', 'aria-hidden': 'true'}),
  frame: 0,
};

function showPictures(views) {
  const list = $('screen-list');
  if (views.length <= kPicturesAll) {
    pictures.views = null;
    pictures.measured = false;
    list.classList.remove('near');
    place(list, views.map((v) => v.article));
    return;
  }
  pictures.views = views;
  list.classList.add('near');
  placePictures();
  if (!pictures.measured) picturesScrolled();
}

function placePictures() {
  const views = pictures.views;
  const inSight = Math.ceil(innerHeight / pictures.height);
  const first = Math.max(0, Math.min(pictures.first, views.length - 1));
  const end = Math.min(views.length, first + inSight + 2 * kPicturesNear);
  const height = (count) => `${Math.round(count * pictures.height)}px`;
  if (pictures.above.style.height !== height(first)) pictures.above.style.height = height(first);
  if (pictures.below.style.height !== height(views.length - end)) pictures.below.style.height = height(views.length - end);
  place($('screen-list'), [pictures.above, ...views.slice(first, end).map((v) => v.article), pictures.below]);
}

// Where the view is now, read once a frame while it scrolls: the list's
// place gives the first screen in sight; the screens first drawn, the
// height of one.
function picturesScrolled() {
  if (!pictures.views || pictures.frame) return;
  pictures.frame = requestAnimationFrame(() => {
    pictures.frame = 0;
    if (!pictures.views) return;
    const shown = $('screen-list').placed.slice(1, -1).filter((a) => a.classList.contains('screen'));
    if (!pictures.measured && shown.length) {
      const top = shown[0].getBoundingClientRect().top;
      const bottom = shown.at(-1).getBoundingClientRect().bottom;
      if (bottom > top) pictures.height = (bottom - top) / shown.length;
      pictures.measured = true;
      pictures.first = -1;
    }
    const top = $('screen-list').getBoundingClientRect().top;
    const first = Math.max(0, Math.floor(-top / pictures.height) - kPicturesNear);
    if (first === pictures.first) return;
    pictures.first = first;
    placePictures();
  });
}
addEventListener('scroll', picturesScrolled, {passive: true});
addEventListener('resize', picturesScrolled, {passive: true});

// The next part of the screens left for later, from the library, which
// converts only them; the screens shown stay as they are. Each part is
// sized to take kTaskTime, or as long as the browser took to draw the last
// (a page of thousands of screens costs it that at each change), so that
// the parts are not more than the drawing is worth.
let lastPart = null;
function renderMore() {
  const start = performance.now();
  const more = JSON.parse(call('tavrelcod_more', [screensLater]));
  const screens = [...shownScreens];
  more.indices.forEach((index, i) => { screens[index] = more.screens[i]; });
  renderScreens({screens});
  const end = performance.now();
  const drawing = lastPart ? start - lastPart.end : 0;
  lastPart = 'screens' in document.body.dataset ? {end} : null;
  const budget = Math.max(kTaskTime, Math.min(drawing, 10 * kTaskTime));
  const rate = screensLater / Math.max(end - start, 1);
  screensLater = Math.max(1, Math.min(2 * screensLater, Math.round(rate * budget)));
}
let moreTimer = 0;

// Screens not converted yet, from the one at `index`: that they are coming.
function drawPending(screen, index) {
  const article = element('article', {class: 'pending', 'data-pending': String(index)},
      element('p', {class: 'hint', text: t('screenPending')}));
  return {article, blocks: {}, overflow: null};
}

// The header, under the codes: made of the whole box, so that on a long
// box it is made once typing pauses, not at every keystroke. Its errors
// are in an alert that changes only when they do.
const kHeaderAtOnce = 20000;  // characters of the box
const kScreensAtOnce = 16;    // screens converted at a keystroke
const kTaskTime = 20;         // ms of each task that converts the rest
let screensLater = kScreensAtOnce;
const kHeaderPause = 300;     // ms without a keystroke
let headerTimer = 0;
let headerUrl = null;
let headerParts = null;

function headerSection() {
  if (headerParts) return headerParts;
  const errors = element('div', {id: 'header-alert', role: 'alert'});
  const section = element('section', {class: 'format', 'aria-label': t('formats')['c-header']},
      element('h3', {text: t('formats')['c-header']}),
      element('p', {class: 'hint', text: t('headerNames')}));
  headerParts = {section, errors, said: null, block: null};
  return headerParts;
}

function showHeader(parts, nodes, errors) {
  const said = errors.map((e) => `${e.line}: ${e.message}`).join('\n');
  if (said !== parts.said) {
    parts.said = said;
    const list = element('ul', {class: 'errors'});
    for (const e of errors) list.append(element('li', {'data-line': e.line, text: `${t('line')(e.line)}: ${e.message}`}));
    parts.errors.replaceChildren(...(errors.length ? [element('p', {text: t('headerErrors')}), list] : []));
  }
  place(parts.section, [...[...parts.section.children].slice(0, 2), ...nodes, parts.errors]);
}

function renderHeader() {
  clearTimeout(headerTimer);
  const result = JSON.parse(call('tavrelcod_header', []));
  const parts = headerSection();
  const nodes = [codeBlock('c-header', 0, result.header, t('formats')['c-header'])];
  if (headerUrl) URL.revokeObjectURL(headerUrl);
  headerUrl = null;
  if (!result.headerErrors.length) {
    headerUrl = objectUrl(result.header, 'text/x-c');
    nodes.push(element('p', {}, element('a', {
      href: headerUrl, download: 'lcd_strings.h', 'data-header': '', text: t('downloadHeader')})));
  }
  showHeader(parts, nodes, result.headerErrors);
  delete document.body.dataset.header;
}

function renderFormats() {
  const parts = headerSection();
  place($('format-list'), [...formats.map((f) => sections[f]), parts.section]);
  clearTimeout(headerTimer);
  // The first codes and picture are shown before the header is made.
  if (!started) {
    document.body.dataset.header = 'pending';
    return;
  }
  if (form.lines.value.length <= kHeaderAtOnce) {
    renderHeader();
    return;
  }
  // Until it is made, the header's block says that it is coming.
  document.body.dataset.header = 'pending';
  showHeader(parts, [element('p', {class: 'hint', 'data-pending': '', text: t('headerPending')})], []);
  headerTimer = setTimeout(renderHeader, kHeaderPause);
}

// The library's answer for the screens of `text`, under the form's
// options, `count` of them converted at most.
function screensOf(text, count = kScreensAtOnce) {
  library._tavrelcod_screens_at_once(count);
  return JSON.parse(call('tavrelcod_convert', [
    {text, sized: true}, {text: form.display.value}, {text: form.size.value},
    {text: form.colors.value}, form.standIns.checked ? 1 : 0, form.capitals.checked ? 1 : 0,
    {text: language()}, {text: glyphs.file()}, glyphs.reserved(), form.customGlyphs.checked ? 1 : 0]));
}

function convert() {
  const result = screensOf(form.lines.value);
  glyphs.libraryMistakes(result.glyphErrors);
  renderScreens(result);
  renderFormats();
  writeAddress();
}

// The codes in the box below read back, as the tool's --decode reads
// them, for the form's module: its picture, its text and where a line
// stops making sense.
function decode() {
  const codes = $('codes-in').value;
  const out = $('decoded');
  if (codes === '') {
    out.replaceChildren();
    return;
  }
  const result = JSON.parse(call('tavrelcod_decode', [
    {text: codes, sized: true}, {text: form.display.value}, {text: form.size.value},
    {text: form.colors.value}, {text: language()}]));
  const parts = [element('div', {class: 'picture'}, element('img', {
    src: svgAddress(result.svg), alt: `${t('decodedPicture')}: ${result.text}`, 'data-decoded': ''}))];
  parts.push(element('p', {text: t('decodedText')}),
      element('pre', {'data-decoded': '', tabindex: '0', text: result.text}));
  for (const e of result.errors) {
    parts.push(element('p', {class: 'stopped', 'data-line': e.line, 'data-column': e.column,
      text: `${t('stopped')(e.line, e.column)} ${e.message}`}));
  }
  out.replaceChildren(...parts);
}

function renderCharts() {
  const table = $('tell-tales');
  const head = element('tr');
  const body = element('tbody');
  for (const g of catalog.generators) head.append(element('th', {scope: 'col', text: g.title}));
  catalog.generators[0].tellTales.forEach((_, row) => {
    const tr = element('tr');
    for (const g of catalog.generators) {
      // The glyph's picture beside the words that name it.
      const picture = element('img', {class: 'glyph', alt: '', src: svgAddress(g.tellTalePictures[row])});
      tr.append(element('td', {}, picture, element('span', {text: g.tellTales[row]})));
    }
    body.append(tr);
  });
  table.replaceChildren(element('thead', {}, head), body);

  const charts = $('chart-list');
  charts.replaceChildren();
  const own = uploaded ? [{name: uploaded.value, title: uploaded.titles[language()]}] : [];
  for (const g of [...catalog.generators, ...own]) {
    const details = element('details', {class: 'chart', 'data-chart': g.name});
    details.append(element('summary', {text: `${t('chart')}: ${g.title}`}));
    details.addEventListener('toggle', () => {
      if (!details.open || details.querySelector('img')) return;
      const svg = call('tavrelcod_chart', [{text: g.name}, {text: form.colors.value}, {text: language()}]);
      details.append(element('img', {src: objectUrl(svg, 'image/svg+xml'), alt: `${t('chart')}: ${g.title}`}));
    });
    charts.append(details);
  }
}

// The user's generator file, once read: its value and titles.
let uploaded = null;

function fillOptions() {
  const keep = [form.display.value, form.size.value, form.colors.value];
  form.display.replaceChildren(...catalog.generators.map((g) => element('option', {value: g.name, text: g.title})));
  if (uploaded) form.display.append(element('option', {value: uploaded.value, text: uploaded.titles[language()]}));
  form.size.replaceChildren(...catalog.sizes.map((s) => element('option', {value: s, text: s})));
  form.colors.replaceChildren(...catalog.backlights.map((b) => element('option', {value: b.name, text: b.title})));
  form.size.value = catalog.defaultSize;
  [form.display.value, form.size.value, form.colors.value] = keep.map((v, i) => v || [catalog.generators[0].name, catalog.defaultSize, catalog.backlights[0].name][i]);
}

// The catalogue's titles come in the page's language, read once for each.
const catalogs = {};
function readCatalog() {
  catalog = catalogs[language()] ||= JSON.parse(call('tavrelcod_catalog', [{text: language()}]));
}

function translate() {
  document.documentElement.lang = language();
  sections = null;
  headerParts = null;
  readCatalog();
  // An element with a language of its own (a language's name) in that one.
  for (const e of document.querySelectorAll('[data-text]')) {
    e.textContent = word(pageKey(e.dataset.text), {}, e.lang in pageWords ? e.lang : language());
  }
  fillOptions();
  glyphs.translate();
}

// A generator file read by the library as the tool reads --display FILE:
// chosen once read, else its errors at their places.
async function loadGenerator() {
  const file = $('generator-file').files[0];
  if (!file) return;
  const text = await file.text();
  const result = JSON.parse(call('tavrelcod_load_generator', [{text, sized: true}, {text: file.name}, {text: language()}]));
  const said = $('generator-errors');
  if (result.errors.length) {
    const list = element('ul', {class: 'errors'});
    for (const e of result.errors) {
      list.append(element('li', {'data-line': e.line, 'data-column': e.column, text: `${t('at')(e.line, e.column)}: ${e.message}`}));
    }
    said.replaceChildren(element('p', {text: t('generatorFileErrors')(file.name)}), list);
    return;
  }
  said.replaceChildren();
  uploaded = result;
  fillOptions();
  form.display.value = result.value;
  renderCharts();
  optionsChanged();
}

// Custom glyphs are asked for where the generator does not take them always;
// stand-ins and capitals apply where the letters take them.
function optionsChanged() {
  const generator = catalog.generators.find((g) => g.name === form.display.value) ||
      (uploaded?.value === form.display.value ? uploaded : null);
  const always = Boolean(generator?.customGlyphs);
  form.customGlyphs.disabled = always;
  $('display-options').disabled = !always && !form.customGlyphs.checked;
  convert();
  decode();
}

// Once loaded, the site is kept for use offline (sw.js); a page opened as
// a file, where workers cannot be registered, goes without.
function keepOffline() {
  if (!('serviceWorker' in navigator) || location.protocol === 'file:') return;
  navigator.serviceWorker.register('sw.js').catch(() => {});
}

let started = false;  // the first conversion shown

async function start() {
  library = await createTavrelcod({
    instantiateWasm(imports, receive) {
      window.tavrelcodModule.then((module) => WebAssembly.instantiate(module, imports))
          .then((instance) => receive(instance), failed);
      return {};
    },
  });
  performance.mark('tavrelcod-module-ready');
  readCatalog();
  fillOptions();
  glyphs = GlyphEditor.create({
    root: $('glyphs'),
    words: (key, number = 0, limit = 0, text = '') => word(key, {number, limit, text}),
    page: {copy, at: (line, column) => t('at')(line, column), copyLabel: () => t('copy')},
    lines: form.lines,
    changed: convert,
  });
  await readAddress();
  translate();
  $('loading').remove();
  optionsChanged();
  performance.mark('tavrelcod-first-conversion');
  // The header and the charts lie below the screen and its codes: made
  // once the browser has shown those.
  await new Promise((resolve) => requestAnimationFrame(() => setTimeout(resolve, 0)));
  started = true;
  renderFormats();
  renderCharts();
  document.body.dataset.ready = '';
  form.lines.addEventListener('input', convert);
  $('codes-in').addEventListener('input', decode);
  $('generator-file').addEventListener('change', loadGenerator);
  for (const control of [form.display, form.size, form.colors, form.standIns, form.capitals, form.customGlyphs]) {
    control.addEventListener('change', optionsChanged);
  }
  form.language.addEventListener('change', () => {
    translate();
    renderCharts();
    convert();
    decode();
  });
  $('input').addEventListener('submit', (e) => e.preventDefault());
  // A link opened in this tab (the page's own writes replace the address
  // and raise no such event).
  window.addEventListener('hashchange', async () => {
    await readAddress();
    translate();
    renderCharts();
    optionsChanged();
  });
  $('copy-link').addEventListener('click', async () => {
    if (addressTimer) packAddress();
    await written;
    copy(location.href);
  });
  $('download-text').addEventListener('click', downloadText);
  keepOffline();
}

// Opened from file://, or in a browser without WebAssembly.
function failed(error) {
  form.language.value = preferredLanguage();
  $('loading').textContent = `${t('loadFailed')} (${error})`;
}

start().catch(failed);
