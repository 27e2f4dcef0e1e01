// Whatever a request says, the web server starts nothing but the tutor, as
// `cltutor --home=LAB` in the lab directory, and serves nothing but its page:
// crafted paths and queries that name another command, file or directory
// change nothing, and neither do requests under another name or from another
// origin. A connection ends when its tutor ends, and a closed connection ends
// its tutor. A client that floods the server or never reads from it, takes
// more than its share of tutors, or holds thousands of connections open
// leaves the server's memory bounded and other pages working. Started as
// root, the server needs an account for its tutors.
'use strict';

const support = require('./serve_support');

const places = support.testPlaces();
const test = require('node:test');
const assert = require('node:assert/strict');
const fs = require('fs');
const http = require('http');
const path = require('path');
const net = require('net');
const { execFileSync, spawnSync } = require('child_process');
const raw = require('./raw_client');
const WebSocket = places.webRequire('ws');

function get(url, headers = {}, method = 'GET') {
  return new Promise((resolve, reject) => {
    http.request(url, { headers, method }, (response) => {
      let body = '';
      response.on('data', (chunk) => { body += chunk; });
      response.on('end', () => resolve({ status: response.statusCode, headers: response.headers, body }));
    }).on('error', reject).end();
  });
}

// A socket to the server's address + `suffix`: open (with its output so far
// and its close) or refused. `localAddress` is the client's own address.
function connect(base, suffix, headers = {}, localAddress = undefined) {
  return new Promise((resolve) => {
    const socket = new WebSocket(base.replace(/^http/, 'ws') + suffix, { headers, localAddress });
    const opened = { socket, output: '', closed: null };
    socket.on('message', (data) => { opened.output += data.toString(); });
    socket.on('close', (code, reason) => { opened.closed = { code, reason: reason.toString() }; });
    socket.on('open', () => resolve(opened));
    socket.on('error', (error) => resolve({ refused: error.message }));
  });
}

function isAlive(pid) {
  try {
    return !fs.readFileSync(`/proc/${pid}/stat`, 'utf8').includes(') Z ');
  } catch {
    return false;
  }
}

// The server's children that still run.
function liveChildren(pid) {
  return support.childrenOf(pid).filter((child) => isAlive(child.pid));
}

