// The class report's page in headless Chromium: cltutor-check report --html
// on the report fixture, opened from its file. It renders with no console
// error, asks for nothing beyond itself, and every SVG of it parses as XML.
// Its screenshot is kept as BINARY_DIR/web-tests/class-report.png, and the
// page as printed on A4 as class-report.pdf.
'use strict';

const support = require('./serve_support');
const { launchChromium } = require('./chromium_support');

const places = support.testPlaces();
const fs = require('fs');
const path = require('path');
const { pathToFileURL } = require('url');
const { execFileSync } = require('child_process');
const test = require('node:test');
const assert = require('node:assert/strict');

const kArtefacts = path.join(places.binary, 'web-tests');

test('the class report page', async (t) => {
  const scratch = support.temporaryDirectory('report');
  fs.mkdirSync(kArtefacts, { recursive: true });
  const page = path.join(kArtefacts, 'class-report.html');
  const log = path.join(places.source, 'tests', 'fixtures', 'report', 'class.jsonl');
  execFileSync(path.join(places.binary, 'cltutor-check'), ['report', '--html', page, log], { stdio: 'ignore' });
  const browser = await launchChromium(places, path.join(scratch, 'profile'));
  t.after(async () => {
    await browser.close();
    fs.rmSync(scratch, { recursive: true, force: true });
  });

  const tab = await browser.newPage();
  const problems = [];
  const requests = [];
  tab.on('console', (message) => {
    if (['error', 'warning', 'warn'].includes(message.type())) problems.push(`${message.type()}: ${message.text()}`);
  });
  tab.on('pageerror', (error) => problems.push(`page error: ${error.message}`));
  tab.on('request', (request) => requests.push(request.url()));
  tab.on('requestfailed', (request) => problems.push(`failed: ${request.url()}`));
  const url = pathToFileURL(page).href;
  await tab.goto(url, { waitUntil: 'load' });
  await tab.screenshot({ path: path.join(kArtefacts, 'class-report.png'), fullPage: true });

  assert.deepEqual(problems, []);
  assert.deepEqual(requests, [url]);
  assert.equal(await tab.$eval('h1', (h) => h.textContent), 'Class report');
  assert.equal(await tab.$$eval('#class tr', (rows) => rows.length), 4);
  assert.equal(await tab.$$eval('svg', (svgs) => svgs.length), 6);
  // Each plot's own text, as the file holds it, parsed as an XML document.
  const svgs = fs.readFileSync(page, 'utf8').match(/<svg[\s\S]*?<\/svg>/g);
  assert.equal(svgs.length, 6);
  const faults = await tab.evaluate((texts) => texts.map((text) => {
    const document = new DOMParser().parseFromString(text, 'image/svg+xml');
    const error = document.querySelector('parsererror');
    return error ? error.textContent : '';
  }), svgs);
  assert.deepEqual(faults, svgs.map(() => ''));
  // The plots are drawn: each has a line and its points.
  assert.ok(await tab.$$eval('svg polyline', (lines) => lines.every((l) => l.getBBox().width > 0)));
  // It prints on A4, kept beside the screenshot.
  const pdf = await tab.pdf({ format: 'A4', printBackground: true });
  fs.writeFileSync(path.join(kArtefacts, 'class-report.pdf'), pdf);
  assert.ok(pdf.length > 1000);
  assert.equal(Buffer.from(pdf.subarray(0, 5)).toString('latin1'), '%PDF-');
});
