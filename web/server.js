// The tutor in a browser: a page with an 80x25 terminal (xterm.js), and for
// each page that connects, one cltutor process on a pseudo-terminal of its
// own (node-pty), started as `PROGRAM --home=LAB`. Nothing in a request
// chooses what runs: the program, its one argument, its directory and its
// environment are fixed when the server starts. The page's connection ends
// when the tutor ends; a connection that closes first ends its tutor with
// SIGHUP, as a closed terminal does.
//
//   node server.js --program PATH --lab DIR [--port N] [--host ADDR]
//                  [--allow-host NAME]... [--per-address N] [--user NAME]
//
// Only requests that name this server (lib/admission.js) are served; each
// client address gets at most --per-address tutors (4) and a share of the
// connections, and what is held for a connection is bounded
// (lib/session.js). Started as root, the server needs --user, and runs as
// that account once its port is bound. scripts/serve prepares the modules,
// the program and the lab directory and starts this. Port 0 takes a free
// port; the address to open is printed.
'use strict';

const fs = require('fs');
const http = require('http');
const os = require('os');
const path = require('path');
const pty = require('node-pty');
const { WebSocketServer } = require('ws');
const { parseArguments } = require('./lib/options');
const admission = require('./lib/admission');
const { joinTutor } = require('./lib/session');
const limits = require('./lib/host_limits');

const kColumns = 80;
const kRows = 25;
const kMaxTutors = 100;          // tutors at once; a page beyond that is told so
const kSocketPath = '/tutor';
const kHeadersTimeoutMs = 5000;  // a request's headers arrive within this
const kRequestTimeoutMs = 10000; // and the whole request within this
const kIdleTimeoutMs = 15000;    // an HTTP connection that does nothing is closed
const kKeepAliveMs = 5000;

// The headers of every page response: nothing but the page's own origin
// gives it scripts, styles or a connection, and no site may frame it.
// xterm.js writes its colours and cell sizes as style elements of the page,
// so styles may be inline; scripts may not.
const kPageHeaders = {
  'Content-Security-Policy': "default-src 'none'; script-src 'self'; style-src 'self' 'unsafe-inline'; " +
    "connect-src 'self'; img-src 'self'; font-src 'self'; base-uri 'none'; form-action 'none'; frame-ancestors 'none'",
  'X-Frame-Options': 'DENY',
  'X-Content-Type-Options': 'nosniff',
  'Referrer-Policy': 'no-referrer',
};

// The only files served, each by its one name; everything else is 404.
const here = __dirname;
const xterm = path.join(here, 'node_modules', '@xterm', 'xterm');
const kStatic = new Map([
  ['/', { file: path.join(here, 'public', 'index.html'), type: 'text/html; charset=utf-8' }],
  ['/client.js', { file: path.join(here, 'public', 'client.js'), type: 'text/javascript; charset=utf-8' }],
  ['/page.css', { file: path.join(here, 'public', 'page.css'), type: 'text/css; charset=utf-8' }],
  ['/xterm.js', { file: path.join(xterm, 'lib', 'xterm.js'), type: 'text/javascript; charset=utf-8' }],
  ['/xterm.css', { file: path.join(xterm, 'css', 'xterm.css'), type: 'text/css; charset=utf-8' }],
]);

function pathOf(request) {
  try {
    return new URL(request.url, 'http://server').pathname;
  } catch {
    return '';
  }
}

function answer(response, status, text, extra = {}) {
  response.writeHead(status, { ...kPageHeaders, 'Content-Type': 'text/plain; charset=utf-8', ...extra }).end(text);
}

function serveFile(request, response, hosts) {
  if (!admission.hostAllowed(request, hosts)) {
    answer(response, 403, 'this server does not answer to that name\n', { Connection: 'close' });
    return;
  }
  if (request.method !== 'GET' && request.method !== 'HEAD') {
    answer(response, 405, '', { Allow: 'GET, HEAD' });
    return;
  }
  const entry = kStatic.get(pathOf(request));
  if (!entry) {
    answer(response, 404, 'not found\n');
    return;
  }
  fs.readFile(entry.file, (error, body) => {
    if (error) {
      answer(response, 500, 'cannot read the page\n');
      return;
    }
    response.writeHead(200, {
      ...kPageHeaders,
      'Content-Type': entry.type,
      'Content-Length': body.length,
      'Cache-Control': 'no-cache',
    });
    response.end(request.method === 'HEAD' ? undefined : body);
  });
}

