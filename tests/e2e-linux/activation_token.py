#!/usr/bin/python3
"""Asks the compositor for an xdg-activation token, as a launcher does for the program it starts,
and prints it: a Wayland client over libwayland-client, with the protocol's two interfaces
described here (the machine has no protocol files or bindings for it).

Usage: activation_token.py   (the display from WAYLAND_DISPLAY; prints the token)
"""

import ctypes
import sys

wayland = ctypes.CDLL("libwayland-client.so.0")


class Message(ctypes.Structure):
    _fields_ = [("name", ctypes.c_char_p), ("signature", ctypes.c_char_p),
                ("types", ctypes.POINTER(ctypes.c_void_p))]


class Interface(ctypes.Structure):
    pass


Interface._fields_ = [("name", ctypes.c_char_p), ("version", ctypes.c_int),
                      ("method_count", ctypes.c_int), ("methods", ctypes.POINTER(Message)),
                      ("event_count", ctypes.c_int), ("events", ctypes.POINTER(Message))]


def messages(*pairs):
    """wl_message entries for (name, signature, [interface or None per argument])."""
    array = (Message * len(pairs))()
    for entry, (name, signature, types) in zip(array, pairs):
        pointers = (ctypes.c_void_p * max(len(types), 1))(
            *[ctypes.addressof(t) if t is not None else None for t in types])
        entry.name, entry.signature = name.encode(), signature.encode()
        entry.types = ctypes.cast(pointers, ctypes.POINTER(ctypes.c_void_p))
        keep.append(pointers)
    keep.append(array)
    return array


def interface(target, name, methods, events=()):
    target.name, target.version = name.encode(), 1
    target.method_count, target.methods = len(methods), messages(*methods)
    target.event_count, target.events = len(events), messages(*events) if events else None


keep = []
surface = Interface.in_dll(wayland, "wl_surface_interface")
seat = Interface.in_dll(wayland, "wl_seat_interface")
registry_interface = Interface.in_dll(wayland, "wl_registry_interface")
activation_interface, token_interface = Interface(), Interface()
interface(token_interface, "xdg_activation_token_v1",
          [("set_serial", "uo", [None, seat]), ("set_app_id", "s", [None]),
           ("set_surface", "o", [surface]), ("commit", "", []), ("destroy", "", [])],
          [("done", "s", [None])])
interface(activation_interface, "xdg_activation_v1",
          [("destroy", "", []), ("get_activation_token", "n", [token_interface]),
           ("activate", "so", [None, surface])])

wayland.wl_display_connect.restype = ctypes.c_void_p
wayland.wl_proxy_marshal_constructor.restype = ctypes.c_void_p
wayland.wl_proxy_marshal_constructor_versioned.restype = ctypes.c_void_p
Global = ctypes.CFUNCTYPE(None, ctypes.c_void_p, ctypes.c_void_p, ctypes.c_uint32, ctypes.c_char_p,
                          ctypes.c_uint32)
GlobalRemove = ctypes.CFUNCTYPE(None, ctypes.c_void_p, ctypes.c_void_p, ctypes.c_uint32)
Done = ctypes.CFUNCTYPE(None, ctypes.c_void_p, ctypes.c_void_p, ctypes.c_char_p)

display = ctypes.c_void_p(wayland.wl_display_connect(None))
if not display:
    sys.exit("no Wayland display")
found = {}
on_global = Global(lambda data, registry, name, iface, version:
                   found.setdefault(iface.decode(), name))
on_global_remove = GlobalRemove(lambda data, registry, name: None)
registry_listener = (ctypes.c_void_p * 2)(ctypes.cast(on_global, ctypes.c_void_p),
                                          ctypes.cast(on_global_remove, ctypes.c_void_p))
registry = ctypes.c_void_p(wayland.wl_proxy_marshal_constructor(
    display, ctypes.c_uint32(1), ctypes.byref(registry_interface), None))
wayland.wl_proxy_add_listener(registry, registry_listener, None)
wayland.wl_display_roundtrip(display)
if "xdg_activation_v1" not in found:
    sys.exit("the compositor has no xdg_activation_v1")
activation = ctypes.c_void_p(wayland.wl_proxy_marshal_constructor_versioned(
    registry, ctypes.c_uint32(0), ctypes.byref(activation_interface), ctypes.c_uint32(1),
    ctypes.c_uint32(found["xdg_activation_v1"]), b"xdg_activation_v1", ctypes.c_uint32(1), None))
token = ctypes.c_void_p(wayland.wl_proxy_marshal_constructor(
    activation, ctypes.c_uint32(1), ctypes.byref(token_interface), None))
received = []
done = Done(lambda data, proxy, text: received.append(text.decode()))
token_listener = (ctypes.c_void_p * 1)(ctypes.cast(done, ctypes.c_void_p))
wayland.wl_proxy_add_listener(token, token_listener, None)
wayland.wl_proxy_marshal(token, ctypes.c_uint32(3))  # commit
while not received and wayland.wl_display_dispatch(display) >= 0:
    pass
if not received:
    sys.exit("no token")
print(received[0], flush=True)
wayland.wl_display_disconnect(display)
