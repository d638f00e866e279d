// The browser build played in Debian's chromium, as a player meets it: the first launch through
// the disclaimer and the consent form, a right answer, a reload, and the coins and level still
// there; sound once the page had a click; the picture of a level against the native game's; the
// back button, Escape and a resize; and on to the gift wheel.
// Usage: node tests/web/browser-test.js SITE_DIR NATIVE_LEVEL_PNG   (scripts/web --test runs it)
// The native picture is the first level of a first launch with --seed 3 --lang en, drawn by the
// headless game at 1080 x 1920; the page plays with the same seed at the same size.
'use strict';
const assert = require('assert');
const fs = require('fs');
const http = require('http');
const path = require('path');
const { chromium } = require('playwright-core');

const site = path.resolve(process.argv[2]);
const nativeLevel = process.argv[3];
// A pixel differs when one of its channels is off by more than PIXEL_TOLERANCE; at most
// SHARE_TOLERANCE of the pixels may differ. The level timer's bar and number run on (the page
// plays in real time, the native picture was taken at a fixed game time): about 0.7 % of the
// picture. Everything else is drawn by the same SDL2 and FreeType versions from the same font,
// so only blending rounding (SIMD blitters natively, plain C in WebAssembly) may move a channel
// by a step or two. A level with its answers in another order differs by about 8 %.
const PIXEL_TOLERANCE = 24;
const SHARE_TOLERANCE = 0.015;
const TYPES = { '.html': 'text/html', '.js': 'text/javascript', '.wasm': 'application/wasm' };

// A loopback server with the cross-origin isolation the page's threads need.
function serve() {
  const server = http.createServer((request, response) => {
    const name = decodeURIComponent(new URL(request.url, 'http://x').pathname);
    const file = path.join(site, name === '/' ? 'index.html' : name);
    if (!file.startsWith(site) || !fs.existsSync(file)) { response.writeHead(404); response.end(); return; }
    response.writeHead(200, {
      'Content-Type': TYPES[path.extname(file)] || 'application/octet-stream',
      'Cross-Origin-Opener-Policy': 'same-origin',
      'Cross-Origin-Embedder-Policy': 'require-corp',
    });
    fs.createReadStream(file).pipe(response);
  });
  return new Promise((resolve) => server.listen(0, '127.0.0.1', () => resolve(server)));
}

// Polls fn (in the page) until it returns something truthy, at most seconds.
async function until(page, what, fn, arg, seconds = 20) {
  const end = Date.now() + seconds * 1000;
  for (;;) {
    const value = await page.evaluate(fn, arg);
    if (value) return value;
    if (Date.now() > end) throw new Error('gave up waiting for ' + what);
    await page.waitForTimeout(50);
  }
}

const probe = (page, query) =>
  page.evaluate((q) => JSON.parse(Module.ccall('emblemix_probe', 'string', ['string'], [q])), query);

// A real mouse click on the button of that name, once the game shows it.
async function tap(page, name, seconds) {
  const point = await until(page, name, (n) =>
    window.Module && Module.emblemixFirstFrame && JSON.parse(Module.ccall('emblemix_probe', 'string', ['string'], ['where ' + n])),
  name, seconds);
  const box = await page.locator('#canvas').boundingBox();
  const ratio = await page.evaluate(() => Module.canvas.width / Module.canvas.getBoundingClientRect().width);
  await page.mouse.click(box.x + point[0] / ratio, box.y + point[1] / ratio);
}

async function game(page) { return (await probe(page, 'dump')).game; }