function startServer(options) {
  const account = limits.chosenAccount(options);
  const tutors = new Set();
  const tutorsOf = admission.addressCounter(options.perAddress);
  const perAddressConnections = Math.max(32, 8 * options.perAddress);
  const connectionsOf = admission.addressCounter(perAddressConnections);
  let hosts = new Set();
  // The tutor's environment: a terminal of the xterm family, a UTF-8 locale.
  const environment = {
    TERM: 'xterm-256color',
    LANG: 'C.UTF-8',
    PATH: '/usr/bin:/bin',
    HOME: process.env.HOME || options.lab,
  };

  // A page beyond a limit is told why, and its connection closed.
  function refuse(socket, why) {
    socket.send(`\r\n${why}: try again later.\r\n`);
    socket.close(1013, why);
  }

  function startTutor(socket, address) {
    if (tutors.size >= kMaxTutors) {
      refuse(socket, `This server already runs ${kMaxTutors} tutors`);
      return;
    }
    if (!tutorsOf.take(address)) {
      refuse(socket, `Your address already runs ${options.perAddress} tutors`);
      return;
    }
    let tutor;
    try {
      tutor = pty.spawn(options.program, [`--home=${options.lab}`], {
        name: environment.TERM,
        cols: kColumns,
        rows: kRows,
        cwd: options.lab,
        env: environment,
      });
    } catch (error) {
      tutorsOf.give(address);
      console.error(`cltutor web server: cannot start ${options.program}: ${error.message}`);
      socket.close(1011, 'the tutor could not be started');
      return;
    }
    tutors.add(tutor);
    joinTutor(socket, tutor, () => {
      tutors.delete(tutor);
      tutorsOf.give(address);
    });
  }

  const server = http.createServer({
    headersTimeout: kHeadersTimeoutMs,
    requestTimeout: kRequestTimeoutMs,
    keepAliveTimeout: kKeepAliveMs,
    connectionsCheckingInterval: 1000,
  }, (request, response) => serveFile(request, response, hosts));
  server.setTimeout(kIdleTimeoutMs, (socket) => socket.destroy());
  const { soft, hard } = limits.descriptorLimits();
  server.maxConnections = limits.connectionCap(soft, kMaxTutors);
  server.on('connection', (socket) => {
    const address = admission.clientAddress(socket);
    if (!connectionsOf.take(address)) {
      socket.destroy();
      return;
    }
    socket.once('close', () => connectionsOf.give(address));
  });

  const sockets = new WebSocketServer({ noServer: true, maxPayload: 64 * 1024 });
  server.on('upgrade', (request, stream, head) => {
    stream.on('error', () => stream.destroy());
    if (pathOf(request) !== kSocketPath || !admission.hostAllowed(request, hosts) || !admission.originAllowed(request)) {
      stream.end('HTTP/1.1 403 Forbidden\r\nConnection: close\r\nContent-Length: 0\r\n\r\n');
      return;
    }
    const address = admission.clientAddress(stream);
    sockets.handleUpgrade(request, stream, head, (socket) => startTutor(socket, address));
  });

  function stop() {
    for (const tutor of tutors) tutor.kill('SIGHUP');
    server.close();
    sockets.close();
    setTimeout(() => process.exit(0), 500).unref();
  }
  process.on('SIGINT', stop);
  process.on('SIGTERM', stop);
  process.on('SIGHUP', stop);

  // Before it listens, an error stops the server; afterwards (a connection
  // that could not be accepted) it is said, at most once a second.
  let listening = false;
  let lastSaid = 0;
  server.on('error', (error) => {
    if (!listening) {
      console.error(`cltutor web server: ${error.message}`);
      process.exit(1);
    }
    if (Date.now() - lastSaid < 1000) return;
    lastSaid = Date.now();
    console.error(`cltutor web server: ${error.message}`);
  });
  server.listen(options.port, options.host, () => {
    listening = true;
    const { address, port } = server.address();
    hosts = admission.ownHosts(options, port);
    if (account) {
      limits.becomeAccount(account);
      environment.HOME = account.home || options.lab;
    }
    try {
      fs.accessSync(options.lab, fs.constants.W_OK | fs.constants.X_OK);
    } catch {
      console.error(`cltutor web server: the lab directory ${options.lab} is not writable by ${os.userInfo().username}`);
      process.exit(1);
    }
    // On every address: the students open this machine's name.
    const everywhere = address === '0.0.0.0' || address === '::';
    const name = everywhere ? os.hostname() : address;
    const shown = name.includes(':') ? `[${name}]` : name;
    console.log(`cltutor in the browser: open http://${shown}:${port}/` +
      (everywhere ? ' (the server listens on every address of this machine)' : ''));
    console.log(`lab directory ${options.lab}; the tutors run as ${os.userInfo().username}` +
      (account ? ' (--user)' : '') + '; Ctrl-C stops the server and every tutor');
    console.log(`open descriptors: ${soft} (hard limit ${hard}); at most ${server.maxConnections} connections, ` +
      `${perAddressConnections} from one address; at most ${kMaxTutors} tutors, ${options.perAddress} from one address`);
  });
}

try {
  startServer(parseArguments(process.argv.slice(2)));
} catch (error) {
  console.error(`cltutor web server: ${error.message}`);
  process.exit(2);
}
