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

// Puppeteer's browser with a profile of its own in `profile`.
function launchChromium(places, profile, viewport = { width: 1000, height: 1400 }) {
  const chromium = findChromium();
  if (!chromium) support.skip('Chromium is not installed (scripts/setup --tests installs Debian\'s chromium)');
  const puppeteer = places.webRequire('puppeteer-core');
  const args = ['--headless', '--disable-gpu', '--disable-quic', '--no-first-run', '--disable-background-networking',
    '--disable-component-update', '--disable-sync', `--user-data-dir=${profile}`];
  // Chromium's sandbox refuses to run as root.
  if (process.getuid?.() === 0) args.push('--no-sandbox');
  return puppeteer.launch({ executablePath: chromium, headless: false, args, protocolTimeout: 60000, defaultViewport: viewport });
}

module.exports = { launchChromium };
