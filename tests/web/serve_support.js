// What the web tests share: the modules of web/ (or a skip when they are
// missing), scripts/serve started on a free port of 127.0.0.1 in a lab
// directory of the test's own, the journal's rows, and waiting with a limit.
'use strict';

const fs = require('fs');
const os = require('os');
const path = require('path');
const { execFileSync, spawn } = require('child_process');
const { createRequire } = require('module');

const kSkipped = 77;

function skip(why) {
  console.log(`skipped: ${why}`);
  process.exit(kSkipped);
}

// The command line of a web test: SOURCE_DIR BINARY_DIR.
function testPlaces() {
  const [source, binary] = process.argv.slice(2);
  if (!source || !binary) {
    console.error('usage: node TEST.js SOURCE_DIR BINARY_DIR');
    process.exit(2);
  }
  const web = path.join(source, 'web');
  if (!fs.existsSync(path.join(web, 'node_modules', '.cltutor-installed')))
    skip('the node modules of web/ are not installed (scripts/serve --prepare installs them; it needs npm)');
  return { source, binary, program: path.join(binary, 'cltutor'), webRequire: createRequire(path.join(web, 'package.json')) };
}

function temporaryDirectory(name) {
  return fs.mkdtempSync(path.join(os.tmpdir(), `cltutor-${name}-`));
}

// Run as root, the server needs an ordinary account for its tutors: the
// tests give it `nobody`, and the lab's directory is opened to it.
const kTestUser = 'nobody';
function asRoot() {
  return process.getuid?.() === 0;
}

// The user and group ids of the account `name`.
function accountIds(name) {
  const entry = execFileSync('getent', ['passwd', name], { encoding: 'utf8' }).split(':');
  return { uid: Number(entry[2]), gid: Number(entry[3]) };
}

// Run as root, the server serves its pages and starts its tutors as
// kTestUser: a source tree in a directory of its owner's alone (a private
// temporary directory, say) is out of that account's reach, and the test
// cannot run there.
function reachableOrSkip(places) {
  const { uid, gid } = accountIds(kTestUser);
  const page = path.join(places.source, 'web', 'public', 'index.html');
  try {
    execFileSync('setpriv', ['--reuid', String(uid), '--regid', String(gid), '--clear-groups',
      'test', '-r', page, '-a', '-x', places.program], { stdio: 'ignore' });
  } catch {
    skip(`the source tree or the built tutor is out of the reach of the account ${kTestUser}, ` +
         'as whom the server runs its tutors when the tests run as root');
  }
}

// scripts/serve on a free port; resolves once it has printed the address
// and the limits it keeps.
// `extra` holds further options; `spawnOptions` those of the process.
function startServe(places, lab, extra = [], spawnOptions = {}) {
  const args = ['--port', '0', '--host', '127.0.0.1', '--lab', lab, '--program', places.program];
  if (asRoot()) {
    reachableOrSkip(places);
    fs.chmodSync(path.dirname(lab), 0o755);
    fs.mkdirSync(lab, { recursive: true });
    const { uid, gid } = accountIds(kTestUser);
    fs.chownSync(lab, uid, gid);
    if (!extra.includes('--user')) args.push('--user', kTestUser);
  }
  args.push(...extra);
  const command = spawnOptions.command || [];
  const server = spawn(command[0] || path.join(places.source, 'scripts', 'serve'),
    [...command.slice(1), ...(command.length ? [path.join(places.source, 'scripts', 'serve')] : []), ...args],
    { stdio: ['ignore', 'pipe', 'pipe'] });
  // The server and its tutors end with the test, however it ends.
  const end = () => server.kill('SIGTERM');
  process.once('exit', end);
  for (const signal of ['SIGINT', 'SIGTERM', 'SIGHUP']) process.once(signal, () => { end(); process.exit(128); });
  let printed = '';
  let errors = '';
  server.stderr.on('data', (chunk) => { errors += chunk; });
  return new Promise((resolve, reject) => {
    const timer = setTimeout(() => reject(new Error(`scripts/serve printed no address:\n${printed}${errors}`)), 120000);
    server.stdout.on('data', (chunk) => {
      printed += chunk;
      const found = printed.match(/open (http:\/\/127\.0\.0\.1:\d+\/)/);
      if (!found || !/open descriptors: .*\n/.test(printed)) return;
      clearTimeout(timer);
      resolve({
        url: found[1],
        printed: () => printed,
        errors: () => errors,
        pid: server.pid,
        stop: () => new Promise((done) => {
          if (server.exitCode !== null || server.signalCode !== null) return done();
          server.once('exit', done);
          server.kill('SIGTERM');
        }),
      });
    });
    server.once('exit', (code) => {
      clearTimeout(timer);
      reject(new Error(`scripts/serve ended with status ${code}:\n${printed}${errors}`));
    });
  });
}

// The journal's rows (CP866 on disk; the tests' names are ASCII).
function journalRows(lab) {
  const text = fs.readFileSync(path.join(lab, 'lab.txt')).toString('latin1');
  return text.split('\r\n').filter((row) => row !== '');
}

// A row as the journal writes it: the name in 11 columns, then the points.
function journalRow(name, points) {
  return name.padEnd(11, ' ') + String(points);
}

async function eventually(what, check, limitMs = 20000) {
  const until = Date.now() + limitMs;
  for (;;) {
    const value = await check();
    if (value) return value;
    if (Date.now() > until) throw new Error(`timed out waiting for ${what}`);
    await new Promise((resolve) => setTimeout(resolve, 50));
  }
}

// The processes whose parent is `pid`, each with its command line and directory.
function childrenOf(pid) {
  const children = [];
  for (const entry of fs.readdirSync('/proc')) {
    if (!/^\d+$/.test(entry)) continue;
    try {
      const stat = fs.readFileSync(`/proc/${entry}/stat`, 'utf8');
      const parent = Number(stat.slice(stat.lastIndexOf(')') + 2).split(' ')[1]);
      if (parent !== pid) continue;
      children.push({
        pid: Number(entry),
        argv: fs.readFileSync(`/proc/${entry}/cmdline`, 'utf8').split('\0').filter((a) => a !== ''),
        cwd: fs.readlinkSync(`/proc/${entry}/cwd`),
      });
    } catch {
      // gone meanwhile
    }
  }
  return children;
}

// The resident memory of process `pid`, in bytes.
function residentBytes(pid) {
  const status = fs.readFileSync(`/proc/${pid}/status`, 'utf8');
  return Number(status.match(/^VmRSS:\s+(\d+) kB/m)[1]) * 1024;
}

module.exports = { kTestUser, asRoot, accountIds, residentBytes, skip, testPlaces, temporaryDirectory, startServe, journalRows, journalRow, eventually, childrenOf };
