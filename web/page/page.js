// The page: reads the form, asks the library (tavrelcod.wasm, through its
// binding) for every answer and shows it. Nothing here decides what a
// character becomes: codes, pictures, notes, the header and its errors, the
// overflow and the names of generators and backlights are the library's
// text in the page's language, shown as they come; here are only the
// words of the form.
'use strict';
performance.mark('tavrelcod-script-start');

const texts = {
  ru: {
    tagline: 'Текст для символьного ЖК-модуля HD44780: его коды, картинка экрана и заголовок для прошивки.',
    language: 'Язык',
    linesLabel: 'Строки, по одной на строку модуля',
    linesHint: 'Строка [ИМЯ] начинает свой экран, как во входе c-header.',
    displayLabel: 'Знакогенератор',
    customGlyphs: 'Свои знаки в CGRAM (°, Ь и буквы других алфавитов)',
    sizeLabel: 'Размер',
    colorsLabel: 'Подсветка',
    optionsLegend: 'На A02, A00 и со своими знаками',
    standIns: 'Замены (Γ вместо Г, 3 вместо З)',
    capitals: 'Заглавные вместо строчных',
    screensTitle: 'Экран модуля',
    loading: 'Загрузка…',
    loadFailed: 'Страница не загрузилась: её нужно открывать с веб-сервера (не file://) в браузере с WebAssembly',
    codesTitle: 'Коды',
    chartsTitle: 'Какой знакогенератор у модуля?',
    tellTalesIntro: 'Три кода отличают знакогенераторы с первого взгляда:',
    chart: 'Таблица кодов',
    firstScreen: 'Экран',
    screen: 'Экран',
    noLines: 'пусто',
    downloadSvg: 'Скачать SVG',
    downloadHeader: 'Скачать lcd_strings.h',
    copy: 'Копировать',
    copied: 'Скопировано',
    copyFailed: 'Не удалось скопировать: выделите текст и нажмите Ctrl+C',
    copyLink: 'Копировать ссылку',
    linkTooLong: 'Текст слишком длинный для ссылки (в ссылке до 32 768 знаков после «#»): ссылка хранит только настройки.',
    downloadText: 'Скачать текст',
    linkBroken: 'Ссылка повреждена: открыт начальный текст',
    notes: 'Показано не то, что набрано:',
    at: (line, column) => `строка ${line}, столбец ${column}`,
    stopped: (line, column) => `Коды обрываются на строке ${line}, столбце ${column}:`,
    line: (line) => `строка ${line}`,
    headerErrors: 'Заголовок не собран:',
    headerNames: 'Строки объявлены как LINE_1, LINE_2… (после [ИМЯ] — ИМЯ_1, ИМЯ_2…).',
    formats: {
      list: 'Список кодов с длиной строки',
      hex: 'hex',
      'c-string': 'c-string',
      'c-header': 'c-header, с массивами CGRAM',
      cgram: 'cgram: свои символы экрана',
    },
  },
  en: {
    tagline: 'Text for an HD44780 character LCD module: its codes, a picture of the screen and a header for firmware.',
    language: 'Language',
    linesLabel: 'Lines, one for each line of the module',
    linesHint: 'A line [NAME] starts a screen of its own, as in c-header input.',
    displayLabel: 'Character generator',
    customGlyphs: 'Custom glyphs in CGRAM (°, Ь and the letters of other alphabets)',
    sizeLabel: 'Size',
    colorsLabel: 'Backlight',
    optionsLegend: 'On A02, A00 and with custom glyphs',
    standIns: 'Stand-ins (Γ for Г, 3 for З)',
    capitals: 'Capitals for small letters',
    screensTitle: "The module's screen",
    loading: 'Loading…',
    loadFailed: 'The page did not load: it must be opened from a web server (not file://) in a browser with WebAssembly',
    codesTitle: 'Codes',
    chartsTitle: 'Which generator does the module carry?',
    tellTalesIntro: 'Three codes tell the generators apart at a glance:',
    chart: 'Code chart',
    firstScreen: 'Screen',
    screen: 'Screen',
    noLines: 'empty',
    downloadSvg: 'Download SVG',
    downloadHeader: 'Download lcd_strings.h',
    copy: 'Copy',
    copied: 'Copied',
    copyFailed: 'Could not copy: select the text and press Ctrl+C',
    copyLink: 'Copy link',
    linkTooLong: 'The text is too long for a link (a link holds up to 32 768 characters after its "#"): the link keeps only the options.',
    downloadText: 'Download the text',
    linkBroken: 'The link is damaged: the first text is shown',
    notes: 'Shown otherwise than typed:',
    at: (line, column) => `line ${line}, column ${column}`,
    stopped: (line, column) => `The codes stop at line ${line}, column ${column}:`,
    line: (line) => `line ${line}`,
    headerErrors: 'The header is not made:',
    headerNames: 'Lines are declared as LINE_1, LINE_2… (after [NAME], NAME_1, NAME_2…).',
    formats: {
      list: 'List of codes with the length',
      hex: 'hex',
      'c-string': 'c-string',
      'c-header': 'c-header, with the CGRAM arrays',
      cgram: "cgram: the screen's custom glyphs",
    },
  },
};

