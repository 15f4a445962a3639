#!/usr/bin/python3
"""A Secret Service that never answers, for the tests of every keyring wait.

Owns the keyring's name on the session bus and drops every call made to it,
so a caller waits until it gives up or is stopped. Prints "READY" once the
name is held, then runs until it is killed.
"""
import sys

import gi

gi.require_version("Gio", "2.0")
from gi.repository import Gio, GLib  # noqa: E402


def drop_calls(connection, message, incoming):
    if incoming and message.get_message_type() == Gio.DBusMessageType.METHOD_CALL:
        return None
    return message


def main():
    bus = Gio.bus_get_sync(Gio.BusType.SESSION, None)
    bus.add_filter(drop_calls)
    loop = GLib.MainLoop()

    def acquired(connection, name):
        print("READY", flush=True)

    def lost(connection, name):
        print(f"could not own {name}", file=sys.stderr)
        loop.quit()

    Gio.bus_own_name_on_connection(bus, "org.freedesktop.secrets", Gio.BusNameOwnerFlags.NONE, acquired, lost)
    loop.run()
    return 1


if __name__ == "__main__":
    sys.exit(main())
