// The tutor in headless Chromium, as a student meets it: scripts/serve on a
// free port of 127.0.0.1, the page's terminal read through its xterm buffer,
// keys pressed on the page. One page goes from the introduction through a
// topic, answers an exercise and ends the lesson, and its row is in the lab
// directory's lab.txt; then two pages at once record two rows. A page of
// another site whose name resolves to this machine (DNS rebinding, played by
// the browser's host-resolver rules) can neither start a tutor nor read the
// page, nor frame it. The first screen is saved as
// BINARY_DIR/web-tests/first-screen.png.
'use strict';

const support = require('./serve_support');

const places = support.testPlaces();
const fs = require('fs');
const path = require('path');
const { chromiumOrSkip, launchChromium } = require('./chromium_support');
const test = require('node:test');
const assert = require('node:assert/strict');

chromiumOrSkip();

const kArtefacts = path.join(places.binary, 'web-tests');
// An attacker's name, which the browser resolves to this machine.
const kRebound = 'rebound.test';

function launch(profile) {
  return launchChromium(places, profile, {
    viewport: { width: 1000, height: 640 },
    extraArgs: [`--host-resolver-rules=MAP ${kRebound} 127.0.0.1`,
      // The browser's own guard of local addresses would stop a rebinding
      // page before it reaches the server; the server must stand without it.
      '--disable-features=LocalNetworkAccessChecks,BlockInsecurePrivateNetworkRequests,PrivateNetworkAccessSendPreflights'],
  });
}

// The text of the page's terminal, row by row.
function screenOf(page) {
  return page.evaluate(() => {
    const terminal = window.cltutorTerminal;
    if (!terminal) return [];
    const buffer = terminal.buffer.active;
    const rows = [];
    for (let row = 0; row < terminal.rows; ++row) rows.push(buffer.getLine(buffer.viewportY + row).translateToString(true));
    return rows;
  });
}

async function waitForText(page, text, what = text) {
  let last = [];
  try {
    await support.eventually(`"${what}"`, async () => {
      last = await screenOf(page);
      return last.some((row) => row.includes(text));
    });
  } catch (error) {
    throw new Error(`${error.message}; the screen:\n${last.join('\n')}`);
  }
}

async function waitForGone(page, text) {
  await support.eventually(`"${text}" to go`, async () => !(await screenOf(page)).some((row) => row.includes(text)));
}

// A new page with the tutor's first page shown, in a window of its own so
// that every page is in front and takes keys.
async function openTutor(browser, url) {
  const context = await browser.createBrowserContext();
  const page = await context.newPage();
  // Whatever the page's policy refuses is kept, and must stay empty.
  await page.evaluateOnNewDocument(() => {
    window.cltutorRefused = [];
    document.addEventListener('securitypolicyviolation', (event) => window.cltutorRefused.push(event.violatedDirective));
  });
  await page.goto(url);
  await waitForText(page, 'алгоpитма', 'the first page');
  await page.click('#terminal');
  return page;
}

// From the first page to the list of the complete reduction topic in Do it
// Yourself, under the name given.
async function toTheTermsList(page, name) {
  const stages = [
    [['Enter'], 'Вы можете'],
    [['Enter'], 'English'],
    [['ArrowDown', 'Enter'], 'Name ?'],
    [[name, 'Enter'], 'Point paragraf'],
    [['ArrowDown', 'ArrowDown', 'Enter'], 'Do it Yourself'],
    [['ArrowDown', 'ArrowDown', 'Enter'], 'B(BS)Bxyzu'],
  ];
  for (const [keys, shown] of stages) {
    for (const key of keys) {
      if (key.length > 1 && /^[A-Z]/.test(key) && key !== name) await page.keyboard.press(key);
      else await page.keyboard.type(key);
    }
    await waitForText(page, shown);
  }
}

// The second exercise's first step, typed with the editing keys: Home, Del,
// End, Left, Ins (overwrite) and F1 (the mode menu, left as it was).
async function answerAnExercise(page) {
  await page.keyboard.press('ArrowDown');
  await page.keyboard.press('Enter');
  await waitForText(page, 'Esc Exit');
  await page.keyboard.press('F1');
  await waitForText(page, 'Reduction_step', 'the mode menu');
  await page.keyboard.press('Enter');
  await waitForGone(page, 'Reduction_step');
  await page.keyboard.type('ZBBSx(KKx)yQ');
  for (const key of ['Home', 'Delete', 'End', 'ArrowLeft', 'Insert']) await page.keyboard.press(key);
  await page.keyboard.type('z');
  await page.keyboard.press('Enter');
  await waitForText(page, 'Score');
  await waitForText(page, 'BBSx(KKx)yz');
}

// Esc leaves the topic, Esc on the first page ends the lesson; the page then
// says that the tutor has ended.
async function endTheLesson(page) {
  await page.keyboard.press('Escape');
  await waitForText(page, 'алгоpитма', 'the first page again');
  await page.keyboard.press('Escape');
  await support.eventually('the page to tell the end', async () =>
    (await page.$eval('#status', (status) => status.textContent)).includes('The tutor has ended'));
}

