"""Looks for controller boards on the local network by mDNS and prints one line per board.

Each line reads
    INFO:root:hostname:<host> adress:['<IPv4 address>'] port:<port> service:<name>
which is what Vantrell's network discovery reads from standard output. Values never contain
spaces or colons, so every token stays "key:value". Boards without an IPv4 address are left out.

Runs for --seconds (default 60) and then ends; Vantrell starts it again when asked to.
"""

import argparse
import logging
import re
import socket
import sys
import threading

from zeroconf import ServiceBrowser, ServiceListener, Zeroconf

DEFAULT_TYPES = ["_http._tcp.local."]


def token(value):
    """A value that cannot break the line apart: no white space, no colon, no trailing dot."""
    return re.sub(r"[\s:]", "_", value.rstrip("."))


class BoardListener(ServiceListener):
    def __init__(self):
        self.lock = threading.Lock()
        self.seen = set()

    def add_service(self, zc, type_, name):
        self.report(zc, type_, name)

    def update_service(self, zc, type_, name):
        self.report(zc, type_, name)

    def remove_service(self, zc, type_, name):
        with self.lock:
            self.seen = {key for key in self.seen if key[0] != name}

    def report(self, zc, type_, name):
        info = zc.get_service_info(type_, name, timeout=3000)
        if info is None or not info.port:
            return
        addresses = [socket.inet_ntoa(a) for a in info.addresses if len(a) == 4]
        if not addresses:
            return
        host = info.server or name
        key = (name, host, addresses[0], info.port)
        with self.lock:
            if key in self.seen:
                return
            self.seen.add(key)
        instance = name[: -len(type_) - 1] if name.endswith("." + type_) else name
        logging.info("hostname:%s adress:%s port:%d service:%s",
                     token(host), [addresses[0]], info.port, token(instance))


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--seconds", type=float, default=60.0, help="how long to look")
    parser.add_argument("--type", action="append", dest="types",
                        help="service type to browse (default: %s)" % DEFAULT_TYPES[0])
    args = parser.parse_args()

    logging.basicConfig(stream=sys.stdout, level=logging.INFO, format="%(levelname)s:%(name)s:%(message)s")
    zc = Zeroconf()
    listener = BoardListener()
    browsers = [ServiceBrowser(zc, t, listener) for t in (args.types or DEFAULT_TYPES)]
    try:
        threading.Event().wait(args.seconds)
    except KeyboardInterrupt:
        pass
    finally:
        for browser in browsers:
            browser.cancel()
        zc.close()


if __name__ == "__main__":
    main()
