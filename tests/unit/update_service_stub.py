#!/usr/bin/env python3
"""A stand-in for the maker's update service, for the update checker's tests.

Serves GET /<case>/api/orvanta/latest on 127.0.0.1 (plain HTTP, or HTTPS with
--cert/--key). The first path segment picks the reply, so one server answers
every case and each case has a site root of its own: <scheme>://<host>/<case>/.
Every request target is appended to --log-file. The chosen port is written to
--port-file once the server listens.
"""

import argparse
import http.server
import json
import os
import ssl
import threading

never = threading.Event()


def reply_for(case, root, scheme, host):
    """(status, body) for a case; None means: never answer."""
    replies = {
        "newer": (200, {"version": "0.9.2", "url": root + "orvanta/get-0.9.2"}),
        "same": (200, {"version": "0.9.1"}),
        "foreign": (200, {"version": "0.9.2", "url": scheme + "://elsewhere.example/orvanta/"}),
        "uppercase": (200, {"version": "0.9.2", "url": root.upper() + "orvanta/get-0.9.2"}),
        "plainhttp": (200, {"version": "0.9.2", "url": "http://" + host + "/plainhttp/orvanta/"}),
        "notfound": (404, {"version": "0.9.2", "url": root}),
        "empty": (200, {}),
        "notjson": (200, "this is not JSON"),
        "noversion": (200, {"url": root + "orvanta/get-0.9.2"}),
        "emptyversion": (200, {"version": "", "url": root}),
        "array": (200, ["0.9.2"]),
    }
    return replies.get(case, (404, "unknown case"))


class Handler(http.server.BaseHTTPRequestHandler):
    protocol_version = "HTTP/1.0"

    def do_GET(self):
        with open(self.server.log_file, "a", encoding="utf-8") as log:
            log.write(self.path + "\n")

        case = self.path.lstrip("/").split("/", 1)[0]

        if case == "hang":
            never.wait()
            return

        scheme = self.server.scheme
        host = self.headers.get("Host", "")
        status, body = reply_for(case, scheme + "://" + host + "/" + case + "/", scheme, host)
        data = (body if isinstance(body, str) else json.dumps(body)).encode("utf-8")

        self.send_response(status)
        self.send_header("Content-Type", "application/json")
        self.send_header("Content-Length", str(len(data)))
        self.end_headers()
        self.wfile.write(data)

    def log_message(self, *args):
        pass


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--port-file", required=True)
    parser.add_argument("--log-file", required=True)
    parser.add_argument("--cert")
    parser.add_argument("--key")
    args = parser.parse_args()

    server = http.server.ThreadingHTTPServer(("127.0.0.1", 0), Handler)
    server.daemon_threads = True
    server.log_file = args.log_file
    server.scheme = "http"

    if args.cert:
        context = ssl.SSLContext(ssl.PROTOCOL_TLS_SERVER)
        context.load_cert_chain(args.cert, args.key)
        server.socket = context.wrap_socket(server.socket, server_side=True)
        server.scheme = "https"

    open(args.log_file, "a").close()
    temporary = args.port_file + ".part"
    with open(temporary, "w") as f:
        f.write(str(server.server_address[1]))
    os.replace(temporary, args.port_file)

    server.serve_forever()


if __name__ == "__main__":
    main()
