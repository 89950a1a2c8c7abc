#!/usr/bin/env bash
# Starts the real desktop app as a user would and checks its window from outside. Needs a display and a
# session bus (run it under xvfb-run and dbus-run-session). Usage: desktop_test.sh <binary> <results folder>
set -u
bin=$1 results=$2
passed=0 failed=0
check() { # name, then a command that succeeds when the check holds
  local name=$1; shift
  if "$@"; then passed=$((passed + 1)); else failed=$((failed + 1)); echo "FAILED: $name"; fi
}
# Mapped windows only: GTK also names its hidden client-leader window after the application.
windows_titled_quillane() {
  local id count=0
  for id in $(xwininfo -root -tree 2>/dev/null | awk '/"Quillane": \(/ {print $1}'); do
    xwininfo -id "$id" 2>/dev/null | grep -q 'Map State: IsViewable' && count=$((count + 1))
  done
  echo $count
}
wait_for() { # seconds, then a command
  local deadline=$((SECONDS + $1)); shift
  until "$@"; do [ $SECONDS -ge $deadline ] && return 1; sleep 0.2; done
}
has_window() { [ "$(windows_titled_quillane)" -ge 1 ]; }

"$bin" >"$results/desktop.log" 2>&1 &
app=$!
check a_window_titled_quillane_appears wait_for 60 has_window
# The page's own area: the window below its native menu bar (about 30 px; 60 leaves room for any theme),
# as WxH+X+Y of the screen. The menu bar's text alone has dozens of colours, so it must stay out.
page_area() {
  local id info
  for id in $(xwininfo -root -tree 2>/dev/null | awk '/"Quillane": \(/ {print $1}'); do
    info=$(xwininfo -id "$id" 2>/dev/null)
    echo "$info" | grep -q 'Map State: IsViewable' || continue
    echo "$info" | awk '/Absolute upper-left X:/ {x=$NF} /Absolute upper-left Y:/ {y=$NF} /Width:/ {w=$NF}
      /Height:/ {h=$NF} END {print w "x" (h - 60) "+" x "+" (y + 60)}'
    return 0
  done
  return 1
}
# The page paints a while after the window maps: a blank page has a colour or two, text has dozens.
page_is_painted() {
  local area
  area=$(page_area) || return 1
  import -window root -crop "$area" +repage "$results/desktop.png" 2>/dev/null &&
    [ "$(convert "$results/desktop.png" -format %k info: 2>/dev/null || echo 0)" -gt 16 ]
}
check the_page_is_painted_and_saved wait_for 60 page_is_painted

timeout 30 "$bin" >>"$results/desktop.log" 2>&1
second=$?
check a_second_launch_exits_at_once [ "$second" = 0 ]
check only_one_window_exists [ "$(windows_titled_quillane)" = 1 ]
check the_first_instance_keeps_running kill -0 "$app"
check the_web_view_keeps_its_storage_in_the_app_data_folder \
  test -d "${XDG_DATA_HOME:-$HOME/.local/share}/com.quillane.desktop/webview"

kill -TERM "$app"
closed=1
for _ in $(seq 100); do kill -0 "$app" 2>/dev/null || { closed=0; break; }; sleep 0.1; done
[ $closed = 0 ] || kill -KILL "$app"
wait "$app"; status=$?
check the_app_quits_cleanly [ $closed = 0 ] && [ "$status" = 0 ]
check its_window_is_gone [ "$(windows_titled_quillane)" = 0 ]

stop() { # pid: quits the app as the desktop does, and waits for it
  kill -TERM "$1"
  for _ in $(seq 100); do kill -0 "$1" 2>/dev/null || break; sleep 0.1; done
  kill -0 "$1" 2>/dev/null && kill -KILL "$1"
  wait "$1"
}

# Files given on the command line, as the file manager passes them: the first launch opens its file, and a
# second launch hands its file to the running window (the page's side is in OpenedFiles.*).
scripts=$(mktemp -d)
printf 'INT. LIGHTHOUSE - NIGHT\n\nThe lamp turns.\n' >"$scripts/sample.fountain"
printf '<?xml version="1.0"?>\n<FinalDraft DocumentType="Script"><Content><Paragraph Type="Scene Heading"><Text>EXT. HARBOUR - DAWN</Text></Paragraph></Content></FinalDraft>\n' >"$scripts/other.fdx"
instances() { pgrep -f -- "^$bin( |$)" | wc -l; }
handed() { grep -q "handed $1 to the page" "$results/desktop-files.log"; }
G_MESSAGES_DEBUG=Quillane "$bin" "$scripts/sample.fountain" >"$results/desktop-files.log" 2>&1 &
app=$!
check a_file_given_at_start_up_reaches_the_page wait_for 60 handed sample.fountain
(cd "$scripts" && timeout 30 "$bin" other.fdx >>"$results/desktop-files.log" 2>&1)
second=$?
check a_second_launch_with_a_file_exits_at_once [ "$second" = 0 ]
check the_running_window_gets_the_second_file wait_for 30 handed other.fdx
check the_process_count_stays_one [ "$(instances)" = 1 ]
check the_same_one_window_shows_it [ "$(windows_titled_quillane)" = 1 ]
stop "$app"
rm -rf "$scripts"

# Without a session bus only the lock in the data folder keeps a second instance from writing the same
# projects and page storage.
DBUS_SESSION_BUS_ADDRESS=disabled: "$bin" >"$results/desktop-no-bus.log" 2>&1 &
app=$!
check without_a_bus_a_window_appears wait_for 60 has_window
DBUS_SESSION_BUS_ADDRESS=disabled: timeout 30 "$bin" >/dev/null 2>"$results/desktop-no-bus-second.log"
second=$?
refused_on_stderr() { [ "$second" = 1 ] && grep -q '^Quillane is already running' "$results/desktop-no-bus-second.log"; }
check without_a_bus_a_second_launch_says_so_and_exits refused_on_stderr
check without_a_bus_one_window_stays [ "$(windows_titled_quillane)" = 1 ]
stop "$app"
check without_a_bus_the_lock_is_in_the_data_folder \
  test -f "${XDG_DATA_HOME:-$HOME/.local/share}/com.quillane.desktop/instance.lock"

# Which one ran, for the report: the page inside the web view's sandbox, or without it on this machine.
if grep -q "can't run the web view's sandbox" "$results/desktop.log"; then
  echo "desktop: the page ran without the web view's sandbox"
else
  echo "desktop: the page ran in the web view's sandbox"
fi

echo "desktop: $passed passed, $failed failed"
[ "$failed" = 0 ]
