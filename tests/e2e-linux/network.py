"""Drives the NetworkManager stand-in (python3-dbusmock with the project's template) on a
desktop's stand-in system bus."""

import os

from private_session import REPO, wait_for

NM_TEMPLATE = os.path.join(REPO, "tests", "linux", "nm_template.py")

ACTIVATED = 2
DEACTIVATED = 4


class NetworkManagerStandIn:
    def __init__(self, desktop):
        import dbus

        self.process = desktop.spawn(
            ["/usr/bin/python3", "-m", "dbusmock", "--system", "--template", NM_TEMPLATE])
        self.bus = dbus.bus.BusConnection(desktop.env["DBUS_SYSTEM_BUS_ADDRESS"])
        wait_for(lambda: self.bus.name_has_owner("org.freedesktop.NetworkManager"),
                 what="the NetworkManager stand-in")
        self.mock = dbus.Interface(
            self.bus.get_object("org.freedesktop.NetworkManager",
                                "/org/freedesktop/NetworkManager"),
            "org.freedesktop.DBus.Mock")

    def connect(self, connection_type="gsm", bluetooth_type=""):
        """Brings a connection of `connection_type` up; returns its handle."""
        return self.mock.AddActiveConnection(connection_type, bluetooth_type, ACTIVATED)

    def disconnect(self, connection):
        self.mock.RemoveActiveConnection(connection)


assert os.path.exists(NM_TEMPLATE), NM_TEMPLATE
