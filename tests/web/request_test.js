// Whatever a request says, the web server starts nothing but the tutor, as
// `cltutor --home=LAB` in the lab directory, and serves nothing but its page:
// crafted paths and queries that name another command, file or directory
// change nothing. A connection ends when its tutor ends, and a closed
// connection ends its tutor.
'use strict';

const support = require('./serve_support');

const places = support.testPlaces();
const test = require('node:test');
const assert = require('node:assert/strict');
const fs = require('fs');
const http = require('http');
const path = require('path');
const WebSocket = places.webRequire('ws');

function get(url, headers = {}) {
  return new Promise((resolve, reject) => {
    http.get(url, { headers }, (response) => {
      let body = '';
      response.on('data', (chunk) => { body += chunk; });
      response.on('end', () => resolve({ status: response.statusCode, body }));
    }).on('error', reject);
  });
}

// A socket to the server's address + `suffix`: open (with its output so far
// and its close) or refused.
function connect(base, suffix, headers = {}) {
  return new Promise((resolve) => {
    const socket = new WebSocket(base.replace(/^http/, 'ws') + suffix, { headers });
    const opened = { socket, output: '', closed: null };
    socket.on('message', (data) => { opened.output += data.toString(); });
    socket.on('close', (code, reason) => { opened.closed = { code, reason: reason.toString() }; });
    socket.on('open', () => resolve(opened));
    socket.on('error', (error) => resolve({ refused: error.message }));
  });
}

test('requests change nothing but what the tutor records', async (t) => {
  const scratch = support.temporaryDirectory('requests');
  const lab = path.join(scratch, 'lab');
  const elsewhere = path.join(scratch, 'elsewhere');
  const marker = path.join(scratch, 'marker');
  const server = await support.startServe(places, lab);
  t.after(async () => {
    await server.stop();
    fs.rmSync(scratch, { recursive: true, force: true });
  });
  const page = await get(server.url);
  assert.equal(page.status, 200);
  assert.match(page.body, /<script src="xterm.js"><\/script>/);

  await t.test('only the page and its scripts are served', async () => {
    const crafted = ['/../../../etc/passwd', '/%2e%2e/%2e%2e/etc/passwd', '/server.js', '/../server.js',
      '/node_modules/@xterm/xterm/package.json', '/public/index.html', '/..%2fpackage.json', '//etc/passwd',
      `/${encodeURIComponent(lab)}/lab.txt`, '/tutor'];
    for (const url of crafted) {
      const answer = await get(server.url.replace(/\/$/, '') + url);
      assert.equal(answer.status, 404, url);
      assert.doesNotMatch(answer.body, /root:|require\(|"name"/, url);
    }
    const queried = await get(`${server.url}?file=/etc/passwd&program=/bin/sh`);
    assert.equal(queried.status, 200);
    assert.equal(queried.body, page.body);
    const xterm = await get(`${server.url}xterm.js`);
    assert.equal(xterm.status, 200);
    assert.match(xterm.body, /Terminal/);
  });

  await t.test('a socket on another path, or from another site, starts nothing', async () => {
    for (const suffix of ['bin/sh', 'tutor/../bin/sh', 'shell?cmd=sh', 'tutor/x']) {
      const refused = await connect(server.url, suffix);
      assert.ok(refused.refused, suffix);
    }
    const foreign = await connect(server.url, 'tutor', { Origin: 'http://elsewhere.example' });
    assert.ok(foreign.refused);
    assert.deepEqual(support.childrenOf(server.pid), []);
  });

  await t.test('a crafted query still starts only the tutor, in the lab directory', async () => {
    const query = `tutor?program=/bin/sh&args=-c&args=${encodeURIComponent(`touch ${marker}`)}` +
      `&home=${encodeURIComponent(elsewhere)}&lab=${encodeURIComponent(elsewhere)}&cwd=/`;
    const opened = await connect(server.url, query);
    assert.ok(opened.socket, opened.refused);
    // Between its fork and its exec a child has no command line yet, or
    // still the server's own (a forked copy of it): it is waited for.
    const serverCommand = fs.readFileSync(`/proc/${server.pid}/cmdline`, 'utf8');
    const [tutor] = await support.eventually('the tutor', () => {
      const children = support.childrenOf(server.pid);
      return children.length > 0 &&
        children.every((child) => child.argv.length > 0 && `${child.argv.join('\0')}\0` !== serverCommand) &&
        children;
    });
    assert.deepEqual(support.childrenOf(server.pid).length, 1);
    assert.deepEqual(tutor.argv, [fs.realpathSync(places.program), `--home=${fs.realpathSync(lab)}`]);
    assert.equal(tutor.cwd, fs.realpathSync(lab));
    const environment = fs.readFileSync(`/proc/${tutor.pid}/environ`, 'utf8').split('\0');
    assert.ok(environment.includes('TERM=xterm-256color'));
    assert.ok(environment.includes('LANG=C.UTF-8'));
    // Shell commands typed at it are keys of the tutor, nothing more.
    await support.eventually('the first page', () => opened.output.includes('алгоpитма'));
    opened.socket.send(`; touch ${marker}\r`);
    opened.socket.send('$(touch x)`touch y`\r');

    // Closing the connection ends the tutor, as a closed terminal does.
    opened.socket.close();
    await support.eventually('the tutor to end', () => !fs.existsSync(`/proc/${tutor.pid}`) ||
      fs.readFileSync(`/proc/${tutor.pid}/stat`, 'utf8').includes(') Z '));
    assert.equal(fs.existsSync(marker), false);
    assert.equal(fs.existsSync(elsewhere), false);
    assert.deepEqual(fs.readdirSync(lab).sort(), ['answers.jsonl', 'cmb.txt', 'lab.txt']);
    assert.deepEqual(fs.readdirSync(scratch).sort(), ['lab']);
  });

  await t.test('a message beyond the limit ends its own connection, not the server', async () => {
    const opened = await connect(server.url, 'tutor');
    await support.eventually('the first page', () => opened.output.includes('алгоpитма'));
    opened.socket.send('x'.repeat(100 * 1024));
    const closed = await support.eventually('the connection to end', () => opened.closed);
    assert.equal(closed.code, 1009);
    await support.eventually('its tutor to end', () => support.childrenOf(server.pid).length === 0 ||
      support.childrenOf(server.pid).every((child) => fs.readFileSync(`/proc/${child.pid}/stat`, 'utf8').includes(') Z ')));
    assert.equal((await get(server.url)).status, 200);
  });

  await t.test('the connection ends when the tutor ends', async () => {
    const opened = await connect(server.url, 'tutor');
    await support.eventually('the first page', () => opened.output.includes('алгоpитма'));
    opened.socket.send('\x1b');  // Esc on the first page ends the lesson
    const closed = await support.eventually('the connection to end', () => opened.closed);
    assert.deepEqual(closed, { code: 1000, reason: 'the tutor ended with status 0' });
    assert.deepEqual(support.journalRows(lab), [support.journalRow('', 0)]);
  });
});
