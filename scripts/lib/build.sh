# The steps the scripts share, sourced by them (not a command of its own).
#
#   quiet_build SCRIPT DIR JOBS [CMAKE-OPTION]... [--target NAME]...
#
# configures the source tree $src into the build directory DIR with the
# options (Ninja where it is installed) and builds it, or only the targets
# named, with JOBS jobs. The build is quiet while it goes well; when it fails,
# its messages are shown and SCRIPT says so, and the call fails. The messages
# are kept in DIR/build.log either way.
quiet_build() {
  local script=$1 dir=$2 jobs=$3
  shift 3
  local options=() targets=()
  while [ $# -gt 0 ]; do
    if [ "$1" = --target ]; then
      targets+=(--target "$2")
      shift 2
    else
      options+=("$1")
      shift
    fi
  done
  local generator=()
  command -v ninja >/dev/null && generator=(-G Ninja)
  mkdir -p "$dir"
  local log=$dir/build.log
  if ! { cmake -S "$src" -B "$dir" "${generator[@]}" "${options[@]}" &&
         cmake --build "$dir" "${targets[@]}" -j "$jobs"; } >"$log" 2>&1; then
    cat "$log" >&2
    echo "$script: the build in $dir failed; the messages above say why" >&2
    return 1
  fi
}

# The number of jobs when --jobs does not say: the machine's cores.
default_jobs() { nproc 2>/dev/null || echo 2; }

# Stops SCRIPT with status 2 unless VALUE is a number of jobs (1 or more).
check_jobs() {
  local script=$1 value=$2
  case "$value" in
    '' | *[!0-9]* | 0) echo "$script: --jobs takes a number of jobs (1 or more), not \"$value\"" >&2; exit 2 ;;
  esac
}
