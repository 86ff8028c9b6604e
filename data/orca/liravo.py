# Orca's script for LIRAVO: one voice at a time.
#
# LIRAVO reads its own text box aloud: each Left or Right key says the character, word or
# sentence the caret passes, F2 and F3 say a line, Read says a chunk. Orca, left to itself,
# says the same places again in its own voice at the same moment: the character at the new
# caret, the line a command selects, "left alt" as a command key goes down. With this script
# Orca keeps quiet about the caret, the selection and the keys LIRAVO answers while the focus
# is in LIRAVO's text box (it still reads the line after Up or Down and the like, for which
# LIRAVO says nothing), stops speaking when a key asks LIRAVO to speak, and says everything
# else as always: menus, dialogs, buttons, the status boxes, messages (LIRAVO's short
# announcements as the words alone), and the text box's name when the focus comes back to it.
# Orca's own reading commands (the where-am-I and say-all keys, flat review) still work in
# the text box.
#
# Orca loads it by the program's name, "liravo". The Debian package puts it among Orca's own
# scripts (orca/scripts/apps); after a plain install, copy it to
#   ~/.local/share/orca/orca-scripts/liravo.py
# (the folder is made by Orca's first start). Then restart Orca.

import time

import pyatspi

import orca.debug as debug
import orca.keybindings as keybindings
import orca.notification_messages as notification_messages
import orca.orca as orca
import orca.orca_state as orca_state
import orca.settings as settings
import orca.speech as speech
from orca.scripts.toolkits import Qt

# The keys LIRAVO answers with its own voice from the text box.
LIRAVO_KEYS = {"Left", "Right", "F2", "F3"}
# The keys that move the caret without a word from LIRAVO: after them Orca reads the text box
# as in any program (the line after Up or Down, and so on).
ORCA_KEYS = {"Up", "Down", "Home", "End", "Page_Up", "Page_Down", "BackSpace", "Delete"}
# A caret move this long after the last key came from LIRAVO itself (the search, a file opened).
KEY_IS_RECENT = 1.0


def _log(message):
    debug.println(debug.LEVEL_INFO, "LIRAVO: " + message, True)


class Script(Qt.Script):

    def isTextBox(self, obj):
        """LIRAVO's text box: the window's one multi-line editable text."""
        try:
            state = obj.getState()
            return (obj.getRole() == pyatspi.ROLE_TEXT and state.contains(pyatspi.STATE_MULTI_LINE)
                    and state.contains(pyatspi.STATE_EDITABLE))
        except Exception:  # noqa: BLE001 - an object gone meanwhile is not the text box
            return False

    def movedByOrcaKey(self):
        """Whether the last key, pressed just now, is one that LIRAVO has nothing to say for."""
        last = orca_state.lastNonModifierKeyEvent
        if not last or time.time() - last.time > KEY_IS_RECENT:
            return False
        key, modifiers = self.utilities.lastKeyAndModifiers()
        return key in ORCA_KEYS and not modifiers & keybindings.ALT_MODIFIER_MASK

    def onCaretMoved(self, event):
        """In the text box LIRAVO says what the caret passed: Orca only keeps track, but for the
        keys LIRAVO does not speak for."""
        if not self.isTextBox(event.source) or self.movedByOrcaKey():
            super().onCaretMoved(event)
            return
        _log("caret moved in the text box, left to LIRAVO")
        try:
            self._saveLastCursorPosition(event.source, event.source.queryText().caretOffset)
        except Exception:  # noqa: BLE001
            pass
        if event.source != orca_state.locusOfFocus and event.source.getState().contains(pyatspi.STATE_FOCUSED):
            orca.setLocusOfFocus(event, event.source, False)
        self.utilities.updateCachedTextSelection(event.source)

    def onTextSelectionChanged(self, event):
        """LIRAVO marks the line it reads (F2, F3, the search): the reading is LIRAVO's."""
        if not self.isTextBox(event.source):
            super().onTextSelectionChanged(event)
            return
        _log("selection changed in the text box, left to LIRAVO")
        self.utilities.updateCachedTextSelection(event.source)
        self.updateBraille(event.source)

    def locusOfFocusChanged(self, event, oldLocusOfFocus, newLocusOfFocus):
        """Back in the text box, say its name only: LIRAVO reads the text, and a line read here
        would run into what LIRAVO says next."""
        if not (newLocusOfFocus and self.isTextBox(newLocusOfFocus)) \
                or self.utilities.isSameObject(oldLocusOfFocus, newLocusOfFocus):
            super().locusOfFocusChanged(event, oldLocusOfFocus, newLocusOfFocus)
            return
        topLevel = self.utilities.topLevelObject(newLocusOfFocus)
        if orca_state.activeWindow != topLevel:
            orca_state.activeWindow = topLevel
        self.updateBraille(newLocusOfFocus)
        speech.speak(" ".join(part for part in (newLocusOfFocus.name, newLocusOfFocus.getLocalizedRoleName())
                              if part))
        orca.emitRegionChanged(newLocusOfFocus)
        self._saveFocusedObjectInfo(newLocusOfFocus)
        self.utilities.updateCachedTextSelection(newLocusOfFocus)

    def onShowingChanged(self, event):
        """LIRAVO's short announcements (a state the user changed by a key) are said as the words
        alone: with "notification" before them they take three times as long, and run into
        what LIRAVO says after the next key."""
        obj = event.source
        try:
            announcement = event.detail1 and obj.getRole() == pyatspi.ROLE_NOTIFICATION and obj.name
        except Exception:  # noqa: BLE001 - an object gone meanwhile
            announcement = None
        if not announcement:
            super().onShowingChanged(event)
            return
        speech.speak(announcement)
        self.displayBrailleMessage(announcement, flashTime=settings.brailleFlashTime)
        notification_messages.saveMessage(announcement)

    def presentKeyboardEvent(self, event):
        """No echo of Alt, Ctrl and Shift in LIRAVO (its commands answer at once, and the echo would
        cover their first words), nor of the keys LIRAVO answers in the text box; and when LIRAVO
        is about to speak for a key (an arrow key or F2/F3 in the text box, an Alt command), Orca
        stops what it is saying."""
        if event.event_string in ("Alt_L", "Alt_R", "Control_L", "Control_R", "Shift_L", "Shift_R"):
            return False
        liravo_key = event.event_string in LIRAVO_KEYS and self.isTextBox(orca_state.locusOfFocus)
        if event.isPressedKey() and (liravo_key or event.modifiers & keybindings.ALT_MODIFIER_MASK):
            speech.stop()
        if liravo_key:
            return False
        return super().presentKeyboardEvent(event)
