#!/usr/bin/env bash
# Draws the screenshots of the game screens in docs/screenshots/ again, headless, from the release
# build: the main menu, a game under way, the pause screen, game over, the continue offer, the exit
# question, two pages of the shop, the missions of a player some games in, the tutorial's pages,
# the options, the credits, the age gate of a first launch, the test ad network's banner and interstitial, and
# the main menu with the cross-promotion tile, served by the reference ad server on a free port.
# Each run starts from a fresh data directory with a fixed seed, so the pictures repeat exactly.
set -euo pipefail
cd "$(dirname "$0")/.."
game=build/release/bin/twinfield
[ -x "$game" ] || { echo "screenshots: build the release preset first (./run or ./test)" >&2; exit 1; }
out=docs/screenshots
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -p "$out"

# name, frames, script events, then more options (a later --screen-size or --build wins); the qa
# build (no age gate) at 540 x 960 unless they say otherwise. A save file already in $work/$name is
# the player's progress.
shoot() {
    local name=$1 frames=$2 events=$3
    shift 3
    printf '{"events": [%s]}\n' "$events" >"$work/$name.json"
    "$game" --headless --build qa --seed 7 --screen-size 540x960 --frames "$frames" --data-dir "$work/$name" \
        --script "$work/$name.json" --screenshot "$out/$name.png" "$@" >/dev/null
}

shoot main-menu 60 ''
# The first game of a fresh install opens the tutorial: each game closes it first, and the game
# stands still while it shows.
close='{"t": 0.9, "tap": "TutorialClose"}'
shoot game 354 "{\"t\": 0.5, \"tap\": \"Play\"}, $close, {\"t\": 3.9, \"joystick\": [1, 0], \"for\": 0.4}, {\"t\": 4.9, \"joystick\": [0, 1], \"for\": 0.3}"
shoot pause 324 "{\"t\": 0.5, \"tap\": \"Play\"}, $close, {\"t\": 4.4, \"key\": \"Escape\"}"
# Nobody steers: the hazards end the game well inside the frames given.
shoot game-over 9000 "{\"t\": 0.5, \"tap\": \"Play\"}, $close" --ad-fail interstitial
# The same game with the continue offer on, which the shipped game leaves off, lost a little earlier.
shoot continue 2900 "{\"t\": 0.5, \"tap\": \"Play\"}, $close" --ad-fail interstitial --offer-continue
shoot exit-question 90 '{"t": 0.5, "key": "Escape"}'
# The shop as a 450 x 800 phone shows it: the equipped starting item, then the next page.
shoot shop-1 90 '{"t": 0.5, "tap": "Shop"}' --screen-size 450x800
shoot shop-2 120 '{"t": 0.5, "tap": "Shop"}, {"t": 1.2, "tap": "ShopNext"}' --screen-size 450x800

# A player four missions in: the first reward claimed, two waiting, the fourth under way. The save
# file of a first launch is changed and signed again as the game signs it (the SHA-256 of its text
# up to and including the key of the digest).
"$game" --headless --build qa --frames 2 --data-dir "$work/missions" >/dev/null
python3 - "$work/missions/GameData.dat" <<'PY'
import hashlib, json, sys
path = sys.argv[1]
record = json.load(open(path))
record["CurrentMissionType"] = 3
record["MissionCounterArray"][:4] = [5, 6, 7, 4]
record["MissionClaimedCounterArray"][0] = 1
record["Coin"] = 125
text = json.dumps(record, indent=4)
key = "HashOfContents"
record[key] = hashlib.sha256(text[: text.rindex(key) + len(key)].encode()).hexdigest()
open(path, "w").write(json.dumps(record, indent=4))
PY
shoot missions 90 '{"t": 0.5, "tap": "Missions"}'

# The tutorial's pages, turned by its arrow.
next='{"t": 0.2, "tap": "Play"}'
for page in 1 2 3 4; do
    shoot "tutorial-$page" 100 "$next"
    next="$next, {\"t\": 0.$((4 + page)), \"tap\": \"TutorialNext\"}"
done
shoot options 80 '{"t": 0.3, "tap": "Options"}'
shoot credits 80 '{"t": 0.3, "tap": "Credits"}'
shoot age-gate 150 '{"t": 0.5, "tap": "MonthList"}, {"t": 0.9, "tap": "Item 3: April"}, {"t": 1.3, "type": "12", "into": "DayField"}, {"t": 1.6, "type": "2001", "into": "YearField"}' --build publish
# The banner shows from the second game since launch on: the first one is left through pause.
shoot test-banner 624 "{\"t\": 0.5, \"tap\": \"Play\"}, $close, {\"t\": 4.4, \"key\": \"Escape\"}, {\"t\": 5.2, \"tap\": \"PauseHome\"}, {\"t\": 6.2, \"tap\": \"Play\"}"
# A fresh install may already show one at its first game over.
shoot test-interstitial 9000 "{\"t\": 0.5, \"tap\": \"Play\"}, $close"

# The reference server runs while its input stays open; it prints the address it took.
mkfifo "$work/server.in"
build/release/bin/twinfield-adserver --port 0 <"$work/server.in" >"$work/server.log" &
exec 3>"$work/server.in"
for _ in $(seq 50); do grep -q listening "$work/server.log" && break; sleep 0.1; done
address=$(sed -n 's/.*listening on //p' "$work/server.log")
[ -n "$address" ] || { echo "screenshots: the reference ad server did not start" >&2; exit 1; }
mkdir -p "$work/cross-promotion"
printf '{"AdServerURL": "%s", "AllowLoopbackHttp": true}\n' "$address" >"$work/cross-promotion/network.json"
# Headless frames do not wait for the network: enough of them for the list and the icon to come.
shoot cross-promotion 3000 ''
exec 3>&-
wait
echo "screenshots: written to $out"
