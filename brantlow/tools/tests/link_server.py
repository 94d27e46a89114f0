#!/usr/bin/env python3
# A web server on the loopback address for the link check's tests:
#   link_server.py PORT_FILE
# writes the port it listens on to PORT_FILE and serves until killed. Pages:
#   /ok 200; /head-refused 405 to HEAD, 200 to GET; /moved 301 to /ok;
#   /temp1 302 -> /temp2 301 -> /ok; /perm1 301 -> /perm2 308 -> /ok;
#   /loop1 302 <-> /loop2 302; /404, /410, /500 their status; /flaky 500 twice, then 200;
#   /hang accepts and never answers; /n/... 200 after 10 ms;
#   /stats the most /n/ requests that were under way at once, per Host header: "host n" lines.
import http.server
import sys
import threading
import time

lock = threading.Lock()
active = {}
most = {}
flaky_count = [0]

REDIRECTS = {
    "/moved": (301, "/ok"),
    "/temp1": (302, "/temp2"),
    "/temp2": (301, "/ok"),
    "/perm1": (301, "/perm2"),
    "/perm2": (308, "/ok"),
    "/loop1": (302, "/loop2"),
    "/loop2": (302, "/loop1"),
}


class Handler(http.server.BaseHTTPRequestHandler):
    protocol_version = "HTTP/1.1"

    def log_message(self, *args):
        pass

    def do_HEAD(self):
        self.serve(True)

    def do_GET(self):
        self.serve(False)

    def answer(self, status, location=None, body=b""):
        self.send_response(status)
        if location:
            self.send_header("Location", location)
        self.send_header("Content-Length", str(len(body)))
        self.end_headers()
        if self.command != "HEAD":
            self.wfile.write(body)

    def serve(self, head):
        if not self.path.startswith("/n/"):
            self.route(head)
            return
        host = self.headers.get("Host", "")
        with lock:
            active[host] = active.get(host, 0) + 1
            most[host] = max(most.get(host, 0), active[host])
        try:
            self.route(head)
        finally:
            with lock:
                active[host] -= 1

    def route(self, head):
        path = self.path.split("?")[0]
        if path == "/hang":
            time.sleep(120)
            return
        if path in REDIRECTS:
            status, target = REDIRECTS[path]
            self.answer(status, target)
        elif path == "/head-refused":
            self.answer(405 if head else 200)
        elif path in ("/404", "/410", "/500"):
            self.answer(int(path[1:]))
        elif path == "/flaky":
            # The first try (HEAD, then GET) fails; the retry finds the page.
            with lock:
                flaky_count[0] += 1
                failing = flaky_count[0] <= 2
            self.answer(500 if failing else 200)
        elif path.startswith("/n/"):
            time.sleep(0.01)
            self.answer(200)
        elif path == "/stats":
            with lock:
                text = "".join(f"{h} {n}\n" for h, n in sorted(most.items()))
            self.answer(200, body=text.encode())
        elif path == "/ok":
            self.answer(200, body=b"ok")
        else:
            self.answer(404)


server = http.server.ThreadingHTTPServer(("127.0.0.1", 0), Handler)
server.daemon_threads = True
with open(sys.argv[1] + ".tmp", "w") as out:
    out.write(str(server.server_address[1]))
import os
os.replace(sys.argv[1] + ".tmp", sys.argv[1])
server.serve_forever()
