#!/usr/bin/env bash
# Runs one web test with Node.js: TEST.js SOURCE_DIR BINARY_DIR. Exit status
# 77: skipped (Node.js is missing here, or the test found what it needs missing).
set -euo pipefail
if ! command -v node >/dev/null; then
  echo "skipped: Node.js is not installed (scripts/setup --web installs it)"
  exit 77
fi
exec node "$@"
