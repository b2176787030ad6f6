#!/usr/bin/env python3
"""Reads a VNC server's screen once, as a viewer does, and writes it to a PPM.

Usage: vnc_screen.py PORT PID OUT.ppm
Waits for 127.0.0.1:PORT to take a connection for as long as process PID
lives; then prints the server's protocol banner and writes its whole screen
(raw encoding, 32 bits a pixel) to OUT.ppm. Exits with 1 when PID ends first.
"""
import os
import socket
import struct
import sys
import time


def connect(port, pid):
    while True:
        try:
            return socket.create_connection(("127.0.0.1", port))
        except OSError:
            try:
                os.kill(pid, 0)
            except OSError:
                return None
            time.sleep(0.2)


def exactly(sock, count):
    data = b""
    while len(data) < count:
        chunk = sock.recv(count - len(data))
        if not chunk:
            raise EOFError("the server closed the connection")
        data += chunk
    return data


def handshake(sock):
    banner = exactly(sock, 12)
    sock.sendall(banner)
    if banner >= b"RFB 003.007\n":
        types = exactly(sock, exactly(sock, 1)[0])
        if 1 not in types:
            raise RuntimeError(f"the server asks for security types {list(types)}")
        sock.sendall(b"\x01")
        if banner >= b"RFB 003.008\n" and exactly(sock, 4) != b"\0\0\0\0":
            raise RuntimeError("the server refused the connection")
    elif struct.unpack(">I", exactly(sock, 4))[0] != 1:
        raise RuntimeError("the server asks for a password")
    sock.sendall(b"\x01")  # shared
    width, height = struct.unpack(">HH", exactly(sock, 4))
    exactly(sock, 16)  # the server's pixel format, replaced below
    exactly(sock, struct.unpack(">I", exactly(sock, 4))[0])  # the desktop's name
    return banner, width, height


def screen(sock, width, height):
    # 32 bits a pixel, little-endian, red in bits 16-23, green 8-15, blue 0-7.
    sock.sendall(struct.pack(">B3xBBBBHHHBBB3x", 0, 32, 24, 0, 1, 255, 255, 255, 16, 8, 0))
    sock.sendall(struct.pack(">BxHi", 2, 1, 0))
    sock.sendall(struct.pack(">BBHHHH", 3, 0, 0, 0, width, height))
    pixels = bytearray(width * height * 3)
    kind = exactly(sock, 1)[0]
    if kind != 0:
        raise RuntimeError(f"the server sent message {kind}, not a screen update")
    (rectangles,) = struct.unpack(">xH", exactly(sock, 3))
    for _ in range(rectangles):
        x, y, w, h, encoding = struct.unpack(">HHHHi", exactly(sock, 12))
        if encoding != 0:
            raise RuntimeError(f"the server sent encoding {encoding}, not raw")
        data = exactly(sock, w * h * 4)
        for row in range(h):
            for column in range(w):
                b, g, r = data[(row * w + column) * 4:(row * w + column) * 4 + 3]
                at = ((y + row) * width + x + column) * 3
                pixels[at:at + 3] = bytes((r, g, b))
    return pixels


def main():
    port, pid, out = int(sys.argv[1]), int(sys.argv[2]), sys.argv[3]
    sock = connect(port, pid)
    if sock is None:
        return 1
    with sock:
        banner, width, height = handshake(sock)
        print(banner.decode("ascii").strip())
        pixels = screen(sock, width, height)
    with open(out, "wb") as ppm:
        ppm.write(b"P6 %d %d 255\n" % (width, height) + bytes(pixels))
    return 0


if __name__ == "__main__":
    sys.exit(main())
