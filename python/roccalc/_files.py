"""Writing a user's file whole: a regular file is replaced only by a
complete new one written aside (its permissions kept), a symbolic link is
followed, and a device or pipe is written straight into; a failure raises
OSError naming the file the user gave and leaves no part behind."""

from __future__ import annotations

import errno
import os
import secrets
import stat
from typing import Optional


def _named(error: OSError, name: str) -> OSError:
    """The error, of its own kind, naming the file the user gave."""
    return type(error)(error.errno, error.strerror, name)


def write_whole(name: str, data: bytes) -> None:
    """Writes data aside in the target's folder and renames it over the
    target (a symbolic link's target); a device or pipe is written straight."""
    target = os.path.realpath(name) if os.path.islink(name) else name
    try:
        old: Optional[os.stat_result] = os.stat(target)
    except FileNotFoundError:
        old = None
    except OSError as error:
        raise _named(error, name) from None
    if old is not None and stat.S_ISDIR(old.st_mode):
        raise IsADirectoryError(errno.EISDIR, os.strerror(errno.EISDIR), name)
    if old is not None and not stat.S_ISREG(old.st_mode):
        try:
            with open(target, "wb") as stream:
                stream.write(data)
        except OSError as error:
            raise _named(error, name) from None
        return
    folder = os.path.dirname(target) or "."
    flags = os.O_WRONLY | os.O_CREAT | os.O_EXCL | os.O_CLOEXEC
    while True:
        aside = os.path.join(folder, f".{os.path.basename(target)}.{secrets.token_hex(6)}")
        try:
            # 0o666 less the umask, as a new file gets; an old one's mode below.
            descriptor = os.open(aside, flags, 0o666)
            break
        except FileExistsError:
            continue
        except OSError as error:
            raise _named(error, name) from None
    try:
        with os.fdopen(descriptor, "wb") as stream:
            stream.write(data)
            stream.flush()
            os.fsync(stream.fileno())
        if old is not None:
            os.chmod(aside, stat.S_IMODE(old.st_mode))
        os.replace(aside, target)
    except OSError as error:
        _remove(aside)
        raise _named(error, name) from None
    except BaseException:
        _remove(aside)
        raise


def _remove(path: str) -> None:
    try:
        os.unlink(path)
    except OSError:
        pass


