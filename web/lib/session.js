// One page's socket joined to its tutor's pseudo-terminal, with a bound on
// what is held for it either way. What the page types is written to the
// terminal only as fast as the tutor reads it: past kInputHigh bytes waiting,
// the socket is no longer read (TCP then holds the client back) until the
// tutor has taken all but kInputLow. What the tutor prints is sent while the
// socket holds less than kOutputHigh unsent bytes; past that the terminal is
// no longer read (the tutor then waits on its writes) until the page has
// taken all but kOutputLow. A client that lets more than kUnsentLimit bytes
// pile up unread (pongs to its pings) is cut off. A socket that is not read
// would not notice its client leave (what the client sent before it left is
// still read, megabytes of keys), so while it is held back, or was since the
// last ping, it is pinged every kProbeMs: a write to a client that has gone
// fails and ends it. The hold may last far less than kProbeMs: a key flood
// holds and releases it many times a second, and the pings go on.
// Binary frames type nothing.
'use strict';

const fs = require('fs');

const kInputHigh = 64 * 1024;
const kInputLow = 16 * 1024;
const kOutputHigh = 256 * 1024;
const kOutputLow = 64 * 1024;
const kUnsentLimit = 1024 * 1024;
const kRetryMs = 10;             // a full terminal is tried again after this
const kProbeMs = 1000;
const kHangupGraceMs = 5000;     // after SIGHUP, the time a tutor gets before SIGKILL

// Writes to the terminal's descriptor, one write at a time, keeping what
// does not fit yet. `onLow` is called when what waits falls to kInputLow.
function terminalWriter(fd, onLow) {
  const queue = [];
  let waiting = 0;
  let writing = false;
  let closed = false;
  let retry = null;

  function pump() {
    retry = null;
    if (writing || closed || queue.length === 0) return;
    const chunk = queue[0];
    writing = true;
    fs.write(fd, chunk.buffer, chunk.offset, chunk.buffer.length - chunk.offset, null, (error, written) => {
      writing = false;
      if (closed) return;
      if (error) {
        // A full terminal takes the rest later; any other error means the
        // tutor is gone, and its keys with it.
        if (error.code === 'EAGAIN') retry = setTimeout(pump, kRetryMs);
        else close();
        return;
      }
      chunk.offset += written;
      waiting -= written;
      if (chunk.offset === chunk.buffer.length) queue.shift();
      if (waiting <= kInputLow) onLow();
      pump();
    });
  }

  function close() {
    closed = true;
    queue.length = 0;
    waiting = 0;
    if (retry) clearTimeout(retry);
  }

  return {
    // Queues `buffer`; false once the writer holds more than it should.
    write(buffer) {
      if (closed || buffer.length === 0) return true;
      queue.push({ buffer, offset: 0 });
      waiting += buffer.length;
      pump();
      return waiting <= kInputHigh;
    },
    close,
  };
}

// The start time of process `pid` (in clock ticks since boot), which tells
// it from a later process given the same number; null once it is gone.
function startOf(pid) {
  try {
    const stat = fs.readFileSync(`/proc/${pid}/stat`, 'utf8');
    const fields = stat.slice(stat.lastIndexOf(')') + 2).split(' ');
    return fields[0] === 'Z' ? null : fields[19];
  } catch {
    return null;
  }
}

// Joins `socket` to `tutor` until one of them ends; `onEnd` is called once,
// when the tutor has ended.
function joinTutor(socket, tutor, onEnd) {
  const started = startOf(tutor.pid);
  let ended = false;
  // Once the page or the tutor has ended, the tutor's process is given
  // kHangupGraceMs, then killed if the same process is still there: one at
  // work on keys typed ahead outlives its hang-up, and its terminal may even
  // be reported ended before it is.
  let killTimer = null;
  function killLater() {
    if (killTimer) return;
    killTimer = setTimeout(() => {
      if (started !== null && startOf(tutor.pid) === started) tutor.kill('SIGKILL');
    }, kHangupGraceMs);
    killTimer.unref();
  }
  let outputPaused = false;
  // A pty error other than the tutor's end is this tutor's alone.
  tutor.on('error', () => {});
  // The terminal's descriptor closes with it: nothing more is written there.
  tutor.on('close', () => writer.close());
  socket.on('error', () => socket.terminate());

  let held = false;
  let heldSincePing = false;
  let probe = null;
  function ping() {
    if (!held && !heldSincePing) {
      clearInterval(probe);
      probe = null;
      return;
    }
    heldSincePing = held;
    if (socket.readyState === socket.OPEN) socket.ping();
  }
  function holdInput() {
    socket.pause();
    held = true;
    heldSincePing = true;
    if (!probe) probe = setInterval(ping, kProbeMs);
  }
  function releaseInput() {
    held = false;
    if (socket.isPaused) socket.resume();
  }
  const writer = terminalWriter(tutor.fd, () => {
    if (held) releaseInput();
  });

  function tooMuchUnsent() {
    if (socket.bufferedAmount <= kUnsentLimit) return false;
    socket.terminate();
    return true;
  }

  function afterSend() {
    if (outputPaused && !ended && socket.bufferedAmount <= kOutputLow) {
      outputPaused = false;
      tutor.resume();
    }
  }

  tutor.onData((data) => {
    if (socket.readyState !== socket.OPEN) return;
    socket.send(data, afterSend);
    if (tooMuchUnsent()) return;
    if (!outputPaused && socket.bufferedAmount > kOutputHigh) {
      outputPaused = true;
      tutor.pause();
    }
  });
  tutor.onExit(({ exitCode, signal }) => {
    ended = true;
    writer.close();
    onEnd();
    // The closing handshake needs the page's answer read.
    releaseInput();
    killLater();
    if (socket.readyState === socket.OPEN)
      socket.close(1000, signal ? `the tutor ended by signal ${signal}` : `the tutor ended with status ${exitCode}`);
  });

  // What the page sends as text is typed on the tutor's terminal, nothing else.
  socket.on('message', (data, isBinary) => {
    if (ended || isBinary) return;
    if (!writer.write(Buffer.isBuffer(data) ? data : Buffer.from(data)) && !held) holdInput();
  });
  socket.on('ping', tooMuchUnsent);
  socket.on('close', () => {
    clearInterval(probe);
    writer.close();
    if (ended) return;
    if (outputPaused) tutor.resume();
    tutor.kill('SIGHUP');
    killLater();
  });
}

module.exports = { joinTutor };
