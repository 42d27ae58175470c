"""Runs Debian's dxf2gcode without a screen and without anyone to answer it.

    /usr/bin/python3 launcher.py /usr/bin/dxf2gcode DRAWING -e OUT -q

The first argument is the program's entry script, the rest are its own arguments.

dxf2gcode 20191025 was written for a PyQt5 that turned floats into ints where Qt takes an int;
the PyQt5 of Python 3.11 refuses them, and two such calls end every export before it writes a
file: the font size of the route numbers and the scrolling of the message window. This launcher
adapts those two calls. The program also builds its window and message boxes when it runs with
-q; a box would wait for a click that never comes, so boxes write their text to the error stream
and close at once.

dxf2gcode follows a chain of connected lines recursively, one call per element, so a drawing of
long chains (a map's coast lines) needs a recursion depth far beyond Python's default of 1000,
and a stack to hold it: the launcher raises both, starting itself once more when the stack limit
must grow (the kernel sizes the main thread's stack when a program starts).

dxf2gcode draws one copy of an array of block copies (an INSERT with rows and columns, MINSERT)
and follows a block that inserts itself without end. Before it reads a drawing that holds block
references, the launcher reads it with ezdxf: a block that inserts itself, or references that
unfold into more than MAX_ENTITIES entities (block_unfolding.py, installed beside this launcher
and shared with Sketchvane's DXF converter), end the run with exit code 4 and the reason as the
last line on the error stream; every array is replaced by its copies, each a reference of its
own, and the drawing written back in its place. A drawing without arrays is left as it is, and
one that ezdxf cannot read is left to dxf2gcode.
"""
import os
import resource
import runpy
import sys

from PyQt5 import QtGui, QtWidgets

from block_unfolding import Refused, unfolded_count


class IntegerSizeFont(QtGui.QFont):
    """QFont(family, size, ...) that takes a float size, as the route numbers give it."""

    def __init__(self, *args):
        if len(args) >= 2 and isinstance(args[1], float):
            args = (args[0], max(1, round(args[1]))) + args[2:]
        super().__init__(*args)


def scroll_to_end(message_box, text):
    """The message window's write(): appends the text and scrolls to its end."""
    text = text.strip()
    if text:
        message_box.append(text)
        bar = message_box.verticalScrollBar()
        bar.setValue(bar.maximum())


def answer_box(box, *args, **kwargs):
    """A message box, shown to nobody: its text goes to the error stream; closed at once."""
    texts = [box.text()] if isinstance(box, QtWidgets.QMessageBox) else [str(a) for a in args[1:3]]
    print("dxf2gcode message:", " ".join(texts), file=sys.stderr)
    return QtWidgets.QMessageBox.NoButton


REFUSED = 4


def expand_arrays(document):
    """Replaces every array of block copies, in the model space and in blocks, by its copies;
    returns how many arrays there were."""
    from ezdxf.entities import factory
    arrays = 0
    for layout in list(document.blocks):
        for insert in list(layout.query("INSERT")):
            if insert.mcount <= 1:
                continue
            for copy in insert.multi_insert():
                factory.bind(copy, document)
                layout.add_entity(copy)
            layout.delete_entity(insert)
            arrays += 1
    return arrays


def prepare_drawing(path):
    """Checks the block references of the drawing at `path` and unfolds its arrays in place;
    raises Refused for a drawing whose references cannot be unfolded."""
    with open(path, "rb") as drawing:
        if b"INSERT" not in drawing.read():
            return
    import ezdxf
    try:
        document = ezdxf.readfile(path)
    except Exception:  # dxf2gcode reads it, or says why it cannot
        return
    unfolded_count(document)
    if expand_arrays(document):
        partial = path + ".part"
        document.saveas(partial)
        os.replace(partial, path)


# Deep enough for chains of some hundred thousand elements.
RECURSION_LIMIT = 1000000
STACK_BYTES = 1 << 30


def with_large_stack():
    """Starts this launcher again with a stack limit of STACK_BYTES when the current one is
    smaller and the hard limit allows more; returns when the limit is as large as it gets."""
    soft, hard = resource.getrlimit(resource.RLIMIT_STACK)
    if soft == resource.RLIM_INFINITY or soft >= STACK_BYTES:
        return
    wanted = STACK_BYTES if hard == resource.RLIM_INFINITY else min(hard, STACK_BYTES)
    if wanted <= soft:
        return
    resource.setrlimit(resource.RLIMIT_STACK, (wanted, hard))
    os.execv(sys.executable, [sys.executable] + sys.argv)


def main():
    if len(sys.argv) < 2:
        print("usage: launcher.py ENTRY_SCRIPT [ARGUMENTS...]", file=sys.stderr)
        return 2
    with_large_stack()
    # The drawing follows the entry script: ENTRY_SCRIPT DRAWING -e OUT -q.
    if len(sys.argv) > 2:
        try:
            prepare_drawing(sys.argv[2])
        except Refused as error:
            print("%s: the drawing is not converted." % error, file=sys.stderr)
            return REFUSED
    sys.setrecursionlimit(RECURSION_LIMIT)
    from dxf2gcode.gui import messagebox, routetext
    routetext.QFont = IntegerSizeFont
    messagebox.MessageBox.write = scroll_to_end
    QtWidgets.QMessageBox.exec_ = answer_box
    QtWidgets.QMessageBox.exec = answer_box
    for name in ("critical", "warning", "information", "question"):
        setattr(QtWidgets.QMessageBox, name, staticmethod(lambda *args, **kwargs: answer_box(None, *args)))
    sys.argv = sys.argv[1:]
    runpy.run_path(sys.argv[0], run_name="__main__")
    return 0


if __name__ == "__main__":
    sys.exit(main())
