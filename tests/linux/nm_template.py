'''NetworkManager stand-in for the connection probe's tests (a python3-dbusmock template).

It offers what the probe reads: the manager's ActiveConnections, each active connection's
Type, State, Id and Connection, and GetSettings on the connection's settings object. Tests
change the picture through the mock interface: AddActiveConnection, SetActiveConnectionState
and RemoveActiveConnection. Object paths are numbered from 1 in every run of the stand-in,
as NetworkManager numbers them again after a restart.
'''

import dbus

import dbusmock
from dbusmock import MOCK_IFACE

SYSTEM_BUS = True
BUS_NAME = 'org.freedesktop.NetworkManager'
MAIN_OBJ = '/org/freedesktop/NetworkManager'
MAIN_IFACE = 'org.freedesktop.NetworkManager'

ACTIVE_IFACE = 'org.freedesktop.NetworkManager.Connection.Active'
SETTINGS_CONNECTION_IFACE = 'org.freedesktop.NetworkManager.Settings.Connection'

_next_number = [1]


def load(mock, _parameters):
    mock.AddProperties(MAIN_IFACE, dbus.Dictionary({
        'ActiveConnections': dbus.Array([], signature='o'),
        'Version': '1.42.4',
    }, signature='sv'))


def _set_active_connections(paths):
    manager = dbusmock.get_object(MAIN_OBJ)
    manager.Set(MAIN_IFACE, 'ActiveConnections', dbus.Array(paths, signature='o'))


@dbus.service.method(MOCK_IFACE, in_signature='ssu', out_signature='o')
def AddActiveConnection(self, connection_type, bluetooth_type, state):
    '''Adds an active connection of connection_type ("gsm", "802-3-ethernet", ...) in state.

    bluetooth_type ("dun", "panu") goes into the "bluetooth" settings of a "bluetooth"
    connection. Returns the active connection's path.
    '''
    number = _next_number[0]
    _next_number[0] += 1
    settings_path = '/org/freedesktop/NetworkManager/Settings/%d' % number
    active_path = '/org/freedesktop/NetworkManager/ActiveConnection/%d' % number
    name = '%s %d' % (connection_type, number)

    settings = {'connection': {'id': name, 'type': connection_type}}
    if bluetooth_type:
        settings['bluetooth'] = {'type': bluetooth_type}
    self.AddObject(settings_path, SETTINGS_CONNECTION_IFACE, {'Unsaved': False},
                   [('GetSettings', '', 'a{sa{sv}}', 'ret = self.settings')])
    dbusmock.get_object(settings_path).settings = settings

    self.AddObject(active_path, ACTIVE_IFACE, {
        'Type': connection_type,
        'State': dbus.UInt32(state),
        'Id': name,
        'Connection': dbus.ObjectPath(settings_path),
        'Devices': dbus.Array([], signature='o'),
        'Vpn': False,
    }, [])

    manager = dbusmock.get_object(MAIN_OBJ)
    paths = list(manager.Get(MAIN_IFACE, 'ActiveConnections'))
    paths.append(dbus.ObjectPath(active_path))
    _set_active_connections(paths)
    return dbus.ObjectPath(active_path)


@dbus.service.method(MOCK_IFACE, in_signature='ou', out_signature='')
def SetActiveConnectionState(_self, active_path, state):
    '''Moves an active connection to another state (2 activated, 4 deactivated, ...).'''
    active = dbusmock.get_object(active_path)
    active.Set(ACTIVE_IFACE, 'State', dbus.UInt32(state))


@dbus.service.method(MOCK_IFACE, in_signature='o', out_signature='')
def RemoveActiveConnection(self, active_path):
    '''Removes an active connection, as NetworkManager does once it is deactivated.'''
    manager = dbusmock.get_object(MAIN_OBJ)
    paths = [p for p in manager.Get(MAIN_IFACE, 'ActiveConnections') if p != active_path]
    _set_active_connections(paths)
    settings_path = dbusmock.get_object(active_path).Get(ACTIVE_IFACE, 'Connection')
    self.RemoveObject(active_path)
    self.RemoveObject(settings_path)