const defaults = {text: 'Температура 25°C\nВлажность 40%', display: 'cyrillic', size: '', colors: ''};
const $ = (id) => document.getElementById(id);
const form = {
  lines: $('lines'), display: $('display'), size: $('size'), colors: $('colors'),
  standIns: $('stand-ins'), capitals: $('capitals'), customGlyphs: $('custom-glyphs'), language: $('language'),
};

let library = null;
let catalog = null;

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

function t(key) {
  return texts[language()][key];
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
}

// The address's language where the page speaks it, else the first of the
// browser's that it speaks, else Russian.
function preferredLanguage() {
  const spoken = (l) => /^(ru|en)\b/i.test(l || '');
  const lang = [new URLSearchParams(location.hash.slice(1)).get('lang'), ...(navigator.languages || [navigator.language])]
      .find(spoken) || 'ru';
  return lang.slice(0, 2).toLowerCase() === 'en' ? 'en' : 'ru';
}

// Each change writes the address once its state is packed; a write that a
// newer one overtook is dropped. The language is written at once.
let writes = 0;
let written = Promise.resolve();
function writeAddress() {
  const params = new URLSearchParams();
  params.set('text', form.lines.value);
  params.set('display', form.display.value);
  params.set('size', form.size.value);
  params.set('colors', form.colors.value);
  if (form.standIns.checked) params.set('stand-ins', '1');
  if (form.capitals.checked) params.set('capitals', '1');
  if (form.customGlyphs.checked) params.set('custom-glyphs', '1');
  const now = new URLSearchParams(location.hash.slice(1));
  now.set('lang', language());
  history.replaceState(null, '', '#' + now.toString());
  const write = ++writes;
  document.body.dataset.address = 'pending';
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

// A data: address rather than a blob: one, which costs Chromium a round trip
// to its browser process each time: a picture is made at every keystroke.
function dataUrl(text, type) {
  return `data:${type};charset=utf-8,${encodeURIComponent(text)}`;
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
  button.addEventListener('click', () => copy(text));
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

function renderScreens(result) {
  const list = $('screen-list');
  list.replaceChildren();
  const overflows = [];
  result.screens.forEach((screen, index) => {
    const title = screenTitle(screen);
    const lines = screen.lines;
    const img = element('img', {
      src: dataUrl(screen.svg, 'image/svg+xml'),
      alt: `${title}: ${lines.length ? lines.join(' / ') : t('noLines')}`,
      'data-screen': String(index),
    });
    const download = element('a', {href: img.src, download: `${screen.name || 'screen'}.svg`, 'data-svg': String(index), text: t('downloadSvg')});
    const article = element('article', {class: 'screen', 'aria-label': title},
        element('h3', {text: title}), element('div', {class: 'picture'}, img), element('p', {}, download));
    if (screen.overflow) {
      const o = screen.overflow;
      const text = `${t('at')(o.line, o.column)}: ${o.text}`;
      overflows.push(`${title}: ${text}`);
      article.append(element('p', {class: 'overflow', 'data-line': o.line, 'data-column': o.column, text}));
    }
    if (screen.notes.length) {
      const notes = element('ol', {class: 'notes'});
      for (const note of screen.notes) {
        notes.append(element('li', {'data-line': note.line, 'data-column': note.column,
          text: `${t('at')(note.line, note.column)}: ${note.text}`}));
      }
      article.append(element('p', {text: t('notes')}), notes);
    }
    if (screen.widths.length) {
      const widths = element('ul', {class: 'widths'});
      for (const w of screen.widths) {
        widths.append(element('li', {'data-line': w.line, 'data-column': w.column,
          text: `${t('at')(w.line, w.column)}: ${w.text}`}));
      }
      article.append(widths);
    }
    list.append(article);
  });
  sayOverflows(overflows);
}

function renderFormats(result) {
  const list = $('format-list');
  list.replaceChildren();
  const several = result.screens.length > 1;
  for (const format of ['list', 'hex', 'c-string', 'cgram']) {
    const section = element('section', {class: 'format', 'aria-label': t('formats')[format]},
        element('h3', {text: t('formats')[format]}));
    result.screens.forEach((screen, index) => {
      if (several) section.append(element('h4', {text: screenTitle(screen)}));
      section.append(codeBlock(format, index, screen[format], `${t('formats')[format]}, ${screenTitle(screen)}`,
          screen.empty[format]));
      // Codes cut short, as the tool's are, at the first error of their run.
      for (const e of screen.stops[format]) {
        const line = screen.firstLine + e.line - 1;
        section.append(element('p', {class: 'stopped', 'data-format': format, 'data-screen': String(index),
          'data-line': line, 'data-column': e.column, text: `${t('stopped')(line, e.column)} ${e.message}`}));
      }
    });
    list.append(section);
  }
  const header = element('section', {class: 'format', 'aria-label': t('formats')['c-header']},
      element('h3', {text: t('formats')['c-header']}),
      element('p', {class: 'hint', text: t('headerNames')}),
      codeBlock('c-header', 0, result.header, t('formats')['c-header']));
  if (result.headerErrors.length) {
    const errors = element('ul', {class: 'errors'});
    for (const e of result.headerErrors) {
      errors.append(element('li', {'data-line': e.line, text: `${t('line')(e.line)}: ${e.message}`}));
    }
    header.append(element('p', {role: 'alert', text: t('headerErrors')}), errors);
  } else {
    header.append(element('p', {}, element('a', {
      href: dataUrl(result.header, 'text/x-c'), download: 'lcd_strings.h', 'data-header': '', text: t('downloadHeader')})));
  }
  list.append(header);
}

function convert() {
  const result = JSON.parse(call('tavrelcod_convert', [
    {text: form.lines.value, sized: true}, {text: form.display.value}, {text: form.size.value},
    {text: form.colors.value}, form.standIns.checked ? 1 : 0, form.capitals.checked ? 1 : 0,
    {text: language()}, {text: ''}, 0, form.customGlyphs.checked ? 1 : 0]));
  renderScreens(result);
  renderFormats(result);
  writeAddress();
}

function renderCharts() {
  const table = $('tell-tales');
  const head = element('tr');
  const body = element('tbody');
  for (const g of catalog.generators) head.append(element('th', {scope: 'col', text: g.title}));
  catalog.generators[0].tellTales.forEach((_, row) => {
    const tr = element('tr');
    for (const g of catalog.generators) tr.append(element('td', {text: g.tellTales[row]}));
    body.append(tr);
  });
  table.replaceChildren(element('thead', {}, head), body);

  const charts = $('chart-list');
  charts.replaceChildren();
  for (const g of catalog.generators) {
    const details = element('details', {class: 'chart', 'data-chart': g.name});
    details.append(element('summary', {text: `${t('chart')}: ${g.title}`}));
    details.addEventListener('toggle', () => {
      if (!details.open || details.querySelector('img')) return;
      const svg = call('tavrelcod_chart', [{text: g.name}, {text: form.colors.value}, {text: language()}]);
      details.append(element('img', {src: dataUrl(svg, 'image/svg+xml'), alt: `${t('chart')}: ${g.title}`}));
    });
    charts.append(details);
  }
}

function fillOptions() {
  const keep = [form.display.value, form.size.value, form.colors.value];
  form.display.replaceChildren(...catalog.generators.map((g) => element('option', {value: g.name, text: g.title})));
  form.size.replaceChildren(...catalog.sizes.map((s) => element('option', {value: s, text: s})));
  form.colors.replaceChildren(...catalog.backlights.map((b) => element('option', {value: b.name, text: b.title})));
  form.size.value = catalog.defaultSize;
  [form.display.value, form.size.value, form.colors.value] = keep.map((v, i) => v || [catalog.generators[0].name, catalog.defaultSize, catalog.backlights[0].name][i]);
}

// The catalogue's titles come in the page's language.
function readCatalog() {
  catalog = JSON.parse(call('tavrelcod_catalog', [{text: language()}]));
}

function translate() {
  document.documentElement.lang = language();
  readCatalog();
  for (const e of document.querySelectorAll('[data-text]')) e.textContent = t(e.dataset.text);
  fillOptions();
}

// Custom glyphs are asked for where the generator does not take them always;
// stand-ins and capitals apply where the letters take them.
function optionsChanged() {
  const always = catalog.generators.find((g) => g.name === form.display.value)?.customGlyphs;
  form.customGlyphs.disabled = always;
  $('display-options').disabled = !always && !form.customGlyphs.checked;
  convert();
}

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
  await readAddress();
  translate();
  $('loading').remove();
  optionsChanged();
  performance.mark('tavrelcod-first-conversion');
  // The charts lie below the screen and its codes: drawn after them.
  renderCharts();
  document.body.dataset.ready = '';
  form.lines.addEventListener('input', convert);
  for (const control of [form.display, form.size, form.colors, form.standIns, form.capitals, form.customGlyphs]) {
    control.addEventListener('change', optionsChanged);
  }
  form.language.addEventListener('change', () => {
    translate();
    renderCharts();
    convert();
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
    await written;
    copy(location.href);
  });
  $('download-text').addEventListener('click', downloadText);
}

// Opened from file://, or in a browser without WebAssembly.
function failed(error) {
  form.language.value = preferredLanguage();
  $('loading').textContent = `${t('loadFailed')} (${error})`;
}

start().catch(failed);