test('the tutor in the browser', async (t) => {
  const scratch = support.temporaryDirectory('browser');
  const lab = path.join(scratch, 'lab');
  const server = await support.startServe(places, lab);
  const browser = await launch(path.join(scratch, 'profile'));
  t.after(async () => {
    await browser.close();
    await server.stop();
    fs.rmSync(scratch, { recursive: true, force: true });
  });

  await t.test('one page: through a topic to the journal', async () => {
    const page = await openTutor(browser, server.url);
    const first = await screenOf(page);
    assert.equal(first.length, 25);
    assert.ok(first.some((row) => row.includes('ОБУЧАЮЩАЯ СИСТЕМА')), first.join('\n'));
    assert.ok(first.some((row) => row.includes('╔') && row.includes('═')), 'the frame is drawn with box characters');
    fs.mkdirSync(kArtefacts, { recursive: true });
    await page.screenshot({ path: path.join(kArtefacts, 'first-screen.png') });
    // The tutor's colours reach the terminal: the first page's frame is not
    // in the default colour.
    const coloured = await page.evaluate(() => {
      const buffer = window.cltutorTerminal.buffer.active;
      for (let row = 0; row < 25; ++row) {
        const line = buffer.getLine(buffer.viewportY + row);
        for (let column = 0; column < 80; ++column) {
          const cell = line.getCell(column);
          if (cell.getChars() === '╔') return !cell.isFgDefault() || !cell.isBgDefault();
        }
      }
      return false;
    });
    assert.ok(coloured, 'the frame has a colour of its own');
    assert.deepEqual(await page.evaluate(() => window.cltutorRefused), []);

    await toTheTermsList(page, 'Ann');
    await answerAnExercise(page);
    await endTheLesson(page);
    assert.deepEqual(support.journalRows(lab), [support.journalRow('Ann', 5)]);
    await page.close();
  });

  await t.test('two pages at once: two tutors, two rows', async () => {
    const pages = await Promise.all([openTutor(browser, server.url), openTutor(browser, server.url)]);
    await Promise.all(pages.map(async (page, i) => {
      const name = ['Bob', 'Eve'][i];
      await toTheTermsList(page, name);
      await answerAnExercise(page);
    }));
    await Promise.all(pages.map((page) => endTheLesson(page)));
    assert.deepEqual(support.journalRows(lab).sort(),
      [support.journalRow('Ann', 5), support.journalRow('Bob', 5), support.journalRow('Eve', 5)]);
  });
});

// The attacker's page at `kRebound` on `server`'s port, as its own server
// would give it before its name is pointed at this machine; everything it
// asks for afterwards goes to `server`. Resolves with what its requests got.
async function attack(browser, server) {
  const port = new URL(server.url).port;
  const site = `http://${kRebound}:${port}/`;
  const body = `<!doctype html><title>waiting</title>
<iframe src="${server.url}"></iframe>
<script>
  const report = {};
  fetch('/').then((answer) => { report.fetched = answer.status; }, () => { report.fetched = 'failed'; });
  const socket = new WebSocket('ws://${kRebound}:${port}/tutor');
  socket.onopen = () => { report.socket = 'opened'; socket.close(); };
  socket.onclose = () => { report.socket = report.socket || 'refused'; };
  window.report = report;
</script>`;
  const context = await browser.createBrowserContext();
  const page = await context.newPage();
  await page.setRequestInterception(true);
  page.on('request', (request) => {
    if (request.url() === site && request.isNavigationRequest() && request.frame() === page.mainFrame())
      request.respond({ status: 200, contentType: 'text/html', body });
    else request.continue();
  });
  await page.goto(site);
  const report = await support.eventually('the attack to be answered', async () => {
    const got = await page.evaluate(() => window.report);
    return got && got.fetched !== undefined && got.socket !== undefined && got;
  });
  // The server's page in the attacker's frame.
  const framed = page.frames().find((frame) => frame !== page.mainFrame());
  report.framed = await framed.evaluate(() => document.getElementById('terminal') !== null).catch(() => false);
  await context.close();
  return report;
}

test('a page of another site that resolves to this machine gets nothing', async (t) => {
  const scratch = support.temporaryDirectory('rebound');
  const lab = path.join(scratch, 'lab');
  const server = await support.startServe(places, lab);
  const browser = await launch(path.join(scratch, 'profile'));
  t.after(async () => {
    await browser.close();
    await server.stop();
    fs.rmSync(scratch, { recursive: true, force: true });
  });
  // The requests reach this server under the attacker's name, and are
  // refused; the page is not shown in another site's frame.
  assert.deepEqual(await attack(browser, server), { fetched: 403, socket: 'refused', framed: false });
  assert.deepEqual(support.childrenOf(server.pid), []);
  assert.deepEqual(support.journalRows(lab), []);

  // The same page, once the name is the server's own (--allow-host), gets
  // through: the refusal above is the server's.
  const named = await support.startServe(places, path.join(scratch, 'named'), ['--allow-host', kRebound]);
  t.after(() => named.stop());
  assert.deepEqual(await attack(browser, named), { fetched: 200, socket: 'opened', framed: false });
});
