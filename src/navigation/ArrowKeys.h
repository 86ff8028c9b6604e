#pragma once

struct Context;

// Arrow-key reading. In the text box the Right and Left keys first read what the
// caret is about to pass (a character, a word or a sentence, by readUnit), then
// the box moves the caret as usual; the buttons "→ " and "←" do the same for the
// mouse and move the caret themselves.

// Hands every key press in the context's text box to the handlers below, before the
// box applies it, and has every paste of the box convert the clipboard's letters on
// the way in (the clipboard itself stays as it was).
void watchTextBox(Context& ctx);

// A key pressed in the text box (keyCode: the virtual-key number, see KeyCodes.h;
// modifiers: Qt::KeyboardModifiers), before the box applies it; the key is never
// swallowed.
void Text1_KeyDown(Context& ctx, int keyCode, int modifiers);

// The reading behind every key: records that a key reached the text box and where
// the caret is (F2 goes on from there); Right (39) and Left (37) read by readUnit.
// Right at the end offers to go to the top; Left at the top says "先頭です".
void LRsub(Context& ctx, int keyCode);

// "→ " and "←": read like the keys and put the caret where the keys would.
void CommandRIGHT_Click(Context& ctx);
void CommandLEFT_Click(Context& ctx);
