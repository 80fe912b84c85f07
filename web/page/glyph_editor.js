// The page's glyph editor: the user's own glyphs of 5x8 dots, drawn with
// the mouse, a finger or the keyboard, shown as the bytes that a sketch
// loads into CGRAM, read back from such bytes, and kept as a glyph file,
// the text that the library reads (and the address and the download hold):
//
//   glyph bell U+E000      a name and the character that stands for it
//   ..#..                  eight rows of five dots, '#' lit, '.' dark
//   ...
//
// Its words are the message catalogue's (tavrelcod_text); what the user's
// glyphs do on the screen is the library's, through the page's conversion.
'use strict';

const GlyphEditor = (() => {
  const kRows = 8;
  const kColumns = 5;
  const kFirstPrivate = 0xE000;
  const kLastPrivate = 0xF8FF;
  const kMaxName = 32;
  const kSlots = 8;

  const kName = /^[A-Za-z][A-Za-z0-9_-]*$/;
  // Written as U+XXXX: what a reader could not tell apart, or not see.
  const kUnseen = /[\p{Co}\p{Cf}\p{M}\p{Z}\p{Cs}]/u;

  const hex2 = (n) => '0x' + n.toString(16).toUpperCase().padStart(2, '0');
  const binary5 = (n) => '0b' + n.toString(2).padStart(kColumns, '0');
  const codePoint = (c) => 'U+' + c.codePointAt(0).toString(16).toUpperCase().padStart(4, '0');

  /** The character as the glyph file writes it. */
  function written(character) {
    return kUnseen.test(character) ? codePoint(character) : character;
  }

  /**
   * A C identifier for the glyph's array: its name with '-' as '_', so that
   * two names alike but for those are one name.
   */
  function identifier(name) {
    return name.replace(/-/g, '_');
  }

  /** `glyphs` but the one at `except` hold a name that is `name`'s. */
  function nameTaken(glyphs, name, except = -1) {
    return glyphs.some((g, i) => i !== except && identifier(g.name) === identifier(name));
  }

  // A mistake at a place of a text: the catalogue's message `key`, with the
  // word as written (`text`) or a count (`number`).
  class Mistake {
    constructor(line, column, key, {text = '', number = 0} = {}) {
      Object.assign(this, {line, column, key, text, number});
    }
  }

  // Lines and columns (in characters, from 1) of the offsets of `text`.
  function placeOf(text, offset) {
    const before = text.slice(0, offset);
    const start = before.lastIndexOf('\n') + 1;
    return {line: before.split('\n').length, column: [...before.slice(start)].length + 1};
  }

  function mistakeAt(text, offset, key, args) {
    const {line, column} = placeOf(text, offset);
    return new Mistake(line, column, key, args);
  }

  /** The name is one a glyph file takes. */
  function nameError(name) {
    return name.length > kMaxName || !kName.test(name) ? 'editor-bad-name' : null;
  }

  /** The character that `word` writes (itself or U+XXXX), or null. */
  function characterOf(word) {
    const m = /^U\+([0-9A-Fa-f]{4,6})$/.exec(word);
    let c = word;
    if (m) {
      const n = parseInt(m[1], 16);
      if (n > 0x10FFFF || (n >= 0xD800 && n <= 0xDFFF)) return null;
      c = String.fromCodePoint(n);
    }
    // Unicode's spaces (Zs, and the line and paragraph separators), which
    // show nothing of their own.
    if ([...c].length !== 1 || /[\p{Cc}\p{Zs}\u2028\u2029]/u.test(c)) return null;
    return c;
  }

  /** The glyph file of `glyphs`. */
  function writeGlyphFile(glyphs) {
    return glyphs.map((g) => [`glyph ${g.name} ${written(g.character)}`,
      ...g.rows.map((row) => [...Array(kColumns)].map((_, i) => (row >> (kColumns - 1 - i)) & 1 ? '#' : '.').join(''))]
        .join('\n') + '\n').join('\n');
  }

  /** The glyphs of a glyph file, or its first mistake. */
  function readGlyphFile(text) {
    const lines = text.replace(/\r\n?/g, '\n').split('\n');
    const glyphs = [];
    let glyph = null;
    let glyphLine = 0;
    const missing = () => new Mistake(glyphLine, 1, 'editor-missing-rows', {number: glyph.rows.length});
    for (const [i, raw] of lines.entries()) {
      const line = i + 1;
      // Blanks are spaces and tabs, as in the generator files.
      const first = raw.search(/[^ \t]/);
      const column = (offset) => [...raw.slice(0, offset)].length + 1;
      if (glyph && glyph.rows.length < kRows) {
        const row = raw.replace(/^[ \t]+|[ \t]+$/g, '');
        if (/^[#.]{5}$/.test(row)) {
          glyph.rows.push([...row].reduce((bits, dot) => (bits << 1) | (dot === '#' ? 1 : 0), 0));
          continue;
        }
        if (first < 0 || raw[first] === ';' || /^glyph[ \t]/.test(row)) return {error: missing()};
        const wrong = [...row].findIndex((dot, n) => n >= kColumns || (dot !== '#' && dot !== '.'));
        return {error: new Mistake(line, column(first) + (wrong < 0 ? row.length : wrong), 'editor-bad-row')};
      }
      if (first < 0 || raw[first] === ';') continue;
      const words = [...raw.matchAll(/[^ \t]+/g)];
      if (words.length !== 3 || words[0][0] !== 'glyph') {
        return {error: new Mistake(line, column(first), 'editor-expected-glyph')};
      }
      const [, name, character] = words;
      if (nameError(name[0])) return {error: new Mistake(line, column(name.index), 'editor-bad-name', {text: name[0]})};
      if (nameTaken(glyphs, name[0])) {
        return {error: new Mistake(line, column(name.index), 'editor-name-taken', {text: name[0]})};
      }
      const c = characterOf(character[0]);
      if (c === null) return {error: new Mistake(line, column(character.index), 'editor-bad-character', {text: character[0]})};
      if (glyphs.some((g) => g.character === c)) {
        return {error: new Mistake(line, column(character.index), 'editor-character-taken', {text: character[0]})};
      }
      glyph = {name: name[0], character: c, rows: []};
      glyphLine = line;
      glyphs.push(glyph);
    }
    if (glyph && glyph.rows.length < kRows) return {error: missing()};
    return {glyphs};
  }

  // The forms of a byte that sketches and the tool write.
  const kByteForms = [
    [/^0[xX][0-9A-Fa-f]+$/, (w) => parseInt(w.slice(2), 16)],
    [/^0[bB][01]+$/, (w) => parseInt(w.slice(2), 2)],
    [/^B[01]+$/, (w) => parseInt(w.slice(1), 2)],
    [/^[0-9]+$/, (w) => parseInt(w, 10)],
  ];

  /**
   * The glyphs of bytes as a user has them: a list of bytes, arrays of a
   * sketch (`byte bell[8] = {...};`, its createChar calls), the tool's
   * cgram block; 8 bytes a glyph. Or the first mistake, at its place.
   */
  function readBytes(given) {
    // A line ends as a text box ends it, whatever the text was written on.
    const text = given.replace(/\r\n?/g, '\n');
    // Comments and the calls that load an array are read as blanks, which
    // keeps the places of the rest.
    const blank = (m) => m.replace(/[^\n]/g, ' ');
    const plain = text.replace(/\/\*[\s\S]*?\*\/|\/\/[^\n]*/g, blank)
        .replace(/\b[A-Za-z_]\w*\s*\.\s*createChar\s*\([^)]*\)\s*;?/g, blank);
    const groups = [];
    let group = null;
    let name = '';
    let inSize = false;
    const tokens = [...plain.matchAll(/[A-Za-z0-9_]+|[{}[\],;=()]|\S/g)];
    for (const [n, token] of tokens.entries()) {
      const word = token[0];
      const at = token.index;
      if (word === '[') inSize = true;
      else if (word === ']') inSize = false;
      else if (inSize) continue;
      else if (word === '{') group = {at, bytes: [], name, braced: true};
      else if (word === '}') {
        if (group?.bytes.length) groups.push(group);
        group = null;
        name = '';
      } else if (/^[,;=()]$/.test(word)) continue;
      else {
        const form = kByteForms.find(([pattern]) => pattern.test(word));
        if (form) {
          const value = form[1](word);
          if (value >= 1 << kColumns) return {error: mistakeAt(text, at, 'editor-byte-too-wide', {text: word})};
          if (!group) {
            group = {at, bytes: [], name: '', braced: false};
          }
          group.bytes.push({value, at});
        } else if (!group?.braced && /^[A-Za-z_]\w*$/.test(word)) {
          // The words of a declaration: its type, and its name before '['.
          if (tokens[n + 1]?.[0] === '[') name = word;
          if (group && !group.braced) {
            groups.push(group);
            group = null;
          }
        } else {
          return {error: mistakeAt(text, at, 'editor-not-a-byte', {text: word})};
        }
      }
    }
    if (group?.bytes.length) groups.push(group);
    if (!groups.length) return {error: new Mistake(1, 1, 'editor-no-bytes')};
    const glyphs = [];
    for (const g of groups) {
      if (g.bytes.length % kRows) {
        return {error: mistakeAt(text, g.at, 'editor-row-count', {number: g.bytes.length})};
      }
      for (let i = 0; i < g.bytes.length; i += kRows) {
        glyphs.push({name: g.bytes.length === kRows && !nameError(g.name) ? g.name : '',
          rows: g.bytes.slice(i, i + kRows).map((b) => b.value)});
      }
    }
    return {glyphs};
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

  // A glyph's picture for the list: its lit dots.
  function picture(rows) {
    const ns = 'http://www.w3.org/2000/svg';
    const svg = document.createElementNS(ns, 'svg');
    svg.setAttribute('viewBox', `0 0 ${kColumns} ${kRows}`);
    svg.setAttribute('aria-hidden', 'true');
    svg.classList.add('glyph-picture');
    rows.forEach((row, y) => {
      for (let x = 0; x < kColumns; ++x) {
        if (!((row >> (kColumns - 1 - x)) & 1)) continue;
        const dot = document.createElementNS(ns, 'rect');
        for (const [k, v] of Object.entries({x, y, width: 0.9, height: 0.9})) dot.setAttribute(k, v);
        svg.append(dot);
      }
    });
    return svg;
  }

  /**
   * The editor in `root`. `words(key, number, limit, text)` gives the
   * catalogue's words; `page` the page's own: copy(text), at(line, column),
   * copyLabel(); `lines` is the page's text box; `changed()` is called when
   * the glyphs or the reserved slots change.
   */
  function create({root, words, page, lines, changed}) {
    let glyphs = [];
    let current = -1;  // the glyph drawn, or -1: a new one, not yet listed
    let draft = null;
    let reserved = 0;
    let libraryErrors = [];
    let focus = {row: 0, column: 0};

    const glyph = () => (current >= 0 ? glyphs[current] : draft);

    function freshDraft() {
      let n = 1;
      while (nameTaken(glyphs, `glyph${n}`)) ++n;
      let c = kFirstPrivate;
      while (c < kLastPrivate && glyphs.some((g) => g.character === String.fromCodePoint(c))) ++c;
      return {name: `glyph${n}`, character: String.fromCodePoint(c), rows: Array(kRows).fill(0)};
    }

    // A change to the glyph drawn lists it, if it was new.
    function edited() {
      if (current < 0) {
        glyphs.push(draft);
        current = glyphs.length - 1;
      }
      render();
      changed();
    }

    const ui = {};
    function build() {
      ui.title = element('h2', {id: 'glyphs-title'});
      ui.intro = element('p', {class: 'glyph-hint'});
      ui.grid = element('div', {role: 'grid', class: 'glyph-grid', 'aria-multiselectable': 'true'});
      ui.cells = [];
      for (let r = 0; r < kRows; ++r) {
        const row = element('div', {role: 'row'});
        for (let c = 0; c < kColumns; ++c) {
          const cell = element('div', {role: 'gridcell', tabindex: r || c ? '-1' : '0', 'data-row': String(r), 'data-column': String(c),
            'aria-selected': 'false'});
          row.append(cell);
          ui.cells.push(cell);
        }
        ui.grid.append(row);
      }
      ui.clear = element('button', {type: 'button', id: 'glyph-clear'});
      ui.add = element('button', {type: 'button', id: 'glyph-new'});
      ui.nameLabel = element('label', {for: 'glyph-name'});
      ui.name = element('input', {type: 'text', id: 'glyph-name', maxlength: String(kMaxName), spellcheck: 'false',
        'aria-describedby': 'glyph-name-error'});
      ui.nameError = element('small', {id: 'glyph-name-error', class: 'field-error', 'aria-live': 'polite'});
      ui.characterLabel = element('label', {for: 'glyph-character'});
      ui.character = element('input', {type: 'text', id: 'glyph-character', spellcheck: 'false',
        'aria-describedby': 'glyph-character-hint glyph-character-error'});
      ui.characterHint = element('small', {id: 'glyph-character-hint'});
      ui.characterError = element('small', {id: 'glyph-character-error', class: 'field-error', 'aria-live': 'polite'});
      ui.insert = element('button', {type: 'button', id: 'glyph-insert'});
      ui.bytes = element('div', {class: 'glyph-bytes'});
      ui.pasteLabel = element('label', {for: 'glyph-paste'});
      ui.paste = element('textarea', {id: 'glyph-paste', rows: '3', spellcheck: 'false'});
      ui.read = element('button', {type: 'button', id: 'glyph-read'});
      ui.pasteError = element('p', {class: 'paste-error', role: 'alert'});
      ui.listTitle = element('h3', {});
      ui.list = element('ul', {class: 'glyph-list'});
      ui.libraryErrors = element('ul', {class: 'errors library-glyph-errors'});
      ui.none = element('p', {class: 'glyph-hint'});
      ui.download = element('button', {type: 'button', id: 'glyph-download'});
      ui.uploadLabel = element('label', {for: 'glyph-upload'});
      ui.upload = element('input', {type: 'file', id: 'glyph-upload', accept: '.txt,text/plain'});
      ui.uploadErrors = element('ul', {class: 'errors glyph-errors'});
      ui.reserveLabel = element('label', {for: 'reserve-slots'});
      ui.reserve = element('select', {id: 'reserve-slots', 'aria-describedby': 'reserve-hint'},
          ...[...Array(kSlots).keys()].map((n) => element('option', {value: String(n), text: String(n)})));
      ui.reserveHint = element('small', {id: 'reserve-hint'});
      // Three columns where they fit: the drawing, its bytes, the rest.
      root.replaceChildren(ui.title, ui.intro, element('div', {class: 'glyph-columns'},
          element('div', {class: 'glyph-drawing'}, ui.grid,
              element('div', {class: 'glyph-fields'},
                  element('p', {}, ui.nameLabel, ui.name, ui.nameError),
                  element('p', {}, ui.characterLabel, ui.character, ui.characterHint, ui.characterError),
                  element('p', {class: 'buttons'}, ui.insert, ui.clear, ui.add))),
          ui.bytes,
          element('div', {},
              element('p', {}, ui.pasteLabel, ui.paste, ui.read), ui.pasteError,
              ui.listTitle, ui.none, ui.list, ui.libraryErrors,
              element('p', {class: 'buttons'}, ui.download), element('p', {}, ui.uploadLabel, ui.upload), ui.uploadErrors,
              element('p', {}, ui.reserveLabel, ui.reserve, ui.reserveHint))));
      root.setAttribute('aria-labelledby', 'glyphs-title');
      listen();
    }

    function cellAt(row, column) {
      return ui.cells[row * kColumns + column];
    }

    function lit(row, column) {
      return (glyph().rows[row] >> (kColumns - 1 - column)) & 1;
    }

    function setDot(row, column, on) {
      if (lit(row, column) === (on ? 1 : 0)) return;
      glyph().rows[row] ^= 1 << (kColumns - 1 - column);
      edited();
    }

    function moveFocus(row, column) {
      focus = {row, column};
      for (const cell of ui.cells) cell.tabIndex = -1;
      const cell = cellAt(row, column);
      cell.tabIndex = 0;
      cell.focus();
    }

    function listen() {
      const kMoves = {ArrowUp: [-1, 0], ArrowDown: [1, 0], ArrowLeft: [0, -1], ArrowRight: [0, 1]};
      // The dot that the keys move from is the one last focused, however.
      ui.grid.addEventListener('focusin', (e) => {
        const cell = e.target.closest('[role="gridcell"]');
        if (!cell) return;
        focus = {row: Number(cell.dataset.row), column: Number(cell.dataset.column)};
        for (const other of ui.cells) other.tabIndex = other === cell ? 0 : -1;
      });
      ui.grid.addEventListener('keydown', (e) => {
        const {row, column} = focus;
        if (kMoves[e.key]) {
          const [dr, dc] = kMoves[e.key];
          moveFocus(Math.min(kRows - 1, Math.max(0, row + dr)), Math.min(kColumns - 1, Math.max(0, column + dc)));
        } else if (e.key === 'Home' || e.key === 'End') {
          moveFocus(row, e.key === 'Home' ? 0 : kColumns - 1);
        } else if (e.key === ' ' || e.key === 'Enter') {
          setDot(row, column, !lit(row, column));
        } else {
          return;
        }
        e.preventDefault();
      });
      // A press lights or darkens its dot, and the dots that the pointer
      // then crosses the same way (a finger's too: the grid keeps the
      // pointer, and the dot under it is found by its place).
      let painting = null;
      const cellUnder = (e) => document.elementFromPoint(e.clientX, e.clientY)?.closest?.('[role="gridcell"]');
      ui.grid.addEventListener('pointerdown', (e) => {
        const cell = cellUnder(e);
        if (!cell || !ui.grid.contains(cell)) return;
        e.preventDefault();
        const row = Number(cell.dataset.row);
        const column = Number(cell.dataset.column);
        painting = !lit(row, column);
        ui.grid.setPointerCapture(e.pointerId);
        moveFocus(row, column);
        setDot(row, column, painting);
      });
      ui.grid.addEventListener('pointermove', (e) => {
        if (painting === null) return;
        const cell = cellUnder(e);
        if (cell && ui.grid.contains(cell)) setDot(Number(cell.dataset.row), Number(cell.dataset.column), painting);
      });
      for (const end of ['pointerup', 'pointercancel']) ui.grid.addEventListener(end, () => { painting = null; });

      ui.clear.addEventListener('click', () => {
        if (glyph().rows.every((r) => r === 0)) return;
        glyph().rows.fill(0);
        edited();
      });
      ui.add.addEventListener('click', () => {
        current = -1;
        draft = freshDraft();
        render();
        moveFocus(0, 0);
      });
      ui.name.addEventListener('input', () => {
        const name = ui.name.value;
        const taken = nameTaken(glyphs, name, current);
        const error = nameError(name) || (taken ? 'editor-name-taken' : null);
        fieldError(ui.name, ui.nameError, error && words(error, 0, 0, name));
        if (error || name === glyph().name) return;
        glyph().name = name;
        edited();
      });
      ui.character.addEventListener('input', () => {
        const c = characterOf(ui.character.value.replace(/^[ \t]+|[ \t]+$/g, ''));
        const taken = c !== null && glyphs.some((g, i) => i !== current && g.character === c);
        const error = c === null ? 'editor-bad-character' : taken ? 'editor-character-taken' : null;
        fieldError(ui.character, ui.characterError, error && words(error, 0, 0, ui.character.value));
        if (error || c === glyph().character) return;
        glyph().character = c;
        edited();
      });
      ui.insert.addEventListener('click', insert);
      ui.read.addEventListener('click', read);
      ui.download.addEventListener('click', download);
      ui.upload.addEventListener('change', upload);
      ui.reserve.addEventListener('change', () => {
        reserved = Number(ui.reserve.value);
        render();
        changed();
      });
    }

    function fieldError(input, note, text) {
      note.textContent = text || '';
      if (text) input.setAttribute('aria-invalid', 'true');
      else input.removeAttribute('aria-invalid');
    }

    // The glyph's character at the caret of the lines, where the page then
    // converts them.
    function insert() {
      if (current < 0) edited();
      const c = glyph().character;
      const start = lines.selectionStart;
      lines.setRangeText(c, start, lines.selectionEnd, 'end');
      lines.dispatchEvent(new Event('input', {bubbles: true}));
      lines.focus();
    }

    // The first glyph of the box is drawn; the others are listed after it.
    function read() {
      const {glyphs: found, error} = readBytes(ui.paste.value);
      showMistakes(ui.pasteError, error ? [error] : [], 'p');
      if (error) {
        const offset = offsetOf(ui.paste.value, error.line, error.column);
        ui.paste.focus();
        ui.paste.setSelectionRange(offset, offset);
        return;
      }
      const [first, ...rest] = found;
      glyph().rows = first.rows.slice();
      if (first.name && !nameTaken(glyphs, first.name, current)) glyph().name = first.name;
      if (current < 0) {
        glyphs.push(draft);
        current = glyphs.length - 1;
      }
      for (const other of rest) {
        const g = freshDraft();
        if (other.name && !nameTaken(glyphs, other.name)) g.name = other.name;
        g.rows = other.rows.slice();
        glyphs.push(g);
      }
      render();
      changed();
    }

    // The offset in `text` of a line and column (in characters, from 1).
    function offsetOf(text, line, column) {
      const rows = text.split('\n');
      const before = rows.slice(0, line - 1).reduce((n, row) => n + row.length + 1, 0);
      return before + [...rows[line - 1]].slice(0, column - 1).join('').length;
    }

    function showMistakes(where, mistakes, tag) {
      where.replaceChildren();
      const texts = mistakes.map((m) => ({...m, message: m.message ?? words(m.key, m.number, 0, m.text)}));
      if (tag === 'p') {
        const m = texts[0];
        where.textContent = m ? `${page.at(m.line, m.column)}: ${m.message}` : '';
        for (const k of ['line', 'column']) {
          if (m) where.dataset[k] = m[k];
          else delete where.dataset[k];
        }
        return;
      }
      for (const m of texts) {
        where.append(element('li', {'data-line': m.line, 'data-column': m.column, text: `${page.at(m.line, m.column)}: ${m.message}`}));
      }
    }

    function download() {
      const url = URL.createObjectURL(new Blob([file()], {type: 'text/plain;charset=utf-8'}));
      const a = element('a', {href: url, download: 'glyphs.txt'});
      document.body.append(a);
      a.click();
      a.remove();
      setTimeout(() => URL.revokeObjectURL(url), 0);
    }

    async function upload() {
      const chosen = ui.upload.files[0];
      if (!chosen) return;
      const {glyphs: found, error} = readGlyphFile(await chosen.text());
      ui.upload.value = '';
      showMistakes(ui.uploadErrors, error ? [error] : []);
      if (error) return;
      glyphs = found;
      current = glyphs.length ? 0 : -1;
      draft = freshDraft();
      render();
      changed();
    }

    function selectGlyph(index) {
      current = index;
      render();
      moveFocus(focus.row, focus.column);
    }

    function remove(index) {
      glyphs.splice(index, 1);
      if (current === index) {
        current = -1;
        draft = freshDraft();
      } else if (current > index) {
        --current;
      }
      render();
      changed();
    }

    // The bytes of the glyph drawn, in the forms that sketches write.
    function byteBlocks() {
      const g = glyph();
      const array = identifier(g.name);
      const slot = Math.min(reserved + (current < 0 ? glyphs.length : current), kSlots - 1);
      const forms = [
        ['glyph-hex', 'editor-hex', g.rows.map(hex2).join(', ')],
        ['glyph-binary', 'editor-binary', g.rows.map(binary5).join(',\n')],
        ['glyph-sketch', 'editor-sketch',
          `byte ${array}[8] = {${g.rows.map(binary5).join(', ')}};\nlcd.createChar(${slot}, ${array});`],
      ];
      return forms.map(([format, key, text]) => {
        const pre = element('pre', {'data-format': format, tabindex: '0', text});
        const button = element('button', {type: 'button', class: 'copy', 'data-copy': format,
          text: page.copyLabel(), 'aria-label': `${page.copyLabel()}: ${words(key)}`});
        button.addEventListener('click', () => page.copy(text));
        return element('section', {class: 'glyph-form', 'aria-label': words(key)},
            element('h3', {text: words(key)}), element('div', {class: 'code'}, pre, button));
      });
    }

    function render() {
      const g = glyph();
      ui.cells.forEach((cell, i) => {
        const row = Math.floor(i / kColumns);
        const column = i % kColumns;
        cell.setAttribute('aria-selected', lit(row, column) ? 'true' : 'false');
      });
      if (document.activeElement !== ui.name) ui.name.value = g.name;
      if (document.activeElement !== ui.character) ui.character.value = written(g.character);
      if (document.activeElement !== ui.name) fieldError(ui.name, ui.nameError, '');
      if (document.activeElement !== ui.character) fieldError(ui.character, ui.characterError, '');
      ui.bytes.replaceChildren(...byteBlocks());
      ui.list.replaceChildren(...glyphs.map((h, i) => {
        const edit = element('button', {type: 'button', 'data-edit': h.name, text: words('editor-edit'),
          'aria-label': `${words('editor-edit')}: ${h.name}`});
        const drop = element('button', {type: 'button', 'data-remove': h.name, text: words('editor-remove'),
          'aria-label': `${words('editor-remove')}: ${h.name}`});
        edit.addEventListener('click', () => selectGlyph(i));
        drop.addEventListener('click', () => remove(i));
        const item = element('li', {'data-glyph': h.name}, picture(h.rows),
            element('span', {class: 'glyph-name', text: h.name}),
            element('span', {class: 'glyph-character', text: written(h.character)}), edit, drop);
        if (i === current) item.setAttribute('aria-current', 'true');
        return item;
      }));
      ui.none.hidden = glyphs.length > 0;
      ui.download.disabled = glyphs.length === 0;
      ui.reserve.value = String(reserved);
      renderLibraryErrors();
    }

    function renderLibraryErrors() {
      showMistakes(ui.libraryErrors, libraryErrors);
    }

    function translate() {
      const say = (e, key) => { e.textContent = words(key); };
      say(ui.title, 'editor-title');
      say(ui.intro, 'editor-intro');
      ui.grid.setAttribute('aria-label', words('editor-grid'));
      ui.cells.forEach((cell, i) => cell.setAttribute('aria-label', words('editor-cell', Math.floor(i / kColumns) + 1, i % kColumns + 1)));
      say(ui.nameLabel, 'editor-name');
      say(ui.characterLabel, 'editor-character');
      say(ui.characterHint, 'editor-character-hint');
      say(ui.insert, 'editor-insert');
      say(ui.clear, 'editor-clear');
      say(ui.add, 'editor-new');
      say(ui.pasteLabel, 'editor-paste');
      say(ui.read, 'editor-read');
      say(ui.listTitle, 'editor-list');
      say(ui.none, 'editor-none');
      say(ui.download, 'editor-download');
      say(ui.uploadLabel, 'editor-upload');
      say(ui.reserveLabel, 'editor-reserve');
      say(ui.reserveHint, 'editor-reserve-hint');
      ui.pasteError.replaceChildren();
      ui.uploadErrors.replaceChildren();
      render();
    }

    /** The glyph file of the user's glyphs, "" when there are none. */
    function file() {
      return glyphs.length ? writeGlyphFile(glyphs) : '';
    }

    /** Keeps the glyphs and reserved slots in the address's parameters. */
    function save(params) {
      if (glyphs.length) params.set('glyphs', file());
      if (reserved) params.set('reserve', String(reserved));
    }

    /** Takes them back from the address (a glyph file that does not read gives none). */
    function restore(params) {
      const found = params.has('glyphs') ? readGlyphFile(params.get('glyphs')).glyphs : [];
      glyphs = found || [];
      current = glyphs.length ? 0 : -1;
      draft = freshDraft();
      const n = Number(params.get('reserve'));
      reserved = Number.isInteger(n) && n >= 0 && n < kSlots ? n : 0;
      libraryErrors = [];
      render();
    }

    /**
     * The library's errors on the glyph file, each said of the glyph whose
     * lines it is at (the file holds a glyph in ten lines: its head, eight
     * rows and a blank).
     */
    function libraryMistakes(errors) {
      libraryErrors = (errors || []).map((e) => {
        const owner = glyphs[Math.floor((e.line - 1) / (kRows + 2))];
        return {line: e.line, column: e.column, message: owner ? `${owner.name}: ${e.message}` : e.message};
      });
      renderLibraryErrors();
    }

    draft = freshDraft();
    build();
    translate();
    return {file, reserved: () => reserved, save, restore, translate, libraryMistakes};
  }

  return {create, readBytes, readGlyphFile, writeGlyphFile};
})();
