#!/usr/bin/env bash
# btw-tool from outside: its commands on real files, its failures, and (where the build can
# reach the network) the link check against a web server on the loopback address.
#   btw_tool_cli.sh [RUNNER...] BTW_TOOL WORK_DIR
# RUNNER runs the windows build's tool under Wine; its output lines lose their CR.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
work=${*: -1}
command=("${@:1:$#-1}")
tool() { "${command[@]}" "$@" 2>&1 | tr -d '\r'; return "${PIPESTATUS[0]}"; }
toolout() { "${command[@]}" "$@" 2>/dev/null | tr -d '\r'; return "${PIPESTATUS[0]}"; }
rm -rf "$work" && mkdir -p "$work"
cd "$work"
fail() { echo "FAIL: $*" >&2; exit 1; }

tool add c.btw http://a.com/ "Site A" >/dev/null
tool add c.btw http://b.com/ >/dev/null
[ "$(toolout list c.btw | cut -f1-3)" = "$(printf '1\thttp://a.com/\tSite A\n2\thttp://b.com/\t')" ] || fail "list: $(tool list c.btw)"
toolout list c.btw --format json | python3 -c 'import json,sys; d=json.load(sys.stdin); assert [e["url"] for e in d] == ["http://a.com/", "http://b.com/"], d' \
  || fail "json list"

cp c.btw before.btw
set +e
message=$(tool remove c.btw 3); code=$?
set -e
[ $code -eq 1 ] && [ "$message" = "btw-tool: No bookmark has the index 3 (the collection holds 2)" ] || fail "bad index: $code $message"
cmp before.btw c.btw || fail "a refused remove changed the file"
set +e
tool frobnicate c.btw >/dev/null; code=$?
set -e
[ $code -eq 2 ] || fail "bad usage must end with 2"

cat > page.html <<'HTML'
<base href="http://h.com/docs/"><a href="one.html">One</a> <A class=x HREF='two.html'>Two</A>
<!-- <a href="hidden.html">hidden</a> --><area href=/map alt="Map &amp; more">
HTML
[ "$(toolout links page.html --read-as-browser)" = "$(printf 'http://h.com/docs/one.html\tOne\nhttp://h.com/docs/two.html\tTwo\nhttp://h.com/map\tMap & more')" ] \
  || fail "links as a browser: $(tool links page.html --read-as-browser)"
[ "$(toolout links page.html | cut -f1)" = "$(printf 'http://h.com/docs/one.html\nhttp://h.com/docs/hidden.html')" ] \
  || fail "classic links: $(tool links page.html)"
[ "$(toolout import c.btw page.html --read-as-browser)" = "Number of URLs added: 3" ] || fail "import"
toolout export c.btw --format delimited out.csv >/dev/null
[ "$(wc -l < out.csv)" -eq 5 ] || fail "export: $(cat out.csv)"
[ "$(toolout stats c.btw | grep '^bookmarks')" = "$(printf 'bookmarks\t5')" ] || fail "stats: $(tool stats c.btw)"

# The link check needs the network: the native build says so.
if ! "${command[@]}" check c.btw 1 >check.out 2>&1; then
  grep -q "cannot reach the network" check.out || fail "check: $(cat check.out)"
  exit 0
fi

server_pid=""
cleanup() { [ -n "$server_pid" ] && kill "$server_pid" 2>/dev/null || true; }
trap cleanup EXIT
python3 "$here/link_server.py" port &
server_pid=$!
for _ in $(seq 100); do [ -f port ] && break; sleep 0.1; done
port=$(cat port)
# A port nobody listens on: taken from the system and given back.
closed=$(python3 -c 'import socket; s=socket.socket(); s.bind(("127.0.0.1", 0)); print(s.getsockname()[1]); s.close()')
site="http://127.0.0.1:$port"
unset http_proxy https_proxy HTTP_PROXY HTTPS_PROXY no_proxy

{
  for page in ok head-refused moved temp1 perm1 loop1 404 410 500 flaky hang; do echo "$site/$page"; done
  echo "http://127.0.0.1:$closed/nobody"
} > addresses.txt
toolout import links.btw addresses.txt >/dev/null
[ "$(toolout list links.btw | wc -l)" -eq 12 ] || fail "12 addresses expected: $(tool list links.btw)"
start=$(date +%s)
toolout check links.btw --timeout 3 > check.out || fail "check failed: $(cat check.out)"
took=$(( $(date +%s) - start ))
expected="1	working	200	$site/ok
2	working	200	$site/head-refused
3	moved	200	$site/moved	$site/ok
4	working	200	$site/temp1
5	moved	200	$site/perm1	$site/ok
6	gone	302	$site/loop1		Redirect loop
7	gone	404	$site/404
8	gone	410	$site/410
9	gone	500	$site/500
10	working	200	$site/flaky
11	no answer	0	$site/hang		No answer within 3 seconds
12	no answer	0	http://127.0.0.1:$closed/nobody		A connection with the server could not be established"
[ "$(sed 's/\t*$//' check.out)" = "$expected" ] || fail "check results:
$(cat check.out)
expected:
$expected"
# The silent server is asked twice (3 s each, a second apart); everything else at once.
[ "$took" -le 20 ] || fail "the check took $took s"
grep -q "^BrantlowURL link check 1" links.linkcheck || fail "no results file"
[ "$(grep -c $'\t' links.linkcheck)" -eq 12 ] || fail "results file: $(cat links.linkcheck)"

# Moved addresses are changed only when asked, never into an address listed already.
cp links.btw links-before.btw
toolout check links.btw 3 5 > moved.out
toolout check links.btw 3 5 --update-moved >> moved.out
cmp links.btw links-before.btw || fail "bookmark 1 has the new address already: $(cat moved.out)"
toolout remove links.btw 1 >/dev/null
toolout check links.btw 2 4 --update-moved | grep -q "^Updated 1 moved addresses" || fail "update moved"
[ "$(toolout list links.btw | sed -n 2p | cut -f2)" = "$site/ok" ] || fail "bookmark 2 not updated: $(tool list links.btw)"
[ "$(toolout list links.btw | sed -n 4p | cut -f2)" = "$site/perm1" ] || fail "bookmark 4 (same new address) must stay"

# 1,000 bookmarks on two host names, 6 questions at once, 2 per host.
for i in $(seq 1000); do
  if [ $((i % 2)) -eq 0 ]; then echo "http://127.0.0.1:$port/n/$i"; else echo "http://localhost:$port/n/$i"; fi
done > many.txt
toolout import many.btw many.txt >/dev/null
toolout check many.btw --parallel 6 --per-host 2 > many.out || fail "check of 1,000"
[ "$(grep -c $'\tworking\t200\t' many.out)" -eq 1000 ] || fail "1,000 working expected: $(grep -v working many.out | head)"
stats=$(python3 -c "import urllib.request; print(urllib.request.urlopen('$site/stats').read().decode())")
[ "$(grep -c . <<< "$stats")" -eq 2 ] || fail "both host names expected: $stats"
while read -r host most; do
  [ -z "$host" ] && continue
  [ "$most" -le 2 ] || fail "$most questions at once to $host: $stats"
done <<< "$stats"
echo "ok"
