#!/usr/bin/env bash
# The same seeds give byte for byte the output kept in
# same_seed_output.txt, whatever compiler or build made cltutor-check.
#   same_seed_output.sh CLTUTOR_CHECK [--write]
set -euo pipefail
check=$1
expected=$(dirname "$0")/same_seed_output.txt
produce() {
  for kind in parens step reduce iks ibcs; do
    for level in 1 2 3 4 5; do
      echo "== $kind $level"
      "$check" generate "$kind" --level "$level" --count 20 --seed 2027
    done
  done
  echo "== targets"
  "$check" generate step --level 4 --target other-redex --count 5 --seed 11
  "$check" generate reduce --level 4 --target shared-copy --count 5 --seed 11
  "$check" generate ibcs --level 4 --target wrong-rule --count 5 --seed 11
  "$check" generate iks --level 3 --target eta --count 5 --seed 11
  "$check" generate iks --level 3 --target reduced --count 5 --seed 11
  "$check" generate reduce --level 4 --target behaves-like --count 5 --seed 11
  "$check" generate ibcs --level 4 --target lost-lambda --count 5 --seed 11
  echo "== cmb"
  "$check" generate cmb --level 3 --per 6 --seed 9
}
if [ "${2:-}" = --write ]; then
  produce >"$expected"
  exit 0
fi
actual=$(mktemp)
trap 'rm -f "$actual"' EXIT
produce >"$actual"
if ! cmp -s "$actual" "$expected"; then
  echo "the output of the same seeds differs from $expected:" >&2
  diff "$expected" "$actual" | head -20 >&2 || true
  exit 1
fi
echo "same output for the same seeds"
