#!/usr/bin/env bash
# Signing in through the in-game panel of the real window, with real X key and mouse events,
# against a real bobblimo-server on a loopback port of its own (SQLite in the work folder):
#  1. ann and bea are friends; ann has won levels 1-3 (sent to the server as the game does);
#     bea has a score on level 1;
#  2. bea's game: the map's "Sign in" opens the panel; the name, Tab, the password and Enter are
#     typed as keys; the panel closes signed in;
#  3. the map shows ann's picture beside level 4 (the game logs where it put it);
#  4. level 1's menu shows the strip with ann first and bea as "YOU".
# With SHOTS_FOLDER the map and the level menu are saved there as online_map_friend.png and
# online_level_strip.png. The password never reaches the log.
#   usage: online_window.sh PATH/TO/bobblimo PATH/TO/bobblimo-server [SHOTS_FOLDER]
# Exit 77 (skipped) without Xvfb, xdotool or python3.
set -uo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
source "$here/e2e_lib.sh"

game="${1:?usage: online_window.sh PATH/TO/bobblimo PATH/TO/bobblimo-server [SHOTS_FOLDER]}"
server="${2:?usage: online_window.sh PATH/TO/bobblimo PATH/TO/bobblimo-server [SHOTS_FOLDER]}"
shots="${3:-}"
[[ -x "$game" ]] || fail "no game executable at $game"
[[ -x "$server" ]] || fail "no server executable at $server"
command -v python3 >/dev/null 2>&1 || { echo "SKIP: python3 is not installed"; exit 77; }
enter_display "$0" "$@"

game="$(absolute_path "$game")"
server="$(absolute_path "$server")"
shots="$(make_folder "$shots")"
work="$(mktemp -d "${TMPDIR:-/tmp}/bobblimo-online.XXXXXX")"
server_pid=""
trap 'rc=$?; [[ -n "$server_pid" ]] && kill -TERM "$server_pid" 2>/dev/null && wait "$server_pid" 2>/dev/null; (exit $rc); finish' EXIT
echo "work folder: $work"
cd "$work" || fail "no work folder"

password="typed in the window"
port="$(python3 -c 'import socket; s = socket.socket(); s.bind(("127.0.0.1", 0)); print(s.getsockname()[1])')"
url="http://127.0.0.1:$port"
db="sqlite:$work/server.db"
for who in "ann Ann" "bea Bea"; do
    read -r name first <<<"$who"
    printf '%s\n' "$password" | "$server" --db "$db" account add "$name" "$first" >/dev/null ||
        fail "could not make the account $name"
done
"$server" --db "$db" account friend ann bea >/dev/null || fail "could not make ann and bea friends"
"$server" --listen "127.0.0.1:$port" --db "$db" --public-url "$url" --quiet 2>"$work/server.txt" &
server_pid=$!
for _ in $(seq 1 50); do
    python3 -c "import urllib.request; urllib.request.urlopen('$url/healthz', timeout=1)" 2>/dev/null && break
    sleep 0.2
done

# What the game sends when a player wins: best scores, the reached level and stars.
python3 - "$url" "$password" <<'PY' || fail "could not seed the server"
import json, sys, urllib.request
url, password = sys.argv[1], sys.argv[2]
def post(path, body, token=None):
    req = urllib.request.Request(url + path, json.dumps(body).encode(), {"Content-Type": "application/json"})
    if token:
        req.add_header("Authorization", "Bearer " + token)
    return json.load(urllib.request.urlopen(req, timeout=5))
def player(name):
    access = post("/v1/social/signin", {"name": name, "password": password})["access_token"]
    return post("/v1/connect", {"accessToken": access, "switchIfPossible": True})["authToken"]
ann = player("ann")
for level, score in ((1, 5200), (2, 3000), (3, 3100)):
    post("/v1/event", {"eventKey": "ScoreLevel", "Level": level, "Score": score}, ann)
    post("/v1/event", {"eventKey": "SetStars", "Level": level, "Stars": 3}, ann)
post("/v1/event", {"eventKey": "SetReachedLevel", "Level": 4}, ann)
bea = player("bea")
post("/v1/event", {"eventKey": "ScoreLevel", "Level": 1, "Score": 2400}, bea)
post("/v1/event", {"eventKey": "SetStars", "Level": 1, "Stars": 2}, bea)
post("/v1/event", {"eventKey": "SetReachedLevel", "Level": 2}, bea)
PY
echo "server on $url: ann (levels 1-3 won) and bea (level 1) are friends"

export BOBBLIMO_SERVER="$url"
# The server always answers here, but a crowded machine can make an answer slow: it must not count
# as none (the game's own wait is 4 s).
export BOBBLIMO_NET_TIMEOUT=15
start_game "$game"
point="$(wait_for_point 'ui: Canvas/FacebookButton' 0 20)" || fail "no sign-in button on the map"
mark=$(lines)
click "$point"
wait_for_point 'ui: Canvas/SignInPanel/SignIn' "$mark" 10 >/dev/null || fail "the sign-in panel never opened"
sleep 0.5
# Real key events: the name field has the keyboard when the panel opens.
xdotool type --window "$window" --delay 60 "bea"
xdotool key --window "$window" Tab
xdotool type --window "$window" --delay 60 "$password"
xdotool key --window "$window" Return
wait_for_line 'Player id : ' "$mark" 20 || fail "the typed sign-in did not sign the back-end in"
wait_for_line 'friend avatar at level 4' "$mark" 20 || fail "ann's picture never came beside level 4"
echo "signed in as bea; ann's picture is beside level 4"
sleep 1
shot online_map_friend || fail "the game wrote no screenshot for F12"

point="$(wait_for_point 'map: Level1' 0 5)" || fail "no Level1 node"
mark=$(lines)
click "$point"
wait_for_line 'leadboard icon 1: Ann 5[0-9]{3}$' "$mark" 20 || fail "level 1's strip never showed ann first"
wait_for_line 'leadboard icon 2: YOU 2[0-9]{3}$' "$mark" 5 || fail "level 1's strip never showed bea second as YOU"
echo "level 1's strip: 1 ann, 2 YOU"
sleep 1
shot online_level_strip || fail "the game wrote no screenshot for F12"
grep -qF "$password" "$log" "$work/stderr.txt" && fail "the password reached the log"
close_game
echo "PASS: typed sign-in in the window; ann's picture beside level 4; level 1's strip ranks ann then YOU"
