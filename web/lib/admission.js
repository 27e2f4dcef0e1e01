// Who may use the server. A request is served only when its Host header
// names this server: the address it listens on, a name given with --host or
// --allow-host, this machine's names and addresses when it listens on all of
// them, and localhost when it listens on a loopback address. A page that
// opens a tutor must come from that very origin: scheme, name and port. A
// page of another site whose name an attacker has pointed at this machine
// (DNS rebinding) names its own site in both headers, and is refused.
// Tutors and connections are also counted per client address, so that one
// client cannot take every place.
'use strict';

const net = require('net');
const os = require('os');

const kEverywhere = new Set(['0.0.0.0', '::']);

function isLoopback(address) {
  return address === 'localhost' || address === '::1' || /^127\./.test(address);
}

// A name as it stands in a Host header: lower case, IPv6 in brackets.
function hostForm(name) {
  const lower = name.toLowerCase();
  return net.isIPv6(lower) ? `[${lower}]` : lower;
}

// The Host header values this server answers to on `port`.
function ownHosts(options, port) {
  const names = new Set([options.host, ...options.allowHosts]);
  if (kEverywhere.has(options.host)) {
    names.add(os.hostname());
    for (const addresses of Object.values(os.networkInterfaces()))
      for (const { address } of addresses || []) names.add(address);
  }
  if ([...names].some(isLoopback)) names.add('localhost');
  for (const name of kEverywhere) names.delete(name);
  const hosts = new Set();
  for (const name of names) {
    hosts.add(`${hostForm(name)}:${port}`);
    if (port === 80) hosts.add(hostForm(name));
  }
  return hosts;
}

function hostAllowed(request, hosts) {
  const host = request.headers.host;
  return typeof host === 'string' && hosts.has(host.toLowerCase());
}

// A browser always names the page's origin on a socket; a client that is no
// browser may leave it out, and is judged by its Host alone.
function originAllowed(request) {
  const origin = request.headers.origin;
  if (origin === undefined) return true;
  return typeof origin === 'string' && origin.toLowerCase() === `http://${String(request.headers.host).toLowerCase()}`;
}

// The client address of a request, IPv4 clients of an IPv6 socket as IPv4.
function clientAddress(socket) {
  const address = socket.remoteAddress || '';
  return address.startsWith('::ffff:') ? address.slice(7) : address;
}

// How many places each client address holds, up to `limit` each.
function addressCounter(limit) {
  const held = new Map();
  return {
    take(address) {
      const count = held.get(address) || 0;
      if (count >= limit) return false;
      held.set(address, count + 1);
      return true;
    },
    give(address) {
      const count = held.get(address) || 0;
      if (count <= 1) held.delete(address);
      else held.set(address, count - 1);
    },
  };
}

module.exports = { ownHosts, hostAllowed, originAllowed, clientAddress, addressCounter };
