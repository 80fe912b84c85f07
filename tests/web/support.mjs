// What the page's tests share: the built site served on localhost, Debian's
// Chromium driven by playwright-core, and the built tool to compare with.
import {spawnSync} from 'node:child_process';
import {createServer} from 'node:http';
import {readFile} from 'node:fs/promises';
import {existsSync} from 'node:fs';
import path from 'node:path';
import {fileURLToPath} from 'node:url';
import {chromium} from 'playwright-core';

export const root = path.resolve(path.dirname(fileURLToPath(import.meta.url)), '../..');
export const site = process.env.TAVRELCOD_SITE || path.join(root, 'build/web/site');
export const cli = process.env.TAVRELCOD_CLI || path.join(root, 'build/ci/cli/tavrelcod-cli');

const types = {
  '.html': 'text/html; charset=utf-8',
  '.js': 'text/javascript; charset=utf-8',
  '.css': 'text/css; charset=utf-8',
  '.wasm': 'application/wasm',
  '.svg': 'image/svg+xml',
  '.webmanifest': 'application/manifest+json',
};

/** Serves the site's folder as it is, as any static host would. */
export async function serve() {
  const server = createServer(async (request, response) => {
    const name = decodeURIComponent(new URL(request.url, 'http://localhost').pathname);
    const file = path.join(site, name.endsWith('/') ? name + 'index.html' : name);
    if (!file.startsWith(site + path.sep)) {
      response.writeHead(403).end();
      return;
    }
    try {
      const body = await readFile(file);
      response.writeHead(200, {'content-type': types[path.extname(file)] || 'application/octet-stream'});
      response.end(body);
    } catch {
      response.writeHead(404).end();
    }
  });
  await new Promise((resolve) => server.listen(0, '127.0.0.1', resolve));
  return {url: `http://127.0.0.1:${server.address().port}/`, close: () => server.close()};
}

/** The Chromium on PATH: a browser is never downloaded. */
export function chromiumPath() {
  for (const name of ['chromium', 'chromium-browser', 'google-chrome']) {
    const found = spawnSync('sh', ['-c', `command -v ${name}`], {encoding: 'utf8'}).stdout.trim();
    if (found) return found;
  }
  throw new Error('no chromium on PATH (scripts/install-deps.sh installs it)');
}

export async function launch() {
  return chromium.launch({
    executablePath: chromiumPath(),
    // Chromium's sandbox cannot start as root.
    args: process.getuid?.() === 0 ? ['--no-sandbox'] : [],
  });
}

/** Opens the page at `hash` and waits for its first conversion. */
export async function open(browser, url, {hash = '', locale = 'ru-RU', viewport, hasTouch} = {}) {
  const context = await browser.newContext({locale, viewport, hasTouch});
  const page = await context.newPage();
  const errors = [];
  page.on('pageerror', (e) => errors.push(String(e)));
  page.on('console', (m) => m.type() === 'error' && errors.push(m.text()));
  page.on('requestfailed', (r) => errors.push('failed: ' + r.url()));
  page.on('response', (r) => r.status() >= 400 && errors.push(r.status() + ' ' + r.url()));
  await page.goto(url + (hash ? '#' + hash : ''));
  await page.waitForSelector('body[data-ready]');
  return {context, page, errors};
}

/** The tool run with `args` on `input`: its output, errors and status. */
export function run(args, input) {
  if (!existsSync(cli)) throw new Error(`${cli} is missing: build the ci preset first`);
  const result = spawnSync(cli, args, {input, encoding: 'utf8'});
  if (result.error) throw result.error;
  return result;
}

/** What the tool writes to standard output for `input` with `args`. */
export function tool(args, input) {
  return run(args, input).stdout;
}
