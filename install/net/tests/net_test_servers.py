#!/usr/bin/env python3
"""Serves one folder over HTTP and anonymous FTP on 127.0.0.1, on free ports, for the
download tests: writes "http_port ftp_port" to PORTS_FILE once both listen, and stops when
STOP_FILE appears (or after a time limit, should a test die without saying so), deleting
PORTS_FILE as it goes."""
import functools
import http.server
import logging
import os
import sys
import threading
import time

from pyftpdlib.authorizers import DummyAuthorizer
from pyftpdlib.handlers import FTPHandler
from pyftpdlib.servers import FTPServer


def main():
    folder, ports_file, stop_file = sys.argv[1:4]
    logging.disable(logging.CRITICAL)
    # Let go of the test's output so that nobody waits on it for as long as the servers run.
    devnull = os.open(os.devnull, os.O_RDWR)
    for fd in (0, 1, 2):
        os.dup2(devnull, fd)

    class QuietHandler(http.server.SimpleHTTPRequestHandler):
        def log_message(self, *args):
            pass

    handler = functools.partial(QuietHandler, directory=folder)
    web = http.server.ThreadingHTTPServer(("127.0.0.1", 0), handler)
    threading.Thread(target=web.serve_forever, daemon=True).start()

    authorizer = DummyAuthorizer()
    authorizer.add_anonymous(folder)
    authorizer.add_user("anna", "secret", folder)
    FTPHandler.authorizer = authorizer
    ftp = FTPServer(("127.0.0.1", 0), FTPHandler)
    threading.Thread(target=ftp.serve_forever, kwargs={"handle_exit": False}, daemon=True).start()

    partial = ports_file + ".part"
    with open(partial, "w") as out:
        out.write(f"{web.server_address[1]} {ftp.address[1]}\n")
    os.replace(partial, ports_file)

    deadline = time.monotonic() + 300
    while not os.path.exists(stop_file) and time.monotonic() < deadline:
        time.sleep(0.1)
    web.shutdown()
    ftp.close_all()
    os.remove(ports_file)  # tells the tests the servers are gone


if __name__ == "__main__":
    main()
