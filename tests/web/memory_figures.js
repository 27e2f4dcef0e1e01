// The web server's memory figures of the README's Performance table (run by
// hand, not by the test command): node tests/web/memory_figures.js
// SOURCE_DIR BINARY_DIR. The server's resident memory idle; with 96 tutors
// from 24 addresses; at its highest while 4 more clients of one address
// flood their tutors for 10 s (two sending 16 KB frames as fast as they are
// taken, two sending arrow keys and reading none of the screens); and 8 s
// after they and the pages are gone.
'use strict';

const support = require('./serve_support');

const places = support.testPlaces();
const fs = require('fs');
const path = require('path');
const raw = require('./raw_client');
const WebSocket = places.webRequire('ws');

const mb = (bytes) => `${(bytes / 1048576).toFixed(1)} MB`;
const pause = (ms) => new Promise((resolve) => setTimeout(resolve, ms));

async function main() {
  const scratch = support.temporaryDirectory('memory');
  const server = await support.startServe(places, path.join(scratch, 'lab'));
  try {
    await pause(1000);
    const idle = support.residentBytes(server.pid);
    const pages = [];
    for (let i = 0; i < 96; ++i) {
      const page = new WebSocket(`${server.url.replace(/^http/, 'ws')}tutor`, { localAddress: `127.0.1.${1 + (i >> 2)}` });
      await new Promise((resolve, reject) => { page.on('open', resolve); page.on('error', reject); });
      page.on('message', () => {});
      pages.push(page);
    }
    await pause(2000);
    const withTutors = support.residentBytes(server.pid);
    let peak = withTutors;
    const timer = setInterval(() => { peak = Math.max(peak, support.residentBytes(server.pid)); }, 20);
    const flooders = [];
    for (let i = 0; i < 4; ++i) flooders.push(await raw.openUnread(server.url));
    const keys = raw.textFrame(Buffer.from('\x1b[B\x1b[A'.repeat(1000)));
    const text = raw.textFrame(Buffer.alloc(16 * 1024, 'x'));
    await Promise.all(flooders.map((socket, i) => {
      if (i % 2) return raw.flood(socket, text, 200 * 1048576, 10000);
      socket.write(raw.textFrame(Buffer.from('\r\r')));
      return raw.flood(socket, keys, 200 * 1048576, 10000);
    }));
    clearInterval(timer);
    for (const socket of flooders) socket.destroy();
    for (const page of pages) page.close();
    await pause(8000);
    console.log(`idle ${mb(idle)}; 96 tutors ${mb(withTutors)}; with 4 flooding clients at most ${mb(peak)}; ` +
      `after ${mb(support.residentBytes(server.pid))}`);
  } finally {
    await server.stop();
    fs.rmSync(scratch, { recursive: true, force: true });
  }
}

main().catch((error) => {
  console.error(error);
  process.exit(1);
});
