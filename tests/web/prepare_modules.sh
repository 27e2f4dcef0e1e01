#!/usr/bin/env bash
# The web tests' set-up: the node modules of web/ as scripts/serve installs
# them. Exit status 77: skipped, since Node.js or npm is missing.
set -euo pipefail
for tool in node npm; do
  if ! command -v "$tool" >/dev/null; then
    echo "skipped: $tool is not installed (scripts/setup --web installs it): the web tests are skipped too"
    exit 77
  fi
done
exec "$(dirname "$0")/../../scripts/serve" --prepare
