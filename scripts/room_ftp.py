#!/usr/bin/env python3
"""The local room's FTP server: serves FOLDER read-only to the client's upgrade account.

  room_ftp.py FOLDER

Prints "PORT <n>" once listening on loopback.
"""
import logging
import sys

from pyftpdlib.authorizers import DummyAuthorizer
from pyftpdlib.handlers import FTPHandler
from pyftpdlib.servers import FTPServer

logging.basicConfig(level=logging.INFO)
auth = DummyAuthorizer()
auth.add_user("tu", "zu7mek", sys.argv[1], perm="elr")
FTPHandler.authorizer = auth
server = FTPServer(("127.0.0.1", 0), FTPHandler)
print("PORT", server.address[1], flush=True)
server.serve_forever()