test('requests change nothing but what the tutor records', async (t) => {
  const scratch = support.temporaryDirectory('requests');
  const lab = path.join(scratch, 'lab');
  const elsewhere = path.join(scratch, 'elsewhere');
  const marker = path.join(scratch, 'marker');
  const server = await support.startServe(places, lab, ['--allow-host', 'Lab.Example']);
  t.after(async () => {
    await server.stop();
    fs.rmSync(scratch, { recursive: true, force: true });
  });
  const port = new URL(server.url).port;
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

  await t.test('every file is served with its type and the page\'s headers; HEAD gives them alone', async () => {
    const types = { '/': 'text/html', '/client.js': 'text/javascript', '/xterm.js': 'text/javascript',
      '/page.css': 'text/css', '/xterm.css': 'text/css' };
    for (const [file, type] of Object.entries(types)) {
      const url = server.url.replace(/\/$/, '') + file;
      const got = await get(url);
      assert.equal(got.status, 200, file);
      assert.equal(got.headers['content-type'], `${type}; charset=utf-8`, file);
      assert.equal(got.headers['x-content-type-options'], 'nosniff', file);
      assert.equal(got.headers['x-frame-options'], 'DENY', file);
      const policy = got.headers['content-security-policy'];
      for (const rule of ["default-src 'none'", "script-src 'self'", "connect-src 'self'", "frame-ancestors 'none'"])
        assert.ok(policy.split(/;\s*/).includes(rule), `${file}: ${policy} lacks ${rule}`);
      assert.doesNotMatch(policy, /script-src[^;]*unsafe/, file);
      const head = await get(url, {}, 'HEAD');
      assert.equal(head.status, 200, file);
      assert.equal(head.body, '', file);
      assert.equal(head.headers['content-length'], String(Buffer.byteLength(got.body)), file);
      assert.equal(head.headers['content-type'], got.headers['content-type'], file);
    }
    const posted = await get(server.url, {}, 'POST');
    assert.equal(posted.status, 405);
  });

  await t.test('only the server\'s own names and origin are served, and only they start a tutor', async () => {
    // Each Host, Origin pair that is refused: another name (a rebinding
    // site names itself in both), another port, another scheme.
    const refused = [
      [`elsewhere.example:${port}`, undefined],
      [`elsewhere.example:${port}`, `http://elsewhere.example:${port}`],
      [`127.0.0.1:${Number(port) + 1}`, undefined],
      ['127.0.0.1', undefined],
      [`127.0.0.1:${port}`, `https://127.0.0.1:${port}`],
      [`127.0.0.1:${port}`, `http://127.0.0.1:${Number(port) + 1}`],
      [`127.0.0.1:${port}`, `http://localhost:${port}`],
      [`127.0.0.1:${port}`, 'http://elsewhere.example'],
      [`127.0.0.1:${port}`, 'null'],
      [`lab.example.evil:${port}`, `http://lab.example.evil:${port}`],
    ];
    for (const [host, origin] of refused) {
      const headers = { Host: host, ...(origin ? { Origin: origin } : {}) };
      const opened = await connect(server.url, 'tutor', headers);
      assert.match(opened.refused || 'opened', /403/, `${host} ${origin}`);
      if (!origin) assert.equal((await get(server.url, { Host: host })).status, 403, host);
    }
    assert.deepEqual(support.childrenOf(server.pid), []);
    // Its own names: the address, localhost on a loopback address, and
    // --allow-host's name in any case.
    for (const host of [`127.0.0.1:${port}`, `localhost:${port}`, `lab.example:${port}`, `LAB.EXAMPLE:${port}`]) {
      assert.equal((await get(server.url, { Host: host })).status, 200, host);
      const opened = await connect(server.url, 'tutor', { Host: host, Origin: `http://${host}` });
      assert.ok(opened.socket, `${host}: ${opened.refused}`);
      await support.eventually('the first page', () => opened.output.includes('алгоpитма'));
      opened.socket.close();
      await support.eventually('the tutor to end', () => liveChildren(server.pid).length === 0);
    }
  });

  await t.test('a binary frame types nothing; a closed page\'s tutor ends by SIGHUP at once', async () => {
    const opened = await connect(server.url, 'tutor');
    await support.eventually('the first page', () => opened.output.includes('алгоpитма'));
    const [tutor] = liveChildren(server.pid);
    // Esc on the first page would end the lesson, were it typed.
    opened.socket.send(Buffer.from('\x1b'), { binary: true });
    await new Promise((resolve) => setTimeout(resolve, 500));
    assert.equal(opened.closed, null);
    assert.ok(isAlive(tutor.pid));
    // The tutor ends on SIGHUP well before the SIGKILL that follows 5 s later.
    const closedAt = Date.now();
    opened.socket.close();
    await support.eventually('the tutor to end', () => !isAlive(tutor.pid));
    assert.ok(Date.now() - closedAt < 2000, `the tutor took ${Date.now() - closedAt} ms to end`);
  });

  await t.test('101 pages opened and closed one after another each start a tutor', async () => {
    for (let i = 0; i < 101; ++i) {
      const opened = await connect(server.url, 'tutor');
      assert.ok(opened.socket, `page ${i}: ${opened.refused}`);
      await support.eventually(`page ${i}'s first page`, () => opened.output.includes('алгоpитма') || opened.closed);
      assert.equal(opened.closed, null, `page ${i}: ${JSON.stringify(opened.closed)} ${opened.output}`);
      opened.socket.close();
      await support.eventually(`page ${i}'s tutor to end`, () => liveChildren(server.pid).length === 0);
    }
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

// What the server may hold beyond its idle memory while one client floods it
// or never reads: a connection's buffers are bounded well under 2 MB; the
// rest is room for the collector's timing.
const kFloodGrowth = 32 * 1024 * 1024;
const kIdleMargin = 16 * 1024 * 1024;

// The server's largest resident memory while `during` runs.
async function peakDuring(pid, during) {
  let peak = support.residentBytes(pid);
  const timer = setInterval(() => { peak = Math.max(peak, support.residentBytes(pid)); }, 20);
  try {
    await during();
  } finally {
    clearInterval(timer);
  }
  return Math.max(peak, support.residentBytes(pid));
}

test('a client that floods its tutor or never reads holds a bounded share of memory', async (t) => {
  const scratch = support.temporaryDirectory('flood');
  const server = await support.startServe(places, path.join(scratch, 'lab'));
  t.after(async () => {
    await server.stop();
    fs.rmSync(scratch, { recursive: true, force: true });
  });
  const said = server.errors().length;
  assert.equal((await get(server.url)).status, 200);
  await new Promise((resolve) => setTimeout(resolve, 500));
  const idle = support.residentBytes(server.pid);
  const mb = (bytes) => `${(bytes / 1048576).toFixed(1)} MB`;

  await t.test('200 MB sent without reading', async () => {
    const socket = await raw.openUnread(server.url);
    let sent = 0;
    const peak = await peakDuring(server.pid, async () => {
      sent = await raw.flood(socket, raw.textFrame(Buffer.alloc(16 * 1024, 'x')), 200 * 1024 * 1024, 8000);
    });
    t.diagnostic(`sent ${mb(sent)}; the server: idle ${mb(idle)}, at most ${mb(peak)}`);
    assert.ok(peak - idle < kFloodGrowth, `the server grew from ${mb(idle)} to ${mb(peak)}`);
    socket.destroy();
  });

  await t.test('keys whose screens are never read', async () => {
    // Past the first two pages, the arrows move the language menu's bar,
    // and every move redraws it: the tutor prints about 7 MB a second.
    const socket = await raw.openUnread(server.url);
    await raw.readUntil(socket, 'алгоpитма');
    socket.write(raw.textFrame(Buffer.from('\r')));
    await raw.readUntil(socket, 'Вы можете');
    socket.write(raw.textFrame(Buffer.from('\r')));
    await raw.readUntil(socket, 'English');
    let cut = false;
    socket.on('close', () => { cut = true; });
    t.after(() => socket.destroy());
    const peak = await peakDuring(server.pid, async () => {
      await raw.flood(socket, raw.textFrame(Buffer.from('\x1b[B\x1b[A'.repeat(1000))), 200 * 1024 * 1024, 8000);
    });
    t.diagnostic(`the server: idle ${mb(idle)}, at most ${mb(peak)}`);
    assert.ok(peak - idle < kFloodGrowth, `the server grew from ${mb(idle)} to ${mb(peak)}`);
    // Its tutor was held back, not its connection cut: read again, and the
    // screens come.
    await new Promise((resolve) => setTimeout(resolve, 500));
    assert.equal(cut, false, 'the server cut the connection');
    await raw.readUntil(socket, 'English');
    socket.destroy();
  });

  await t.test('once the clients are gone, the server is near idle and serves a page', async () => {
    // A page that leaves in the middle of a flood is noticed within a
    // second or two, though megabytes of its keys still wait unread, and its
    // tutor is hung up at once: it is not left to type them all.
    await support.eventually('the tutors to end', () => liveChildren(server.pid).length === 0, 5000);
    const after = await support.eventually('the memory to settle', () => {
      const now = support.residentBytes(server.pid);
      return now - idle < kIdleMargin && now;
    }, 15000);
    t.diagnostic(`the server: idle ${mb(idle)}, after ${mb(after)}`);
    const opened = await connect(server.url, 'tutor');
    await support.eventually('the first page', () => opened.output.includes('алгоpитма'));
    opened.socket.close();
    assert.equal(server.errors().slice(said), '');
  });
});

test('one address gets at most --per-address tutors, and is told so', async (t) => {
  const scratch = support.temporaryDirectory('shares');
  const server = await support.startServe(places, path.join(scratch, 'lab'));
  t.after(async () => {
    await server.stop();
    fs.rmSync(scratch, { recursive: true, force: true });
  });
  assert.match(server.printed(), /at most 100 tutors, 4 from one address/);
  const pages = [];
  for (let i = 0; i < 4; ++i) pages.push(await connect(server.url, 'tutor'));
  for (const page of pages) await support.eventually('the first page', () => page.output.includes('алгоpитма'));
  const fifth = await connect(server.url, 'tutor');
  const closed = await support.eventually('the fifth to be closed', () => fifth.closed);
  assert.deepEqual(closed, { code: 1013, reason: 'Your address already runs 4 tutors' });
  assert.match(fifth.output, /Your address already runs 4 tutors: try again later/);
  assert.equal(liveChildren(server.pid).length, 4);
  // Another address is not held back, and a closed page gives its place back.
  const other = await connect(server.url, 'tutor', {}, '127.0.0.2');
  await support.eventually('the other address\'s first page', () => other.output.includes('алгоpитма'));
  pages[0].socket.close();
  await support.eventually('its tutor to end', () => liveChildren(server.pid).length === 4);
  const again = await connect(server.url, 'tutor');
  await support.eventually('the first page again', () => again.output.includes('алгоpитма'));
  for (const page of [...pages.slice(1), other, again]) page.socket.close();
  assert.equal(pages.every((page) => page.closed === null || page === pages[0]), true);
});

// A connection that sends part of a request and then nothing; it reads what
// the server says, so that it sees the server close it.
function halfOpen(url, localAddress) {
  const { hostname, port } = new URL(url);
  return new Promise((resolve) => {
    const socket = net.connect({ host: hostname, port: Number(port), localAddress });
    socket.on('error', () => {});
    socket.resume();
    socket.on('connect', () => {
      socket.write('GET / HTTP/1.1\r\nHost: ');
      resolve(socket);
    });
    socket.on('close', () => resolve(socket));
  });
}

test('2,000 half-open connections leave a real page working', async (t) => {
  const scratch = support.temporaryDirectory('half-open');
  // 1,024 descriptors, as many machines give; 2,000 connections would take
  // them all.
  const server = await support.startServe(places, path.join(scratch, 'lab'), [],
    { command: ['prlimit', '--nofile=1024:1024', '--'] });
  const held = [];
  t.after(async () => {
    for (const socket of held) socket.destroy();
    await server.stop();
    fs.rmSync(scratch, { recursive: true, force: true });
  });
  const told = server.printed().match(/open descriptors: (\d+) \(hard limit (\d+)\); at most (\d+) connections, (\d+) from one address/);
  assert.ok(told, server.printed());
  const [soft, hard, cap, perAddress] = told.slice(1).map(Number);
  assert.deepEqual([soft, hard], [1024, 1024]);
  assert.ok(cap < soft / 2, `${cap} connections`);
  // From eight addresses, 250 each.
  for (let i = 0; i < 2000; ++i) held.push(await halfOpen(server.url, `127.0.0.${2 + (i % 8)}`));
  const page = await get(server.url);
  assert.equal(page.status, 200);
  const opened = await connect(server.url, 'tutor');
  assert.ok(opened.socket, opened.refused);
  await support.eventually('the first page', () => opened.output.includes('алгоpитма'));
  opened.socket.send('\x1b');
  const closed = await support.eventually('the lesson to end', () => opened.closed);
  assert.equal(closed.code, 1000);
  // Beyond an address's share the server closes them at once; the rest
  // when their headers are late.
  const open = () => held.filter((socket) => !socket.destroyed && socket.readyState === 'open').length;
  assert.ok(open() <= 8 * perAddress, `${open()} still open`);
  await support.eventually('the half-open connections to be closed', () => open() === 0, 10000);
});

test('started as root, the server needs --user, and its tutors are that user\'s', async (t) => {
  if (!support.asRoot()) {
    t.skip('the tests do not run as root: only root can start the server as another account');
    return;
  }
  const scratch = support.temporaryDirectory('root');
  fs.chmodSync(scratch, 0o755);
  const lab = path.join(scratch, 'lab');
  t.after(() => fs.rmSync(scratch, { recursive: true, force: true }));
  const refused = spawnSync(path.join(places.source, 'scripts', 'serve'),
    ['--port', '0', '--lab', lab, '--program', places.program], { encoding: 'utf8', timeout: 60000 });
  assert.equal(refused.status, 2);
  assert.match(refused.stderr, /started as root, every tutor would run as root: .*--user NAME/);
  assert.equal(fs.existsSync(lab), false);
  // The server itself refuses too, whoever starts it.
  const direct = spawnSync('node', [path.join(places.source, 'web', 'server.js'), '--port', '0',
    '--lab', scratch, '--program', places.program], { encoding: 'utf8', timeout: 20000 });
  assert.equal(direct.status, 2);
  assert.match(direct.stderr, /--user NAME/);

  const server = await support.startServe(places, lab, ['--user', support.kTestUser]);
  t.after(() => server.stop());
  const { uid, gid } = support.accountIds(support.kTestUser);
  const idsOf = (pid) => fs.readFileSync(`/proc/${pid}/status`, 'utf8').match(/^Uid:\s+(\d+)\s+(\d+)\s+(\d+)\s+(\d+)$/m).slice(1).map(Number);
  assert.deepEqual(idsOf(server.pid), [uid, uid, uid, uid]);
  assert.match(server.printed(), new RegExp(`the tutors run as ${support.kTestUser} \\(--user\\)`));
  const opened = await connect(server.url, 'tutor');
  await support.eventually('the first page', () => opened.output.includes('алгоpитма'));
  const [tutor] = liveChildren(server.pid);
  assert.deepEqual(idsOf(tutor.pid), [uid, uid, uid, uid]);
  assert.match(fs.readFileSync(`/proc/${tutor.pid}/status`, 'utf8'), new RegExp(`^Gid:\\s+${gid}\\s+${gid}\\s`, 'm'));
  assert.equal(fs.statSync(path.join(lab, 'lab.txt')).uid, uid);
  opened.socket.close();
});
