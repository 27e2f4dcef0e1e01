// A WebSocket client written on a bare TCP socket, so that a test controls
// what it reads: after the handshake it reads nothing at all, unless told to
// read until a text has come, and its frames go out as fast as its own
// socket takes them.
'use strict';

const crypto = require('crypto');
const net = require('net');

// Opens `/tutor` on `url`'s server; resolves with the socket once the server
// has answered 101, and reads nothing after that.
function openUnread(url, headers = {}) {
  const { hostname, port } = new URL(url);
  return new Promise((resolve, reject) => {
    const socket = net.connect(Number(port), hostname);
    const key = crypto.randomBytes(16).toString('base64');
    const lines = [`GET /tutor HTTP/1.1`, `Host: ${hostname}:${port}`, 'Upgrade: websocket', 'Connection: Upgrade',
      `Sec-WebSocket-Key: ${key}`, 'Sec-WebSocket-Version: 13',
      ...Object.entries(headers).map(([name, value]) => `${name}: ${value}`)];
    socket.on('error', reject);
    let answer = '';
    socket.on('data', function onData(chunk) {
      answer += chunk.toString('latin1');
      if (!answer.includes('\r\n\r\n')) return;
      socket.off('data', onData);
      socket.pause();
      socket.received = Buffer.from(answer.slice(answer.indexOf('\r\n\r\n') + 4), 'latin1');
      if (!answer.startsWith('HTTP/1.1 101')) reject(new Error(`the server answered ${answer.split('\r\n')[0]}`));
      else resolve(socket);
    });
    socket.write(`${lines.join('\r\n')}\r\n\r\n`);
  });
}

// Reads what the server sends until `text` (UTF-8) is among it, then reads
// nothing again.
function readUntil(socket, text, limitMs = 20000) {
  const wanted = Buffer.from(text);
  return new Promise((resolve, reject) => {
    const timer = setTimeout(() => reject(new Error(`"${text}" did not come`)), limitMs);
    function onData(chunk) {
      // What could hold the start of `text` is kept, nothing before it.
      if (chunk) socket.received = Buffer.concat([socket.received.subarray(-wanted.length), chunk]);
      if (!socket.received.includes(wanted)) return;
      clearTimeout(timer);
      socket.off('data', onData);
      socket.pause();
      socket.received = Buffer.alloc(0);
      resolve();
    }
    socket.on('data', onData);
    socket.resume();
    onData(null);
  });
}

// A text frame of `payload` as a client sends it: masked, here with a zero
// mask, which leaves the payload as it is.
function textFrame(payload) {
  const length = payload.length;
  let header;
  if (length < 126) header = Buffer.from([0x81, 0x80 | length]);
  else if (length < 65536) {
    header = Buffer.alloc(4);
    header.writeUInt8(0x81, 0);
    header.writeUInt8(0x80 | 126, 1);
    header.writeUInt16BE(length, 2);
  } else {
    header = Buffer.alloc(10);
    header.writeUInt8(0x81, 0);
    header.writeUInt8(0x80 | 127, 1);
    header.writeBigUInt64BE(BigInt(length), 2);
  }
  return Buffer.concat([header, Buffer.alloc(4), payload]);
}

// Sends `frame` again and again, as fast as the socket takes it, until
// `total` bytes are sent or `limitMs` has passed; resolves with the bytes sent.
function flood(socket, frame, total, limitMs) {
  const until = Date.now() + limitMs;
  let sent = 0;
  return new Promise((resolve) => {
    socket.on('error', () => resolve(sent));
    socket.on('close', () => resolve(sent));
    (function more() {
      while (sent < total && Date.now() < until) {
        sent += frame.length;
        if (!socket.write(frame)) {
          socket.once('drain', more);
          // A server that stops reading leaves the drain for ever.
          setTimeout(() => resolve(sent), Math.max(0, until - Date.now())).unref();
          return;
        }
      }
      resolve(sent);
    })();
  });
}

module.exports = { openUnread, readUntil, textFrame, flood };
