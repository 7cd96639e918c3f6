#pragma once

#include <QString>

// The open road's GUI-free steps: every open by path (File > Open, a recent-file entry,
// a dropped file, the command line) goes through them.

// Prepares a path text. A text that names an existing file as it stands is taken whole
// ('"' is a legal character in a name); otherwise a leading double quote is dropped and
// the text cut at its last double quote. The rest is made absolute against currentDir.
// A path that exists becomes its canonical path, so a symbolic link (this system's
// shortcut) is replaced by its target; a missing or dangling path stays the cleaned
// absolute path. Paths are never cut in length. Empty when nothing is left of the text.
// Paths are text in the byte mapping of platform/core/bytetext.h, as every path here.
QString PrepareOpenPath(const QString& text, const QString& currentDir);

// Whether two paths name the same document: by file identity (device and inode) when
// both exist, else by their cleaned absolute spelling, letter case included.
bool IsSameDocumentPath(const QString& a, const QString& b);

// The title of a file as the window shows it: its name without folders, readable.
QString AfxGetFileTitle(const QString& path);

// The current directory, its bytes kept.
QString AfxGetCurrentDirectory();

// A path typed as the program shows it, each byte that is no text as \xFF (Qt's file
// dialog lists no file whose name is not UTF-8, so such a name can only be typed): the
// path it stands for when that names something, else the path as it is.
QString AfxFindReadablePath(const QString& path);