async function main() {
  const server = await serve();
  const url = `http://127.0.0.1:${server.address().port}/`;
  const browser = await chromium.launch({ executablePath: '/usr/bin/chromium', args: ['--no-sandbox'] });
  // The native picture's size; a high-density screen keeps the page's own pixels (scaled by the browser).
  const context = await browser.newContext({ viewport: { width: 1080, height: 1920 }, deviceScaleFactor: 2 });
  const page = await context.newPage();
  const problems = [];
  page.on('pageerror', (error) => problems.push('page error: ' + error.message));
  page.on('console', (message) => {
    if (/^error: |EMBLEMIX stopped|cannot write the browser storage/.test(message.text())) problems.push(message.text());
  });

  const started = Date.now();
  await page.goto(url + '?seed=3&lang=en');
  const firstFrame = await until(page, 'the first frame', () => window.Module && Module.emblemixFirstFrame);
  console.log(`browser: first frame ${Math.round(firstFrame)} ms after the page began loading`);
  assert.ok(await page.evaluate(() => crossOriginIsolated), 'the page is not cross-origin isolated');
  assert.ok(await page.evaluate(() => Module.emblemixStorage), 'the browser storage did not open');

  // First launch: the disclaimer, then the consent form over the menu.
  await tap(page, 'disclaimerAccept');
  await tap(page, 'consentAccept');
  // Sound starts once the page has had a click.
  const audio = await until(page, 'the sound to start', () => typeof AL !== 'undefined' && AL.currentCtx &&
    AL.currentCtx.audioCtx.state === 'running' && 'running', null, 5);
  assert.strictEqual(audio, 'running');
  await tap(page, 'playButton');
  await until(page, 'a level', () => JSON.parse(Module.ccall('emblemix_probe', 'string', ['string'], ['where 1'])));
  await page.waitForTimeout(4000);  // the level's opening animations end
  const share = await page.evaluate(async ([png, limit]) => {
    const picture = await createImageBitmap(await (await fetch('data:image/png;base64,' + png)).blob());
    const canvas = new OffscreenCanvas(picture.width, picture.height);
    const context = canvas.getContext('2d');
    context.drawImage(picture, 0, 0);
    const expected = context.getImageData(0, 0, picture.width, picture.height).data;
    const game = Module.canvas;
    if (game.width !== picture.width || game.height !== picture.height)
      return `the page draws ${game.width}x${game.height}, the native picture is ${picture.width}x${picture.height}`;
    const shown = game.getContext('2d').getImageData(0, 0, game.width, game.height).data;
    let differing = 0;
    for (let i = 0; i < shown.length; i += 4)
      if (Math.abs(shown[i] - expected[i]) > limit || Math.abs(shown[i + 1] - expected[i + 1]) > limit ||
          Math.abs(shown[i + 2] - expected[i + 2]) > limit) ++differing;
    return differing / (shown.length / 4);
  }, [fs.readFileSync(nativeLevel).toString('base64'), PIXEL_TOLERANCE]);
  assert.strictEqual(typeof share, 'number', share);
  console.log(`browser: the first level differs from the native picture in ${(share * 100).toFixed(2)} % of its pixels`);
  if (share > SHARE_TOLERANCE) {
    await page.screenshot({ path: path.join(path.dirname(nativeLevel), 'browser-level.png') });
    assert.fail(`the level differs from the native picture in ${(share * 100).toFixed(2)} % of its pixels ` +
                `(at most ${SHARE_TOLERANCE * 100} %); the page's picture is beside the native one`);
  }
  const before = await game(page);
  await tap(page, '1');
  await tap(page, 'nextButton');
  const after = await until(page, 'the next level', (level) => {
    const g = JSON.parse(Module.ccall('emblemix_probe', 'string', ['string'], ['dump'])).game;
    return g && g.preguntaActual > level && g;
  }, before.preguntaActual);
  assert.ok(after.gold > before.gold, `a right answer paid no coins (${before.gold} -> ${after.gold})`);
  // Everything written so far has reached the browser's storage.
  await until(page, 'the storage to settle', () => Module.emblemixSaved > 0 && !Module.emblemixBusy);
  await page.waitForTimeout(500);

  await page.reload();
  await until(page, 'the first frame after the reload', () => window.Module && Module.emblemixFirstFrame);
  // No disclaimer this time: straight to the menu, with the coins and the level kept.
  await until(page, 'the main menu', () => {
    const g = JSON.parse(Module.ccall('emblemix_probe', 'string', ['string'], ['dump'])).game;
    return g && g.open.length > 0;
  });
  assert.strictEqual(await probe(page, 'where disclaimerAccept'), null, 'the disclaimer came back after a reload');
  const reloaded = await game(page);
  assert.strictEqual(reloaded.gold, after.gold, 'the coins were lost in the reload');
  assert.strictEqual(reloaded.preguntaActual, after.preguntaActual, 'the level was lost in the reload');
  console.log(`browser: a right answer, a reload, and still ${reloaded.gold} coins at level ${reloaded.preguntaActual + 1}`);

  // The browser's back button is the game's back key: on the menu it asks whether to quit; Escape
  // on the keyboard takes the question away again.
  const openWindows = async () => (await game(page)).open;
  await page.evaluate(() => history.back());
  await until(page, 'the quit question', () =>
    JSON.parse(Module.ccall('emblemix_probe', 'string', ['string'], ['dump'])).game.open.includes('exitWindow'));
  await page.waitForTimeout(1000);
  await page.keyboard.press('Escape');
  await until(page, 'the menu again', () => {
    const open = JSON.parse(Module.ccall('emblemix_probe', 'string', ['string'], ['dump'])).game.open;
    return !open.includes('exitWindow') && open.includes('mainMenu');
  });
  // Any window size: the game takes the new size and letterboxes its picture in it.
  await page.setViewportSize({ width: 900, height: 700 });
  await until(page, 'the new size', () =>
    JSON.parse(Module.ccall('emblemix_probe', 'string', ['string'], ['dump'])).screen.join('x') === '900x700');
  assert.ok((await openWindows()).includes('mainMenu'));

  // On to the gift wheel, as a player gets there: right answers level after level (closing a
  // house ad when one covers the game), a spin, and back to the next level.
  await tap(page, 'playButton');
  const canTap = (name) => probe(page, 'where ' + name).then((point) => point !== null);
  for (let step = 0; step < 400 && !(await canTap('spinButton')); ++step) {
    for (const name of ['adClose', 'rateLater', 'nextButton', '1']) {
      if (await canTap(name)) { await tap(page, name); break; }
    }
    await page.waitForTimeout(150);
  }
  await tap(page, 'spinButton');
  await tap(page, 'wheelContinueButton', 30);
  const afterWheel = await until(page, 'a level after the wheel', () => {
    const g = JSON.parse(Module.ccall('emblemix_probe', 'string', ['string'], ['dump'])).game;
    return g && g.open.includes('partidaWindow') && !g.open.includes('wheel') && g;
  }, null, 30);
  console.log(`browser: played to the gift wheel and on to level ${afterWheel.preguntaActual + 1} with ${afterWheel.gold} coins`);

  // A remote configuration on a server that sends no CORS headers: the browser refuses the
  // page its answer, and the game says so in one line and plays on with its defaults.
  const bare = http.createServer((request, response) => { response.end('{"winReward": "40"}'); });
  await new Promise((resolve) => bare.listen(0, '127.0.0.1', resolve));
  const other = await context.newPage();
  const refused = new Promise((resolve) => other.on('console', (message) => {
    if (/Remote configuration fetch failed: .*CORS/.test(message.text())) resolve(message.text());
  }));
  await other.goto(`${url}?remote-config=http://127.0.0.1:${bare.address().port}/config.json`);
  const line = await Promise.race([refused, new Promise((resolve) => setTimeout(resolve, 20000, null))]);
  assert.ok(line, 'no clear line about the refused remote configuration within 20 s');
  console.log('browser: ' + line.replace(/^log: /, ''));
  bare.close();

  assert.deepStrictEqual(problems, []);
  console.log(`browser: passed (${((Date.now() - started) / 1000).toFixed(1)} s)`);
  await browser.close();
  server.close();
}

main().catch((error) => { console.error('browser test failed: ' + (error.stack || error)); process.exit(1); });
