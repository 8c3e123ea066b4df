#!/usr/bin/env bash
# Runs every command block of the README, in order, as a new user would: in a fresh
# HOME, from the checkout, without a display. Fails when one exits non-zero or
# prints a line about a missing file.
#
# What is changed, and why:
# - tools/test.sh, and the ThreadSanitizer and fuzz commands that are its stages,
#   are skipped: they would run this test suite (and two more builds) from inside it.
# - "bash tools/velora.sh" runs the program it builds (the program under test): its
#   set-up half, installing packages and configuring the build folder, would
#   reconfigure the very build these tests run from.
# - "--speed N" becomes "--speed max", and the app, run and script get --headless:
#   nothing runs in real time or waits for a window.
# - "cmake --install build" installs from the build folder of the program under test.
# - /tmp/ paths go to the fresh HOME's tmp/, so runs side by side do not meet.
# - Commands run with sudo set up the machine (a GPS receiver's daemon): skipped.
# - tools/web.sh is skipped: the test command's browser stage builds and tests the
#   page, and its serve command runs until stopped.
# - A workout with --gps runs in real time: it ends after 5 s (--finish 5), with
#   no receiver there.
# - The fresh HOME gets a ~/Music folder with one song, as the music example expects.
set -euo pipefail
source_dir="$1"
program="$2"
build="$(dirname "$(dirname "$program")")"
home="$(mktemp -d)"
trap 'rm -rf "$home"' EXIT
mkdir -p "$home/tmp" "$home/Music"
sox -n -r 22050 -c 1 "$home/Music/tone.wav" synth 2 sine 440 2>/dev/null ||
  { echo "readme: sox cannot make the test song"; exit 1; }

commands=()
while IFS= read -r line; do
  commands+=("$line")
done < <(awk '
  /^    [^ ]/ && (blank || code) { sub(/^    /, ""); print; code = 1; blank = 0; next }
  /^$/ { blank = 1; next }
  { code = 0; blank = 0 }' "$source_dir/README.md")
[ ${#commands[@]} -gt 0 ] || { echo "readme: no command blocks found"; exit 1; }

cd "$source_dir"
failed=0
ran=0
for command in "${commands[@]}"; do
  case "$command" in
    "bash tools/test.sh"*|"cmake --preset tsan"*|"cmake --preset fuzz"*|"sudo "*|"tools/web.sh"*|"bash tools/web.sh"*)
      echo "skipped: $command"
      continue ;;
  esac
  # The README's own /tmp paths first: the checkout itself may be under /tmp.
  run="$(sed -E 's/--speed [0-9.]+/--speed max/g; s#(^| )/tmp/#\1'"$home"'/tmp/#g' <<<"$command")"
  run="${run//bash tools\/velora.sh/@velora@}"
  run="${run//build\/bin\/velora/@velora@}"
  run="${run//@velora@/$program}"
  # The build folder the program under test comes from (another preset's too).
  run="${run//cmake --install build /cmake --install $build }"
  [[ " $run " == *" --gps "* ]] && run="$run --finish 5"
  # The app (no command), run and script would open a window where there is one.
  words=($run)
  if [ "${words[0]}" = "$program" ]; then
    subcommand=""
    for word in "${words[@]:1}"; do
      case "$word" in
        run|script|tour|history|export|account) subcommand="$word"; break ;;
      esac
    done
    case "$subcommand" in
      ""|run|script) [[ " $run " == *" --headless "* ]] || run="$run --headless" ;;
    esac
  fi
  ran=$((ran + 1))
  status=0
  output="$(env -u DISPLAY -u WAYLAND_DISPLAY HOME="$home" timeout 600 bash -c "$run" 2>&1)" || status=$?
  if [ "$status" -ne 0 ]; then
    echo "FAILED ($status): $command"
    echo "  ran: $run"
    tail -20 <<<"$output" | sed 's/^/  | /'
    failed=$((failed + 1))
  elif missing="$(grep -Ei "cannot load|not found|not a folder|missing" <<<"$output")"; then
    echo "MISSING FILE: $command"
    sed 's/^/  | /' <<<"$missing"
    failed=$((failed + 1))
  else
    echo "ok: $command"
  fi
done
echo "$ran README commands run, $failed failed"
[ "$failed" -eq 0 ]
