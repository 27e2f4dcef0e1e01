// The page's side: an 80x25 terminal whose keys go to the tutor over the
// socket and whose screen is what the tutor draws. The tutor of this page
// starts when the page connects and ends when the page is closed.
'use strict';

// The sixteen colours of the PC's text screen, which the tutor's screens were
// drawn for.
const kPcColours = {
  black: '#000000', blue: '#0000aa', green: '#00aa00', cyan: '#00aaaa',
  red: '#aa0000', magenta: '#aa00aa', yellow: '#aa5500', white: '#aaaaaa',
  brightBlack: '#555555', brightBlue: '#5555ff', brightGreen: '#55ff55', brightCyan: '#55ffff',
  brightRed: '#ff5555', brightMagenta: '#ff55ff', brightYellow: '#ffff55', brightWhite: '#ffffff',
  background: '#000000', foreground: '#aaaaaa', cursor: '#aaaaaa',
};

const status = document.getElementById('status');
const terminal = new Terminal({
  theme: kPcColours,
  cols: 80,
  rows: 25,
  scrollback: 0,
  cursorBlink: true,
  fontFamily: '"DejaVu Sans Mono", "Liberation Mono", monospace',
  fontSize: 16,
});
terminal.open(document.getElementById('terminal'));
// The browser test reads the screen through this.
window.cltutorTerminal = terminal;

const scheme = location.protocol === 'https:' ? 'wss' : 'ws';
const socket = new WebSocket(`${scheme}://${location.host}/tutor`);
socket.onopen = () => {
  status.textContent = 'The tutor runs: type here. Closing the page ends it.';
  terminal.focus();
};
socket.onmessage = (message) => terminal.write(message.data);
socket.onclose = (closed) => {
  terminal.options.disableStdin = true;
  terminal.options.cursorBlink = false;
  const reason = closed.reason ? ` (${closed.reason})` : '';
  status.textContent = `The tutor has ended${reason}. Reload the page to start again.`;
};
terminal.onData((data) => {
  if (socket.readyState === WebSocket.OPEN) socket.send(data);
});
