// The web server's command line. Every value is fixed when the server
// starts; nothing a request says changes one.
'use strict';

const path = require('path');

const kUsage = 'node server.js --program PATH --lab DIR [--port N] [--host ADDR] ' +
  '[--allow-host NAME]... [--per-address N] [--user NAME]';

function wholeNumber(name, value, lowest, highest) {
  const number = Number(value);
  if (!/^\d+$/.test(value) || number < lowest || number > highest)
    throw new Error(`${name} takes a number from ${lowest} to ${highest}, not ${value}`);
  return number;
}

function parseArguments(argv) {
  const options = {
    port: 8080, host: '127.0.0.1', program: '', lab: '', allowHosts: [], perAddress: 4, user: '',
  };
  for (let i = 0; i < argv.length; i += 2) {
    const [name, value] = [argv[i], argv[i + 1]];
    if (value === undefined) throw new Error(`${name} needs a value (${kUsage})`);
    if (name === '--port') options.port = wholeNumber(name, value, 0, 65535);
    else if (name === '--host') options.host = value;
    else if (name === '--program') options.program = path.resolve(value);
    else if (name === '--lab') options.lab = path.resolve(value);
    else if (name === '--allow-host') options.allowHosts.push(value);
    else if (name === '--per-address') options.perAddress = wholeNumber(name, value, 1, 1000);
    else if (name === '--user') options.user = value;
    else throw new Error(`unknown option ${name} (${kUsage})`);
  }
  if (!options.program) throw new Error('--program names the tutor to serve');
  if (!options.lab) throw new Error('--lab names the lab directory');
  return options;
}

module.exports = { parseArguments };
