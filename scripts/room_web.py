#!/usr/bin/env python3
"""The local room's web server, for the run script.

  room_web.py FOLDER GATE TOKENS

Serves the files of FOLDER (the network status page), the cashier page and one-line pages
for the brand's other paths. With GATE named, a request for a file waits (up to 30 s) until
GATE exists, so the client's start-up can be held at its network check. TOKENS is the file
the room appends its cashier session tokens to, one "token account kind" a line; each token
opens the cashier page once. Prints "PORT <n>" once listening.
"""
import functools
import html
import http.server
import os
import sys
import threading
import time
import urllib.parse

KINDS = {"LINK": "account link", "DEP": "deposit", "WTD": "withdrawal", "HIST": "history"}

STYLE = """
body { font-family: Verdana, 'DejaVu Sans', sans-serif; font-size: 13px; margin: 0;
       background: #f3f1ea; color: #222; }
.bar { background: #1d4d2b; color: #fff; padding: 14px 24px; font-size: 18px; font-weight: bold; }
.box { margin: 24px; padding: 18px 22px; background: #fff; border: 1px solid #c9c4b3; }
.box p { margin: 6px 0 14px 0; }
a.button { display: inline-block; padding: 6px 18px; background: #1d4d2b; color: #fff;
           text-decoration: none; border-radius: 3px; }
"""


def page(title, body):
    return ("<!DOCTYPE html><html><head><meta charset='utf-8'><title>%s</title><style>%s</style>"
            "</head><body>%s</body></html>" % (html.escape(title), STYLE, body)).encode("utf-8")


class Tokens:
    """The room's tokens; each is taken once."""

    def __init__(self, path):
        self.path = path
        self.used = set()
        self.lock = threading.Lock()

    def take(self, token):
        with self.lock:
            if not token or token in self.used:
                return None
            try:
                with open(self.path, encoding="ascii", errors="replace") as f:
                    lines = f.read().splitlines()
            except OSError:
                return None
            for line in lines:
                parts = line.split(" ")
                if len(parts) == 3 and parts[0] == token:
                    self.used.add(token)
                    return parts[1], parts[2]
            return None


class Handler(http.server.SimpleHTTPRequestHandler):
    gate = ""
    tokens = None
    # Paths of the brand's pages that the client opens; each answers one line.
    brand_pages = {
        "/splash.html": ("What's new", "Nothing new at the local room today: every table is open."),
        "/whatsnew.html": ("What's new", "Nothing new at the local room today."),
        "/clientwelcome.html": ("Welcome", "Welcome to the local room."),
    }

    def send_page(self, status, body):
        self.send_response(status)
        self.send_header("Content-Type", "text/html; charset=utf-8")
        self.send_header("Content-Length", str(len(body)))
        self.send_header("Cache-Control", "no-store")
        self.end_headers()
        self.wfile.write(body)

    def cashier(self, query):
        params = urllib.parse.parse_qs(query)
        taken = self.tokens.take(params.get("token", [""])[0])
        if not taken:
            self.log_message("cashier: refused a token")
            self.send_page(403, page("Cashier", "<div class='bar'>Cashier</div><div class='box'>"
                                     "<p>This cashier session has expired.</p>"
                                     "<a class='button' href='client:web_dialog:close'>Close</a></div>"))
            return
        account, kind = taken
        text = "Local room cashier: %s for %s" % (KINDS.get(kind, kind.lower()), account)
        self.log_message("cashier: %s", text)
        self.send_page(200, page("Cashier", (
            "<div class='bar'>Local room cashier</div><div class='box'><p>%s</p>"
            "<p>The local room keeps demo money only: nothing is charged here.</p>"
            "<a class='button' href='client:web_dialog:close'>Close</a> "
            "<a class='button' href='client:cashier:refresh'>Refresh my balance</a></div>") % html.escape(text)))

    def do_GET(self):
        url = urllib.parse.urlsplit(self.path)
        if url.path == "/poker/action.php":
            self.cashier(url.query)
            return
        if url.path in self.brand_pages:
            title, line = self.brand_pages[url.path]
            self.send_page(200, page(title, "<div class='bar'>%s</div><div class='box'><p>%s</p></div>"
                                     % (html.escape(title), html.escape(line))))
            return
        end = time.monotonic() + 30
        while self.gate and not os.path.exists(self.gate) and time.monotonic() < end:
            time.sleep(0.05)
        super().do_GET()


def main():
    folder, gate, tokens = sys.argv[1:4]
    Handler.gate = gate
    Handler.tokens = Tokens(tokens)
    handler = functools.partial(Handler, directory=folder)
    server = http.server.ThreadingHTTPServer(("127.0.0.1", 0), handler)
    print("PORT", server.server_address[1], flush=True)
    server.serve_forever()


if __name__ == "__main__":
    main()
