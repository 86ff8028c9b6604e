#pragma once

struct Context;

// The main window's caption: program and version, the language in force, the open
// file's path and, for a file shown in blocks, which block of how many.
void setCaption(Context& ctx);

// The four status boxes: text length, reading start, chunk length, characters per read.
void showStatus(Context& ctx);
