// The tutor in a browser: a page with an 80x25 terminal (xterm.js), and for
// each page that connects, one cltutor process on a pseudo-terminal of its
// own (node-pty), started as `PROGRAM --home=LAB`. Nothing in a request
// chooses what runs: the program, its one argument, its directory and its
// environment are fixed when the server starts. The page's connection ends
// when the tutor ends; a connection that closes first ends its tutor with
// SIGHUP, as a closed terminal does.
//
//   node server.js --program PATH --lab DIR [--port N] [--host ADDR]
//
// scripts/serve prepares the modules, the program and the lab directory and
// starts this. Port 0 takes a free port; the address to open is printed.
'use strict';

const fs = require('fs');
const http = require('http');
const os = require('os');
const path = require('path');
const pty = require('node-pty');
const { WebSocketServer } = require('ws');

const kColumns = 80;
const kRows = 25;
const kMaxTutors = 100;          // tutors at once; a page beyond that is told so
const kHangupGraceMs = 5000;     // after SIGHUP, the time a tutor gets before SIGKILL
const kSocketPath = '/tutor';

function parseArguments(argv) {
  const options = { port: 8080, host: '127.0.0.1', program: '', lab: '' };
  for (let i = 0; i < argv.length; i += 2) {
    const [name, value] = [argv[i], argv[i + 1]];
    if (value === undefined) throw new Error(`${name} needs a value`);
    if (name === '--port') options.port = Number(value);
    else if (name === '--host') options.host = value;
    else if (name === '--program') options.program = path.resolve(value);
    else if (name === '--lab') options.lab = path.resolve(value);
    else throw new Error(`unknown option ${name}`);
  }
  if (!Number.isInteger(options.port) || options.port < 0 || options.port > 65535)
    throw new Error('--port takes a number from 0 to 65535');
  if (!options.program) throw new Error('--program names the tutor to serve');
  if (!options.lab) throw new Error('--lab names the lab directory');
  return options;
}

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

function serveFile(request, response) {
  const entry = kStatic.get(pathOf(request));
  if (request.method !== 'GET' && request.method !== 'HEAD') {
    response.writeHead(405, { Allow: 'GET, HEAD' }).end();
    return;
  }
  if (!entry) {
    response.writeHead(404, { 'Content-Type': 'text/plain; charset=utf-8' }).end('not found\n');
    return;
  }
  fs.readFile(entry.file, (error, body) => {
    if (error) {
      response.writeHead(500, { 'Content-Type': 'text/plain; charset=utf-8' }).end('cannot read the page\n');
      return;
    }
    response.writeHead(200, {
      'Content-Type': entry.type,
      'Content-Length': body.length,
      'Cache-Control': 'no-cache',
      'X-Content-Type-Options': 'nosniff',
    });
    response.end(request.method === 'HEAD' ? undefined : body);
  });
}

// A page of another site may not drive a tutor: a browser names the page's
// origin, which must be this server's own address.
function sameOrigin(request) {
  const origin = request.headers.origin;
  if (origin === undefined) return true;
  try {
    return new URL(origin).host === request.headers.host;
  } catch {
    return false;
  }
}

function startServer(options) {
  const tutors = new Set();
  // The tutor's environment: a terminal of the xterm family, a UTF-8 locale.
  const environment = {
    TERM: 'xterm-256color',
    LANG: 'C.UTF-8',
    PATH: '/usr/bin:/bin',
    HOME: process.env.HOME || options.lab,
  };

  function startTutor(socket) {
    if (tutors.size >= kMaxTutors) {
      socket.send(`\r\nThis server already runs ${kMaxTutors} tutors: try again later.\r\n`);
      socket.close(1013, 'too many tutors');
      return;
    }
    // A broken connection only ends its own tutor.
    socket.on('error', () => socket.terminate());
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
      console.error(`cltutor web server: cannot start ${options.program}: ${error.message}`);
      socket.close(1011, 'the tutor could not be started');
      return;
    }
    tutors.add(tutor);
    let ended = false;
    tutor.onData((data) => {
      if (socket.readyState === socket.OPEN) socket.send(data);
    });
    tutor.onExit(({ exitCode, signal }) => {
      ended = true;
      tutors.delete(tutor);
      if (socket.readyState === socket.OPEN)
        socket.close(1000, signal ? `the tutor ended by signal ${signal}` : `the tutor ended with status ${exitCode}`);
    });
    // What the page sends is typed on the tutor's terminal, nothing else.
    socket.on('message', (data, isBinary) => {
      if (!ended && !isBinary) tutor.write(data.toString('utf8'));
    });
    socket.on('close', () => {
      if (ended) return;
      tutor.kill('SIGHUP');
      setTimeout(() => {
        if (!ended) tutor.kill('SIGKILL');
      }, kHangupGraceMs).unref();
    });
  }

  const server = http.createServer(serveFile);
  const sockets = new WebSocketServer({ noServer: true, maxPayload: 64 * 1024 });
  server.on('upgrade', (request, stream, head) => {
    stream.on('error', () => stream.destroy());
    if (pathOf(request) !== kSocketPath || !sameOrigin(request)) {
      stream.end('HTTP/1.1 403 Forbidden\r\nConnection: close\r\n\r\n');
      return;
    }
    sockets.handleUpgrade(request, stream, head, startTutor);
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

  server.on('error', (error) => {
    console.error(`cltutor web server: ${error.message}`);
    process.exit(1);
  });
  server.listen(options.port, options.host, () => {
    const { address, port } = server.address();
    // On every address: the students open this machine's name.
    const everywhere = address === '0.0.0.0' || address === '::';
    const name = everywhere ? os.hostname() : address;
    const shown = name.includes(':') ? `[${name}]` : name;
    console.log(`cltutor in the browser: open http://${shown}:${port}/` +
      (everywhere ? ' (the server listens on every address of this machine)' : ''));
    console.log(`lab directory ${options.lab}; Ctrl-C stops the server and every tutor`);
  });
}

try {
  startServer(parseArguments(process.argv.slice(2)));
} catch (error) {
  console.error(`cltutor web server: ${error.message}`);
  process.exit(2);
}
