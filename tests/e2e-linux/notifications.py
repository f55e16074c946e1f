"""Notification servers for the black-box tests, on a desktop's session bus: python3-dbusmock's
stand-in, which records every Notify call and sends the server's signals, the real dunst (X11)
and mako (Wayland) in a large plain style, and the text that a screenshot shows (tesseract)."""

import json
import os
import subprocess

from private_session import wait_for

NAME = "org.freedesktop.Notifications"
PATH = "/org/freedesktop/Notifications"
APP_ID = "io.github.sekundar.Sekundar"

# Black text on white, large, never expiring: the screenshot's text is plain to read.
FONT = "DejaVu Sans 20"


def plain(value):
    """A D-Bus value as plain Python: dicts, lists, strings and numbers."""
    if isinstance(value, dict):
        return {str(key): plain(item) for key, item in value.items()}
    if isinstance(value, (list, tuple)):
        return [plain(item) for item in value]
    if isinstance(value, str):
        return str(value)
    return int(value)


class NotificationServerStandIn:
    """The stand-in numbers its notifications from 1 on."""

    def __init__(self, desktop, capabilities="body actions"):
        import dbus

        self.process = desktop.spawn(
            ["/usr/bin/python3", "-m", "dbusmock", "--template", "notification_daemon", "-p",
             json.dumps({"capabilities": capabilities})])
        self.bus = dbus.bus.BusConnection(desktop.env["DBUS_SESSION_BUS_ADDRESS"])
        wait_for(lambda: self.bus.name_has_owner(NAME), what="the notification server stand-in")
        self.mock = dbus.Interface(self.bus.get_object(NAME, PATH), "org.freedesktop.DBus.Mock")

    def notifications(self):
        """The Notify calls so far, each as a dict of its arguments in plain Python types."""
        names = ["app_name", "replaces_id", "app_icon", "summary", "body", "actions", "hints",
                 "expire_timeout"]
        return [dict(zip(names, plain(args))) for _, args in self.mock.GetMethodCalls("Notify")]

    def invoke(self, notification_id, action="default", token=None):
        """The user chose the action of a notification; with a token, the server first passes on
        the activation token that it got for the click."""
        import dbus

        if token:
            self.mock.EmitSignal(NAME, "ActivationToken", "us",
                                 [dbus.UInt32(notification_id), token])
        self.mock.EmitSignal(NAME, "ActionInvoked", "us", [dbus.UInt32(notification_id), action])


def start_dunst(desktop):
    config = os.path.join(desktop.root, "dunstrc")
    with open(config, "w") as file:
        file.write(f"""[global]
    font = {FONT}
    width = 700
    height = 200
    origin = top-center
    offset = 0x150
    frame_width = 2
    frame_color = "#000000"
    format = "%s\\n%b"
[urgency_normal]
    background = "#ffffff"
    foreground = "#000000"
    timeout = 0
""")
    process = desktop.spawn(["dunst", "-config", config])
    wait_for(lambda: desktop.bus_has(NAME), what="dunst")
    return process


def start_mako(desktop):
    process = desktop.spawn(["mako", "--font", FONT, "--background-color", "#ffffffff",
                             "--text-color", "#000000ff", "--border-color", "#000000ff",
                             "--width", "700", "--height", "200", "--anchor", "top-center",
                             "--margin", "150", "--default-timeout", "0"])
    wait_for(lambda: desktop.bus_has(NAME), what="mako")
    return process


def screen_text(ppm):
    """The text that tesseract reads in a screenshot, Russian, its blanks made single."""
    result = subprocess.run(["tesseract", "stdin", "stdout", "-l", "rus"], input=ppm,
                            capture_output=True, check=True)
    return " ".join(result.stdout.decode("utf-8", "replace").split())
