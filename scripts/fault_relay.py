#!/usr/bin/env python3
"""A relay between the client and the local room that can make the link misbehave.

  fault_relay.py GAME_PORT LIST_PORT

Listens on two loopback ports of its own, prints "PORTS <game> <list>", and passes each
connection through to the room's port of the same kind. Commands, one a line on stdin, each
answered "ok <command>" on stdout once in force (LINK is game or list):

  delay LINK up|down MS   hold each chunk MS ms before passing it on (up: client to room)
  stall LINK              pass nothing on either way (held bytes wait) until "resume LINK"
  resume LINK             pass on what was held, and everything after
  split LINK on|off       pass the room's bytes to the client one byte a write
  cut LINK                pass on half of the room's next chunk, then close both ends
  drop LINK               close both ends of the link's connections now

Every change of state is logged on stderr.
"""
import asyncio
import sys


class Link:
    def __init__(self, name, port):
        self.name = name
        self.port = port
        self.delay = {"up": 0.0, "down": 0.0}
        self.split = False
        self.cut = False
        self.open = asyncio.Event()
        self.open.set()
        self.pairs = []


def log(text):
    print("relay:", text, file=sys.stderr, flush=True)


async def pump(link, direction, reader, writer, pair):
    # Reading and sending apart: a delay holds each chunk back from when it came, as latency
    # does, rather than slowing the reads.
    loop = asyncio.get_running_loop()
    queue = asyncio.Queue()

    async def receive():
        try:
            while True:
                data = await reader.read(65536)
                await queue.put((loop.time() + link.delay[direction] / 1000.0, data))
                if not data:
                    log(f"{link.name}: the {'client' if direction == 'up' else 'room'} hung up")
                    return
        except (ConnectionError, OSError):
            await queue.put((0.0, b""))

    async def send():
        while True:
            due, data = await queue.get()
            if not data:
                return
            await asyncio.sleep(max(0.0, due - loop.time()))
            await link.open.wait()
            if direction == "down" and link.cut and len(data) > 1:
                link.cut = False
                writer.write(data[: len(data) // 2])
                await writer.drain()
                log(f"{link.name}: cut after {len(data) // 2} of {len(data)} bytes")
                return
            if direction == "down" and link.split:
                for i in range(len(data)):
                    writer.write(data[i : i + 1])
                    await writer.drain()
            else:
                writer.write(data)
                await writer.drain()

    receiving = asyncio.ensure_future(receive())
    try:
        await send()
    except (ConnectionError, asyncio.CancelledError):
        pass
    finally:
        receiving.cancel()
        for w in pair:
            w.close()


async def serve(link, client_reader, client_writer):
    try:
        room_reader, room_writer = await asyncio.open_connection("127.0.0.1", link.port)
    except OSError:
        client_writer.close()
        return
    pair = (client_writer, room_writer)
    link.pairs.append(pair)
    log(f"{link.name}: connection passed through")
    await asyncio.gather(
        pump(link, "up", client_reader, room_writer, pair), pump(link, "down", room_reader, client_writer, pair)
    )
    if pair in link.pairs:
        link.pairs.remove(pair)
    log(f"{link.name}: connection closed")


async def commands(links):
    loop = asyncio.get_running_loop()
    reader = asyncio.StreamReader()
    await loop.connect_read_pipe(lambda: asyncio.StreamReaderProtocol(reader), sys.stdin)
    while True:
        line = await reader.readline()
        if not line:
            return
        words = line.decode().split()
        if len(words) < 2 or words[1] not in links:
            print("error", line.decode().strip(), flush=True)
            continue
        link = links[words[1]]
        if words[0] == "delay" and len(words) == 4:
            link.delay[words[2]] = float(words[3])
        elif words[0] == "stall":
            link.open.clear()
        elif words[0] == "resume":
            link.open.set()
        elif words[0] == "split" and len(words) == 3:
            link.split = words[2] == "on"
        elif words[0] == "cut":
            link.cut = True
        elif words[0] == "drop":
            for pair in list(link.pairs):
                for w in pair:
                    w.close()
        else:
            print("error", line.decode().strip(), flush=True)
            continue
        log(" ".join(words))
        print("ok", " ".join(words), flush=True)


async def main():
    links = {"game": Link("game", int(sys.argv[1])), "list": Link("list", int(sys.argv[2]))}
    servers = []
    for name in ("game", "list"):
        link = links[name]
        servers.append(await asyncio.start_server(lambda r, w, link=link: serve(link, r, w), "127.0.0.1", 0))
    ports = [s.sockets[0].getsockname()[1] for s in servers]
    print("PORTS", ports[0], ports[1], flush=True)
    await commands(links)


asyncio.run(main())
