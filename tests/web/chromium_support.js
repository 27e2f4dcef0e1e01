// Headless Chromium for a web test, launched as the browser test launches it:
// Debian's chromium through puppeteer-core, or a skip when it is missing.
'use strict';

const { execFileSync } = require('child_process');
const support = require('./serve_support');

function findChromium() {
  for (const name of [process.env.CLTUTOR_CHROMIUM, 'chromium', 'chromium-browser'].filter(Boolean)) {
    try {
      return execFileSync('sh', ['-c', 'command -v "$1"', 'sh', name], { encoding: 'utf8' }).trim();
    } catch {
      // not this one
    }
  }
  return '';
}

// The path of Chromium, or the test is skipped when it is missing.
function chromiumOrSkip() {
  const chromium = findChromium();
  if (!chromium) support.skip('Chromium is not installed (scripts/setup --tests installs Debian\'s chromium)');
  return chromium;
}

// Puppeteer's browser with a profile of its own in `profile`, and the test's
// own flags after the usual ones.
function launchChromium(places, profile, { viewport = { width: 1000, height: 1400 }, extraArgs = [] } = {}) {
  const chromium = chromiumOrSkip();
  const puppeteer = places.webRequire('puppeteer-core');
  const args = ['--headless', '--disable-gpu', '--disable-quic', '--no-first-run', '--disable-background-networking',
    '--disable-component-update', '--disable-sync', `--user-data-dir=${profile}`, ...extraArgs];
  // Chromium's sandbox refuses to run as root.
  if (process.getuid?.() === 0) args.push('--no-sandbox');
  // The flags above make it headless; puppeteer adds none of its own for that.
  return puppeteer.launch({ executablePath: chromium, headless: false, args, protocolTimeout: 60000, defaultViewport: viewport });
}

module.exports = { chromiumOrSkip, launchChromium };
