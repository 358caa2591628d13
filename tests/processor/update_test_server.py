#!/usr/bin/env python3
"""Local HTTPS update server for the update checker's tests.

Listens on 127.0.0.1 only, one port per kind of answer, with certificates made afresh in the
given folder: a test authority that signs the server's certificate for the given host name, and
a self-signed certificate that no client trusts. Once ready it prints one JSON line
{"authority": path, "ports": {kind: port}}; each request it reads leaves the file
<kind>.requested in the folder. It ends by itself when its lifetime is over or when the process
that started it is gone.

Kinds: manifest, current (the running version, 1.0.0), redirect (301 to a path that would answer), missing (404), atCap and overCap
(bodies of 65536 and 65537 bytes), trickle (the manifest in small pieces), cut (the manifest, then
the connection closes short of the announced length), untrusted (self-signed certificate), silent
(reads the request and never answers), stalledHandshake (accepts and never starts TLS).
"""

import argparse
import json
import os
import socket
import ssl
import subprocess
import threading
import time

MANIFEST_PATH = "/updates/tidewinder/latest.json"
MOVED_PATH = "/updates/tidewinder/moved.json"
MANIFEST = b'{"latest": "1.2.0"}'
CURRENT = b'{"latest": "1.0.0"}'
ANSWER_CAP = 65536
REQUEST_TIMEOUT_S = 5.0

OPENSSL_CONFIG = """
[req]
distinguished_name = name
prompt = no
[name]
[authority]
basicConstraints = critical, CA:TRUE
keyUsage = critical, keyCertSign
[server]
basicConstraints = CA:FALSE
keyUsage = critical, digitalSignature
extendedKeyUsage = serverAuth
subjectAltName = @names
[names]
DNS.1 = {host}
IP.1 = 127.0.0.1
"""


def make_certificates(folder, host):
    config = os.path.join(folder, "openssl.cnf")
    with open(config, "w") as f:
        f.write(OPENSSL_CONFIG.format(host=host))

    def path(name):
        return os.path.join(folder, name)

    def openssl(*args):
        subprocess.run(["openssl", *args], check=True, capture_output=True, timeout=30)

    new_key = ["-newkey", "ec", "-pkeyopt", "ec_paramgen_curve:prime256v1", "-nodes", "-config", config]
    openssl("req", "-x509", *new_key, "-extensions", "authority", "-days", "2",
            "-subj", "/CN=Tidewinder Test Authority", "-keyout", path("authority.key"), "-out", path("authority.crt"))
    openssl("req", "-new", *new_key, "-subj", "/CN=" + host, "-keyout", path("server.key"), "-out", path("server.csr"))
    openssl("x509", "-req", "-in", path("server.csr"), "-CA", path("authority.crt"), "-CAkey", path("authority.key"),
            "-set_serial", "2", "-days", "2", "-extfile", config, "-extensions", "server", "-out", path("server.crt"))
    openssl("req", "-x509", *new_key, "-extensions", "server", "-days", "2",
            "-subj", "/CN=" + host, "-keyout", path("stranger.key"), "-out", path("stranger.crt"))

    def context(name):
        ctx = ssl.SSLContext(ssl.PROTOCOL_TLS_SERVER)
        ctx.load_cert_chain(path(name + ".crt"), path(name + ".key"))
        return ctx

    return path("authority.crt"), context("server"), context("stranger")


def read_request_path(conn):
    conn.settimeout(REQUEST_TIMEOUT_S)
    data = b""
    while b"\r\n\r\n" not in data and len(data) < 8192:
        chunk = conn.recv(1024)
        if not chunk:
            return None
        data += chunk
    parts = data.split(b"\r\n", 1)[0].split(b" ")
    return parts[1].decode("latin-1") if len(parts) >= 2 and parts[0] == b"GET" else None


def head(status, length, extra=""):
    return ("HTTP/1.1 %s\r\nContent-Type: application/json\r\nContent-Length: %d\r\n%sConnection: close\r\n\r\n"
            % (status, length, extra)).encode("latin-1")


def padded_manifest(size):
    start, end = b'{"latest": "1.2.0", "notes": "', b'"}'
    return start + b"x" * (size - len(start) - len(end)) + end


def answer_whole(body):
    return lambda conn, path: conn.sendall(head("200 OK", len(body)) + body)


def answer_redirect(conn, path):
    if path == MOVED_PATH:
        answer_whole(MANIFEST)(conn, path)
    else:
        conn.sendall(head("301 Moved Permanently", 0, "Location: %s\r\n" % MOVED_PATH))


def answer_missing(conn, path):
    body = b'{"error": "not found"}'
    conn.sendall(head("404 Not Found", len(body)) + body)


def answer_trickle(conn, path):
    conn.sendall(head("200 OK", len(MANIFEST)))
    for i in range(0, len(MANIFEST), 3):
        time.sleep(0.05)
        conn.sendall(MANIFEST[i:i + 3])


def answer_nothing(conn, path):
    conn.settimeout(None)
    while conn.recv(1024):  # holds the connection until the client gives up
        pass


def answer_cut(conn, path):
    conn.sendall(head("200 OK", len(MANIFEST) + 100) + MANIFEST)
    time.sleep(0.3)  # the client holds the manifest before it learns that the body broke off


ANSWERS = {
    "manifest": answer_whole(MANIFEST),
    "current": answer_whole(CURRENT),
    "redirect": answer_redirect,
    "missing": answer_missing,
    "atCap": answer_whole(padded_manifest(ANSWER_CAP)),
    "overCap": answer_whole(padded_manifest(ANSWER_CAP + 1)),
    "trickle": answer_trickle,
    "cut": answer_cut,
    "untrusted": answer_whole(MANIFEST),
    "silent": answer_nothing,
}


def serve_connection(conn, context, kind, answer, folder):
    try:
        with context.wrap_socket(conn, server_side=True) as tls:
            path = read_request_path(tls)
            if path is not None:
                open(os.path.join(folder, kind + ".requested"), "a").close()
            if path in (MANIFEST_PATH, MOVED_PATH):
                answer(tls, path)
            elif path is not None:
                answer_missing(tls, path)
    except (OSError, ssl.SSLError):
        pass  # clients that refuse the certificate or give up are part of the tests


def listen():
    listener = socket.socket(socket.AF_INET, socket.SOCK_STREAM)
    listener.bind(("127.0.0.1", 0))
    listener.listen(16)
    return listener


def serve(listener, handle):
    def loop():
        while True:
            conn, _ = listener.accept()
            threading.Thread(target=handle, args=(conn,), daemon=True).start()
    threading.Thread(target=loop, daemon=True).start()


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--folder", required=True)
    parser.add_argument("--host", required=True)
    parser.add_argument("--lifetime", type=float, default=300.0)
    args = parser.parse_args()

    authority, trusted, stranger = make_certificates(args.folder, args.host)
    ports = {}
    held = []  # connections accepted without ever starting the handshake

    for kind, answer in ANSWERS.items():
        listener = listen()
        context = stranger if kind == "untrusted" else trusted
        serve(listener, lambda conn, c=context, k=kind, a=answer: serve_connection(conn, c, k, a, args.folder))
        ports[kind] = listener.getsockname()[1]

    stalled = listen()
    serve(stalled, held.append)
    ports["stalledHandshake"] = stalled.getsockname()[1]

    print(json.dumps({"authority": authority, "ports": ports}), flush=True)

    parent, deadline = os.getppid(), time.monotonic() + args.lifetime
    while time.monotonic() < deadline and os.getppid() == parent:
        time.sleep(0.2)
    os._exit(0)


if __name__ == "__main__":
    main()
