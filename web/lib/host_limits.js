// What the server takes from the machine: open descriptors, and the account
// it runs as.
'use strict';

const { execFileSync } = require('child_process');
const fs = require('fs');

// The soft and hard limits of open descriptors. Node raises the soft limit
// to the hard one as it starts; /proc tells what it got.
function descriptorLimits() {
  try {
    const line = fs.readFileSync('/proc/self/limits', 'utf8').split('\n').find((row) => row.startsWith('Max open files'));
    const [soft, hard] = line.slice('Max open files'.length).trim().split(/\s+/);
    return { soft: Number(soft) || 1024, hard: hard === 'unlimited' ? Infinity : Number(hard) || 1024 };
  } catch {
    return { soft: 1024, hard: 1024 };
  }
}

// Open connections at most: half the descriptors, less two for each tutor
// (its terminal and what its start takes), so that the server always has
// descriptors for its files and its tutors.
function connectionCap(soft, tutors) {
  return Math.max(16, Math.min(20000, Math.floor(soft / 2) - 2 * tutors));
}

// The account NAME's user and group ids, from the system's user database.
function accountOf(name) {
  let entry;
  try {
    entry = execFileSync('getent', ['passwd', name], { encoding: 'utf8' }).trim();
  } catch {
    throw new Error(`--user ${name}: there is no such account`);
  }
  const [, , uid, gid, , home] = entry.split(':');
  return { name, uid: Number(uid), gid: Number(gid), home };
}

// The account the server and its tutors run as: started as root, the one
// --user names (never root itself); otherwise the server's own, which --user
// may only repeat. Null when the server stays as it was started.
function chosenAccount(options) {
  const root = process.getuid() === 0;
  if (!options.user) {
    if (root) throw new Error('started as root, every tutor would run as root: name the lab\'s ordinary account with --user NAME');
    return null;
  }
  const account = accountOf(options.user);
  if (account.uid === 0) throw new Error(`--user ${options.user} is root: name an ordinary account`);
  if (!root && process.getuid() !== account.uid)
    throw new Error(`--user ${options.user}: only root can change to another account`);
  return root ? account : null;
}

// Becomes `account`, its groups too; called once the port is bound, before
// any tutor starts.
function becomeAccount(account) {
  process.initgroups(account.name, account.gid);
  process.setgid(account.gid);
  process.setuid(account.uid);
}

module.exports = { descriptorLimits, connectionCap, chosenAccount, becomeAccount };
